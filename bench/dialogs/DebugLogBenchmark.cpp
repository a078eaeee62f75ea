// Opening the debug-log window on a full log of a hundred listings of a folder of 10,000 files
// (each entry the program's own record of `svn status --xml` of it, about 1.2 million characters),
// against one `svn status --xml` of that folder run directly, alternately with it so that both meet
// the same load of the machine. The window must open in less time than that one svn run. The
// memory the open window adds to the process is printed, and what stays after it closed. The same
// goals hold for a log whose command line is three million characters long (a commit of many
// paths), which the window shows wrapped.
#include "app/App.h"
#include "dialogs/frmLog.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/containers/StringArray.h"

#include "bench/support/AlternateTimes.h"
#include "bench/support/ListingFixture.h"
#include "bench/support/ProgramBenchmarks.h"
#include "bench/support/TimesReporter.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int Entries = 100;
constexpr double MemoryGoalMb = 100;

// The process's resident memory, in megabytes.
double ResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/statm");
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The log as the runner keeps it after a hundred listings: each entry a string of its own.
StringArray HundredListings()
{
    LocalRoot root{FolderItem(ListingFixture::WorkingCopy()), QString(), QString()};
    SubVersionShell shell(App().Log, *App().SettingsManager);
    shell.Status(ListingFixture::WorkingCopy(), false, true, true, root);
    const QString listing = App().Log.Item(App().Log.Count() - 1);
    if (!listing.contains(QStringLiteral("<status>")))
        throw std::runtime_error("the status run logged no answer");
    std::printf("One listing's entry: %lld characters, %lld lines\n", static_cast<long long>(listing.size()),
                static_cast<long long>(listing.count(u'\r') + 1));
    StringArray log;
    for (int i = 0; i < Entries; ++i)
        log.Append(QString(listing.constData(), listing.size()));
    return log;
}

// A log of one commit whose command line names paths for three million characters.
StringArray LongCommandLine()
{
    QString command = QStringLiteral("'/usr/bin/svn' commit --non-interactive -m 'Many files' --");
    for (int path = 0; command.size() < 3000000; ++path)
        command += QStringLiteral(" '/wc/project/source folder %1/file %1.cpp@'").arg(path);
    StringArray log;
    log.Append(command + QStringLiteral("\rCommitted revision 2.\r"));
    return log;
}

// Opens the window on `log` as the main window does and lets it paint once; svn status of the
// folder runs alternately with it. The memory counters are taken around each opening.
void OpenDebugLogOn(benchmark::State& state, StringArray& log)
{
    AlternateTimes times(state);
    double addedWhileOpen = 0;
    double keptAfterClose = 0;
    for (auto _ : state) {
        times.RunSvn([] {
            ListingFixture::Svn({"status", "--xml", "-N", "--no-ignore", ListingFixture::WorkingCopy()},
                                ListingFixture::Folder() + "/output.xml");
        });
        const double before = ResidentMb();
        times.Start();
        {
            frmLog window(log);
            window.show();
            benchmark::DoNotOptimize(window.grab());
            times.Stop();
            addedWhileOpen = std::max(addedWhileOpen, ResidentMb() - before);
            state.PauseTiming();
        }
        QCoreApplication::processEvents();
        keptAfterClose = std::max(keptAfterClose, ResidentMb() - before);
        state.ResumeTiming();
    }
    state.counters["open_MB"] = addedWhileOpen;
    state.counters["kept_MB"] = keptAfterClose;
}

void OpenDebugLog(benchmark::State& state)
{
    static StringArray log = HundredListings();
    OpenDebugLogOn(state, log);
}

void OpenDebugLogWithALongLine(benchmark::State& state)
{
    static StringArray log = LongCommandLine();
    OpenDebugLogOn(state, log);
}

BENCHMARK(OpenDebugLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(OpenDebugLogWithALongLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

} // namespace

int main(int argc, char** argv)
{
    ListingFixture::Make();
    return RunProgramBenchmarks(argc, argv, ListingFixture::Folder() + "/home", [](const TimesReporter& reporter) {
        reporter.PrintAlternateRatio("OpenDebugLog", "Debug log window opening / svn status --xml", 1.0);
        reporter.PrintAlternateRatio("OpenDebugLogWithALongLine",
                                     "Debug log window opening on a 3,000,000-character line / svn status --xml", 1.0);
        for (const char* benchmark : {"OpenDebugLog", "OpenDebugLogWithALongLine"}) {
            const auto open = reporter.Counter(benchmark, "open_MB");
            const auto kept = reporter.Counter(benchmark, "kept_MB");
            if (open && kept)
                std::printf("%s memory: %.1f MB added while open (goal: at most %.0f MB) %s; "
                            "%.1f MB kept after it closed\n",
                            benchmark, *open, MemoryGoalMb, *open <= MemoryGoalMb ? "ok" : "TOO MUCH", *kept);
        }
    });
}
