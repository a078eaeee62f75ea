#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/images/FileTypes.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/ui/HostApplication.h"

#include <QMessageBox>
#include <cstdio>

// Start-up: the framework's application, the project's file types, then the application object
// (registered as it is made) with the shared menu bar and its two menu handlers, then the event
// loop, whose first turn raises App's Open event. Answers the status passed to Quit.
int main(int argc, char** argv)
{
    HostApplication host(argc, argv);
    HostApplication::setApplicationName(QStringLiteral("Vorlane"));
    HostRuntime plugins; // outlives the application object and its windows
    if (const QString problem = StartPlugins(plugins); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        QMessageBox::critical(nullptr, QStringLiteral("Vorlane"), problem);
        return 1;
    }
    FileTypes::Define();
    class App app;
    app.SetMenuBar(&MainMenuBar());
    app.ApplicationAddMenuHandlers();
    return app.Run();
}
