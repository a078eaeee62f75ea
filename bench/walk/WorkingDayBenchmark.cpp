// The working day of tests/walk (two starts of the program, check-out, commits, a conflict, locks,
// logs, file information, a comparison, a tag), timed whole against the svn runs the program made
// on the way. The program finds its client in a folder whose "svn" runs the real client and adds
// each run's time to a file; the walk's own checks (svn runs of the walk) are left out of both.
#include "framework/ui/HostApplication.h"
#include "tests/support/WorkingDay.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// A client folder whose "svn" times every run of the real client into `times`, one line a run
// in nanoseconds.
bool MakeTimingClient(const QString& folder, const QString& times)
{
    const QString client = QStandardPaths::findExecutable(QStringLiteral("svn"));
    QFile script(folder + QStringLiteral("/svn"));
    if (client.isEmpty() || !script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nstart=$(date +%s%N)\n'" + client.toUtf8() + "' \"$@\"\nstatus=$?\n" +
                 "end=$(date +%s%N)\necho $((end - start)) >> '" + times.toUtf8() + "'\nexit $status\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The recorded runs: their count and total time in milliseconds.
std::pair<int, double> RecordedRuns(const QString& times)
{
    QFile file(times);
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0};
    int runs = 0;
    double ms = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        ++runs;
        ms += line.toDouble() / 1e6;
    }
    return {runs, ms};
}

struct Totals {
    double walkMs = 0;
    double svnMs = 0;
    int svnRuns = 0;
    int days = 0;
};
Totals g_Totals;

void WorkingDayWalk(benchmark::State& state)
{
    QTemporaryDir client;
    const QString times = client.filePath(QStringLiteral("times"));
    if (!MakeTimingClient(client.path(), times)) {
        state.SkipWithError("cannot make the timing client");
        return;
    }
    WorkingDay::Options options;
    options.ClientFolder = client.path() + QLatin1Char('/');
    for (auto _ : state) {
        QFile::remove(times);
        const WorkingDay::Report report = WorkingDay::Walk(options);
        if (!report.Failures.isEmpty()) {
            static std::string failure;
            failure = report.Failures.first().toStdString();
            state.SkipWithError(failure.c_str());
            return;
        }
        const auto [runs, ms] = RecordedRuns(times);
        if (runs == 0) {
            state.SkipWithError("the program did not run the timing client");
            return;
        }
        g_Totals.walkMs += double(report.ElapsedMs - report.CheckMs);
        g_Totals.svnMs += ms;
        g_Totals.svnRuns += runs;
        ++g_Totals.days;
    }
}

BENCHMARK(WorkingDayWalk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("ARBORLET_PATH"))
        qputenv("ARBORLET_PATH", ARBORLET_BUILD_PATH);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HostApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_Totals.days > 0 && g_Totals.svnMs > 0) {
        const double walk = g_Totals.walkMs / g_Totals.days;
        const double svn = g_Totals.svnMs / g_Totals.days;
        std::printf("working day: %.0f ms in the program, %.0f ms in its %d svn runs; ratio %.2fx\n", walk, svn,
                    g_Totals.svnRuns / g_Totals.days, walk / svn);
    }
    return 0;
}
