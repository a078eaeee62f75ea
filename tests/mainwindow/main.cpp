#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/ui/HostApplication.h"

#include <cstdio>
#include <gtest/gtest.h>

// One HostApplication and the loaded tree-view plug-in for the whole test program, as the real
// program has them.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HostApplication application(argc, argv);
    HostRuntime plugins;
    if (const QString problem = StartPlugins(plugins); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    return RUN_ALL_TESTS();
}
