#pragma once
#include "app/App.h"
#include "bench/support/TimesReporter.h"
#include "framework/ui/HostApplication.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

// Runs the benchmarks named on the command line inside the program's application objects, with
// svn's configuration and the program's settings kept in `home` (never the user's) and on the
// offscreen platform unless another is set; `report` then prints what the run measured.
inline int RunProgramBenchmarks(int argc, char** argv, const QString& home,
                                const std::function<void(const TimesReporter&)>& report)
{
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HostApplication host(argc, argv);
    class App app;
    app.SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}
