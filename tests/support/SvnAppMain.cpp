// main() of the test programs that run svn through the program's runner: they need the application
// object (settings with the client folder, debug log, DoEvents) and the host application's event loop.
#include "app/App.h"
#include "framework/ui/HostApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HostApplication application(argc, argv);
    class App app;
    app.SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
