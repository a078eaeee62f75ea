#include "frmMain.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/localization/Localization.h"

#include <QAction>
#include <QToolBar>

namespace {
// A toolbar item, disabled until its command exists.
QAction* AddToolbarItem(QToolBar* toolbar, const QString& name, const QString& caption)
{
    QAction* item = toolbar->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(false);
    return item;
}

QIcon IconOf(const Picture& picture) { return picture ? QIcon(*picture) : QIcon(); }
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    CreateControls();
    Open();
}

void frmMain::CreateControls()
{
    setWindowTitle(QStringLiteral("Vorlane"));
    resize(663, 491);
    MainMenuBar().ShowIn(this);

    auto* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnShowLogs = AddToolbarItem(toolbar, QStringLiteral("btnShowLogs"), Localization::ShowLog2());
    btnRefresh = AddToolbarItem(toolbar, QStringLiteral("btnRefresh"), Localization::Refresh());
    btnNewFolder = AddToolbarItem(toolbar, QStringLiteral("btnNewFolder"), Localization::NewFolder());
    btnDelete = AddToolbarItem(toolbar, QStringLiteral("btnDelete"), Localization::Delete());
}

void frmMain::Open()
{
    btnShowLogs->setIcon(IconOf(App().LogsIcon));
    btnNewFolder->setIcon(IconOf(App().GetNewFolderIcon()));
    btnDelete->setIcon(IconOf(App().GetDeleteIcon()));
    btnRefresh->setIcon(IconOf(App().GetRefreshIcon()));
    // Where the window keeps its position and size; created when missing.
    App().SettingsManager->GetNamedNode(QStringLiteral("MainWindow"));
}
