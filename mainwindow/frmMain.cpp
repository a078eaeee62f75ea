#include "frmMain.h"

#include "app/App.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vorlane"));
    resize(663, 491);
    Open();
}

void frmMain::Open()
{
    App().SettingsManager->GetNamedNode(QStringLiteral("MainWindow"));
}
