#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/images/FileTypes.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/system/SingleInstance.h"
#include "framework/ui/FrontWindows.h"
#include "framework/ui/HostApplication.h"

#include <QMessageBox>
#include <cstdio>

// Start-up: the framework's application, the project's file types, then the application object
// (registered as it is made) with the shared menu bar and its two menu handlers, then the event
// loop, whose first turn raises App's Open event. Answers the status passed to Quit.
// One copy runs per user: the settings are read at start and written whole at quit, so a second
// copy would overwrite what the first one changed. A second start brings the running copy's windows
// to the front (its main window, or the dialog it shows before there is one) and ends with status 0
// before it has read anything.
int main(int argc, char** argv)
{
    HostApplication host(argc, argv);
    HostApplication::setApplicationName(QStringLiteral("Vorlane"));
    SingleInstance instance(QStringLiteral("vorlane"));
    if (instance.AnotherRuns())
        return 0;
    // Until the application object is made, a later start brings forward what shows (the box of a
    // failed plug-in start).
    instance.SetActivation([] { BringWindowsToFront(); });
    HostRuntime plugins; // outlives the application object and its windows
    if (const QString problem = StartPlugins(plugins); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        QMessageBox::critical(nullptr, QStringLiteral("Vorlane"), problem);
        return 1;
    }
    FileTypes::Define();
    class App app;
    instance.SetActivation([&app] { app.BringToFront(); });
    app.SetMenuBar(&MainMenuBar());
    app.ApplicationAddMenuHandlers();
    return app.Run();
}
