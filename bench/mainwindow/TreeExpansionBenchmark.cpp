// Expanding a working-copy folder of 5,000 versioned sub-folders in the main window's folder tree,
// measured whole (the status run through the program's runner, parsing, the folder read from disk,
// 5,000 rows made and put into the tree, one painting) against `svn status --xml -N --no-ignore` of
// the same folder run directly, alternately with it so that both meet the same load of the machine;
// the ratio is printed. The repository and working copy are made once and kept under /tmp.
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "mainwindow/SubversionTree.h"
#include "mainwindow/WorkingCopyFolders.h"

#include "bench/support/AlternateTimes.h"
#include "bench/support/BenchFixture.h"
#include "bench/support/ProgramBenchmarks.h"
#include "bench/support/TimesReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSubFolders = 5000;
const QString kFixture = QStringLiteral("/tmp/vorlane-bench-tree-5000");
const QString kWorkingCopy = kFixture + QStringLiteral("/wc");

void Svn(const QStringList& arguments, const QString& outputFile = {})
{
    BenchFixture::Run(QStringLiteral("svn"),
                      QStringList{"--non-interactive", "--config-dir", kFixture + "/config"} + arguments, outputFile);
}

// A working copy whose top holds 5,000 versioned folders, each empty.
void MakeFixture()
{
    BenchFixture::MakeRepository(
        kFixture, "", kSubFolders, "sub-folder %1 of the working copy", "benchmark",
        [] {
            Svn({"checkout", "-q", "file://" + kFixture + "/repo", kWorkingCopy});
        },
        BenchFixture::Entries::Folders);
}

// svn's own run of the status the expansion asks, its output going into a file.
void RunSvnStatus() { Svn({"status", "--xml", "-N", "--no-ignore", kWorkingCopy}, kFixture + "/output.xml"); }

void SvnStatusOfFolder(benchmark::State& state)
{
    for (auto _ : state)
        RunSvnStatus();
}

// The working copy's row expanded and the tree painted; collapsed again outside the timing.
void ExpandWorkingCopy(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    SubversionTree tree;
    tree.SetSubversion(&shell);
    tree.resize(300, 600);
    tree.show();
    tree.LoadLocalPath(std::make_shared<LocalRoot>(FolderItem(kWorkingCopy), QString(), QString()));
    TreeViewNode row = tree.RootNodes(0);
    if (!row) {
        state.SkipWithError("the working copy did not load");
        return;
    }
    AlternateTimes times(state);
    for (auto _ : state) {
        times.RunSvn([] { RunSvnStatus(); });
        times.Start();
        row.SetExpanded(true, true);
        tree.repaint();
        times.Stop();
        state.PauseTiming();
        if (row.NodeCount() != kSubFolders)
            state.SkipWithError("unexpected sub-folders");
        row.SetExpanded(false, false);
        state.ResumeTiming();
    }
}

// The parts of the whole, to tell where its time goes: the status run through the runner (svn's
// output into a private file), the sub-folders read from the disk, and the rows made, put into the
// tree and painted.
LocalRoot& Root()
{
    static LocalRoot root{FolderItem(kWorkingCopy), QString(), QString()};
    return root;
}

void StatusThroughRunner(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    for (auto _ : state)
        benchmark::DoNotOptimize(shell.Status(kWorkingCopy, false, true, true, Root()));
}

void SubFoldersFromDisk(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkingCopyFolders::VisibleSubFolders(kWorkingCopy));
}

void RowsIntoTree(benchmark::State& state)
{
    const std::vector<WorkingCopyFolders::SubFolder> folders = WorkingCopyFolders::VisibleSubFolders(kWorkingCopy);
    auto root = std::make_shared<LocalRoot>(FolderItem(kWorkingCopy), QString(), QString());
    const ObjectRef picture = SubversionTreeNode::FolderPicture();
    TreeView tree;
    tree.BeforeNodeExpanding = [&](TreeViewNode node, int) {
        for (const WorkingCopyFolders::SubFolder& folder : folders)
            node.AppendNode(SubversionTreeNode::Make(folder.Name, FolderItem(folder.Path), root, picture));
    };
    tree.resize(300, 600);
    tree.show();
    tree.AppendNode(SubversionTreeNode::Make(QStringLiteral("wc"), FolderItem(kWorkingCopy), root, picture));
    TreeViewNode row = tree.RootNodes(0);
    for (auto _ : state) {
        row.SetExpanded(true, true);
        tree.repaint();
        state.PauseTiming();
        while (row.NodeCount() > 0)
            tree.RemoveNode(1);
        row.SetExpanded(false, false);
        state.ResumeTiming();
    }
}

BENCHMARK(SvnStatusOfFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ExpandWorkingCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(StatusThroughRunner)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(SubFoldersFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RowsIntoTree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("ARBORLET_PATH"))
        qputenv("ARBORLET_PATH", ARBORLET_BUILD_PATH);
    MakeFixture();
    HostRuntime runtime;
    if (const QString problem = StartPlugins(runtime); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    return RunProgramBenchmarks(argc, argv, kFixture + "/home", [](const TimesReporter& reporter) {
        reporter.PrintAlternateRatio("ExpandWorkingCopy", "ExpandWorkingCopy / svn status --xml -N --no-ignore", 1.2);
    });
}
