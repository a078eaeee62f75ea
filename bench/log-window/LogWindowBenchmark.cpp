// The revision log window listing a history of 50,000 revisions (one of them changes 20,000 paths),
// from its construction until every row is listed, against the same `svn log` line run alone by the
// command interpreter (svn writing the XML into a file, as for the window) and its output read, the
// two alternating so that both meet the same load of the machine. Run it with the program and svn
// pinned to the same two CPUs (taskset -c). Beside it, selecting the revision of 20,000 paths in the
// listed history until its paths are listed.
//
// Also printed: what the program keeps once the window has closed, against the debug log's entry of
// that run, which is all it should keep. malloc's bytes in use (mallinfo2: every arena and the
// mapped blocks) are taken before the window opens and after it closed; the resident size beside
// them, before and after malloc_trim gives freed memory back, tells what glibc merely holds free.
#include "HistoryFixture.h"

#include "app/App.h"
#include "bench/support/AlternateTimes.h"
#include "bench/support/BenchFixture.h"
#include "bench/support/ProgramBenchmarks.h"
#include "bench/support/TimesReporter.h"
#include "dialogs/frmLogMessages.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/containers/StringArray.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr double kMb = 1024.0 * 1024.0;

double MallocInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / kMb;
}

// The processor time of the ended child processes (svn and its interpreter), in milliseconds.
double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double ResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/statm");
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / kMb;
}

QString LogLine(const FolderItem& destination)
{
    const LocalRoot root{FolderItem(HistoryFixture::Folder()), QString(), QString()};
    return SubVersionShell::LogCommand(HistoryFixture::RepositoryUrl(), -1, true, root, destination);
}

// The window's line run alone by the command interpreter, then its output read.
void RunLineAlone(const QString& output)
{
    BenchFixture::Run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), LogLine(FolderItem(output))});
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
        throw std::runtime_error("svn log wrote nothing");
}

int ListedRows(const frmLogMessages& window)
{
    return window.findChild<QAbstractItemView*>(QStringLiteral("lstLogs"))->model()->rowCount();
}

// Memory counters of one opening of the window.
struct Kept {
    double mallocMb = 0;
    double residentMb = 0;
    double trimmedResidentMb = 0;
    double entryMb = 0;
};

// Each opening runs in a shell of its own, as the first Show Log of a main window does, and the
// memory is counted while that shell still lives: what its runner keeps of the run counts too.
// svn's processor time, alone and beside the window, is counted too: on a busy machine it tells
// whether svn worked more beside the window or only waited for a processor.
void ListLongHistory(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("log.xml"));
    // The repository is read once before the timing: the first run of either side would otherwise
    // pay for reading it from the disk.
    RunLineAlone(output);
    AlternateTimes times(state);
    Kept kept;
    double svnAloneCpuMs = 0;
    double svnBesideWindowCpuMs = 0;
    for (auto _ : state) {
        const double aloneStart = ChildrenCpuMs();
        times.RunSvn([&output] { RunLineAlone(output); });
        state.PauseTiming();
        svnAloneCpuMs += ChildrenCpuMs() - aloneStart;
        const double besideStart = ChildrenCpuMs();
        malloc_trim(0);
        const double mallocBefore = MallocInUseMb();
        const double residentBefore = ResidentMb();
        SubVersionShell shell(App().Log, *App().SettingsManager);
        const int entries = App().Log.Count();
        state.ResumeTiming();
        times.Start();
        {
            frmLogMessages window(LogLine, shell);
            window.show();
            while (!shell.Done() || ListedRows(window) < HistoryFixture::ListedRevisions)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            times.Stop();
            state.PauseTiming();
            if (ListedRows(window) != HistoryFixture::ListedRevisions)
                throw std::runtime_error("the window did not list every revision");
            window.accept();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        svnBesideWindowCpuMs += ChildrenCpuMs() - besideStart;
        if (App().Log.Count() != entries + 1)
            throw std::runtime_error("the run filed no debug-log entry");
        kept.entryMb = double(App().Log.Item(App().Log.Count() - 1).size()) * sizeof(QChar) / kMb;
        kept.mallocMb = MallocInUseMb() - mallocBefore;
        kept.residentMb = ResidentMb() - residentBefore;
        malloc_trim(0);
        kept.trimmedResidentMb = ResidentMb() - residentBefore;
        // The next opening starts from the same log.
        App().Log.Remove(App().Log.Count() - 1);
        state.ResumeTiming();
    }
    state.counters["kept_malloc_MB"] = kept.mallocMb;
    state.counters["kept_rss_MB"] = kept.residentMb;
    state.counters["kept_rss_trimmed_MB"] = kept.trimmedResidentMb;
    state.counters["entry_MB"] = kept.entryMb;
    state.counters["svn_cpu_alone_ms"] = svnAloneCpuMs / double(state.iterations());
    state.counters["svn_cpu_beside_ms"] = svnBesideWindowCpuMs / double(state.iterations());
}

BENCHMARK(ListLongHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Selecting the revision that changed 20,000 paths in the listed history, until its paths are listed
// and painted; the revision above it is selected before each selection, outside the timing.
void SelectTheBigRevision(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    frmLogMessages window(LogLine, shell);
    window.show();
    while (!shell.Done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    auto* logs = window.findChild<QTreeWidget*>(QStringLiteral("lstLogs"));
    auto* changes = window.findChild<QTreeWidget*>(QStringLiteral("lstModifications"));
    const int big = HistoryFixture::Revisions - HistoryFixture::BigRevision;
    if (logs->topLevelItemCount() != HistoryFixture::ListedRevisions)
        throw std::runtime_error("the window did not list every revision");
    for (auto _ : state) {
        state.PauseTiming();
        logs->setCurrentItem(logs->topLevelItem(big - 1));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        logs->setCurrentItem(logs->topLevelItem(big));
        QCoreApplication::processEvents();
    }
    if (changes->topLevelItemCount() != HistoryFixture::BigRevisionPaths)
        throw std::runtime_error("the big revision's paths were not listed");
    window.accept();
}

BENCHMARK(SelectTheBigRevision)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    HistoryFixture::Make();
    QTemporaryDir home;
    return RunProgramBenchmarks(argc, argv, home.path(), [](const TimesReporter& reporter) {
        reporter.PrintAlternateRatio("ListLongHistory", "Log window listing 50,000 revisions / svn log alone", 1.2);
        const auto counter = [&reporter](const char* name) {
            return reporter.Counter("ListLongHistory", name).value_or(-1);
        };
        std::printf("svn's processor time per listing: %.0f ms alone, %.0f ms beside the window\n",
                    counter("svn_cpu_alone_ms"), counter("svn_cpu_beside_ms"));
        std::printf("Kept after the window closed (last opening): %.1f MB in use by malloc, %.1f MB resident "
                    "(%.1f MB after malloc_trim); the run's debug-log entry: %.1f MB\n",
                    counter("kept_malloc_MB"), counter("kept_rss_MB"), counter("kept_rss_trimmed_MB"),
                    counter("entry_MB"));
    });
}
