#include "app/App.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    class App app;
    app.SettingsManager->Load();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vorlane"));
    window.resize(900, 600);
    window.show();
    return QApplication::exec();
}
