// Listing a working-copy folder of 10,000 files into the file grid, measured whole (the status run
// through the program's runner, parsing, the rows read from disk and put into the grid, one
// painting) against `svn status` of the same folder run directly, alternately with it so that both
// meet the same load of the machine; the ratio is printed. Every other file is modified, so svn prints 5,000 status lines. The repository and
// working copy are made once and kept under /tmp.
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/StatusCollection.h"
#include "engine/StatusParser.h"
#include "engine/SubVersionShell.h"
#include "mainwindow/FolderListing.h"
#include "mainwindow/SubversionGrid.h"

#include "bench/support/AlternateTimes.h"
#include "bench/support/ListingFixture.h"
#include "bench/support/ProgramBenchmarks.h"
#include "bench/support/TimesReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <future>
#include <map>

namespace {
using ListingFixture::FileCount;
using ListingFixture::Svn;
const QString Fixture = ListingFixture::Folder();
const QString WorkingCopy = ListingFixture::WorkingCopy();

const QStringList StatusArguments{"status", "-N", "--no-ignore", WorkingCopy};

// svn's own time: printing into a file, so that no reading on our side is counted.
void SvnStatusDirect(benchmark::State& state)
{
    for (auto _ : state)
        Svn(StatusArguments, Fixture + "/output.txt");
}

LocalRoot& Root()
{
    static LocalRoot root{FolderItem(WorkingCopy), QString(), QString()};
    return root;
}

// The main window's refresh of the grid (as frmMain::UpdateCurrentView and LocalPathToGrid do it):
// drawing locked, rows removed, the folder read while svn reports its status, the rows appended,
// drawing unlocked, and one painting of the grid. Each iteration also runs svn status directly,
// outside the timing, so that the counter "vs_svn" compares the two under the same load of the
// machine.
void ListFolderWhole(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    SubversionGrid grid;
    grid.resize(456, 469);
    grid.show();
    AlternateTimes times(state);
    for (auto _ : state) {
        times.RunSvn([] { Svn(StatusArguments, Fixture + "/output.txt"); });
        times.Start();
        grid.SetLockDrawing(true);
        grid.RemoveAllRows();
        auto entries = std::async(std::launch::async, WorkingCopyFolders::VisibleEntries, WorkingCopy);
        const auto status = shell.Status(WorkingCopy, false, true, true, Root());
        for (GridRow& row : FolderListing::Rows(WorkingCopy, entries.get(), *status, Root().HardIgnoredDirectories))
            grid.AppendRow(std::move(row));
        grid.SetLockDrawing(false);
        benchmark::DoNotOptimize(grid.grab());
        times.Stop();
        if (status->Count() != FileCount / 2 || grid.Rows() != FileCount)
            state.SkipWithError("unexpected listing");
    }
}

// The parts of the whole, to tell where its time goes: the status run through the runner (svn's
// output into a private file, as the listing runs it), parsing its output, reading the rows from
// disk, filling and painting the grid.
QString StatusOutput(SubVersionShell& shell)
{
    return shell.RunCommandIntoFile([](const FolderItem& destination) {
        return SubVersionShell::StatusCommand(WorkingCopy, false, true, true, Root(), destination);
    });
}

void StatusThroughRunner(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    for (auto _ : state)
        benchmark::DoNotOptimize(StatusOutput(shell));
}

void ParseStatus(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const QString output = StatusOutput(shell);
    for (auto _ : state)
        benchmark::DoNotOptimize(StatusParser::Parse(output, StatusParser::Query::WorkingCopy, RunVerdict::Succeeded));
}

void GridFillAndPaint(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const auto status = shell.Status(WorkingCopy, false, true, true, Root());
    SubversionGrid grid;
    grid.resize(456, 469);
    grid.show();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GridRow> rows = FolderListing::Rows(WorkingCopy, WorkingCopyFolders::VisibleEntries(WorkingCopy),
                                                        *status, Root().HardIgnoredDirectories);
        state.ResumeTiming();
        grid.SetLockDrawing(true);
        grid.RemoveAllRows();
        for (GridRow& row : rows)
            grid.AppendRow(std::move(row));
        grid.SetLockDrawing(false);
        benchmark::DoNotOptimize(grid.grab());
    }
}

void RowsFromDisk(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const auto status = shell.Status(WorkingCopy, false, true, true, Root());
    for (auto _ : state)
        benchmark::DoNotOptimize(FolderListing::Rows(WorkingCopy, WorkingCopyFolders::VisibleEntries(WorkingCopy),
                                                     *status, Root().HardIgnoredDirectories));
}

BENCHMARK(SvnStatusDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ListFolderWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6.0);
BENCHMARK(StatusThroughRunner)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(ParseStatus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RowsFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GridFillAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    ListingFixture::Make();
    return RunProgramBenchmarks(argc, argv, Fixture + "/home", [](const TimesReporter& reporter) {
        reporter.PrintAlternateRatio("ListFolderWhole", "ListFolderWhole / svn status", 1.1);
    });
}
