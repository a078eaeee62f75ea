// The tree-view node model on a tree of 100,000 nodes (1,000 folders of 100 children each), driven
// through the application's wrappers over the built library: appending everything, expanding and
// collapsing every folder, selecting rows by index, and expanding one folder of 10,000 children
// (already filled, and filled by the BeforeNodeExpanding handler as the folder tree does).
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// With the folders themselves, 1,000 folders of 100 children make 101,000 nodes; BM_AppendAll's
// per-node counter uses that count.
constexpr int kFolders = 1000;
constexpr int kChildren = 100;
constexpr int kLargeFolder = 10000;

// main points this at a tree that lives while the benchmarks run. g_Folders holds handles to the
// top-level folders so that benchmarks can expand and collapse them.
TreeView* g_Tree = nullptr;
std::vector<TreeViewNode> g_Folders;

void BuildTree()
{
    // Clearing first means every call starts from an empty tree, so repeated builds time the same
    // work and each benchmark sees the same tree.
    g_Tree->RemoveAllNodes();
    g_Folders.clear();
    for (int f = 0; f < kFolders; ++f) {
        TreeViewNode folder = TreeViewNode::Create(QStringLiteral("folder %1").arg(f), QImage(), true);
        for (int c = 0; c < kChildren; ++c)
            folder.AppendNode(TreeViewNode::Create(QStringLiteral("item %1").arg(c)));
        g_Tree->AppendNode(folder);
        g_Folders.push_back(folder);
    }
}

void SetAll(bool expanded)
{
    for (TreeViewNode& folder : g_Folders)
        folder.SetExpanded(expanded, false);
}

benchmark::Counter PerItem(double items)
{
    // An iteration-invariant rate, inverted, reports time per item. For example, 101,000 nodes
    // built in 50 ms give about 0.5 µs per node.
    return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AppendAll(benchmark::State& state)
{
    for (auto _ : state)
        BuildTree();
    state.counters["per_node"] = PerItem(kFolders * (kChildren + 1));
}

void BM_ExpandAll(benchmark::State& state)
{
    BuildTree();
    // The paused collapse closes every folder again, so each timed SetAll(true) starts from the
    // same state.
    for (auto _ : state) {
        SetAll(true);
        state.PauseTiming();
        SetAll(false);
        state.ResumeTiming();
    }
    state.counters["per_folder"] = PerItem(kFolders);
}

void BM_CollapseAll(benchmark::State& state)
{
    BuildTree();
    for (auto _ : state) {
        // This mirrors BM_ExpandAll: folders are opened with the timer paused and only the
        // collapse is timed.
        state.PauseTiming();
        SetAll(true);
        state.ResumeTiming();
        SetAll(false);
    }
    state.counters["per_folder"] = PerItem(kFolders);
}

void BM_SelectByIndex(benchmark::State& state)
{
    BuildTree();
    SetAll(true);
    const int rows = g_Tree->NodesOnScreen() ? kFolders * (kChildren + 1) : 0;
    int row = 0;
    for (auto _ : state) {
        // Stepping by 7919 modulo 101,000 jumps far across the tree each time (0, 7919, 15838,
        // ...). Since 7919 shares no factor with 101,000 = 2^3 x 5^3 x 101, every row is visited
        // before any row repeats.
        row = (row + 7919) % rows;
        g_Tree->SetSelectedIndex(row);
    }
    SetAll(false);
}

// A folder of 10,000 children in the middle of the 100,000-node tree, every other folder expanded.
void BM_ExpandLargeFolder(benchmark::State& state)
{
    // Argument 0 fills the large folder up front; argument 1 leaves it to the handler, which fills
    // it on each expansion.
    const bool lazy = state.range(0) != 0;
    BuildTree();
    TreeViewNode large = TreeViewNode::Create("large", QImage(), true);
    // Inserted at position 500, the folder sits in the middle of the top-level folders. It is not
    // in g_Folders, so SetAll leaves it alone.
    g_Tree->InsertNode(kFolders / 2, large);
    SetAll(true);
    g_Tree->BeforeNodeExpanding = [&](TreeViewNode node, int) {
        if (!lazy || node != large)
            return;
        // The old children go first, so each expansion builds exactly 10,000 children instead of
        // adding to those left by the last expansion.
        while (node.NodeCount() > 0)
            node.RemoveChildAt(0);
        for (int c = 0; c < kLargeFolder; ++c)
            node.AppendNode(TreeViewNode::Create(QStringLiteral("entry %1").arg(c)));
    };
    if (!lazy)
        for (int c = 0; c < kLargeFolder; ++c)
            large.AppendNode(TreeViewNode::Create(QStringLiteral("entry %1").arg(c)));
    for (auto _ : state) {
        // Only the expansion is timed; the paused collapse resets the folder for the next
        // iteration.
        large.SetExpanded(true, true);
        state.PauseTiming();
        large.SetExpanded(false, true);
        state.ResumeTiming();
    }
    state.SetLabel(lazy ? "filled by BeforeNodeExpanding" : "filled before");
    SetAll(false);
}

void BM_CollapseLargeFolder(benchmark::State& state)
{
    BuildTree();
    TreeViewNode large = TreeViewNode::Create("large", QImage(), true);
    for (int c = 0; c < kLargeFolder; ++c)
        large.AppendNode(TreeViewNode::Create(QStringLiteral("entry %1").arg(c)));
    g_Tree->InsertNode(kFolders / 2, large);
    SetAll(true);
    for (auto _ : state) {
        // Opening the folder and selecting a child happen with the timer paused, so only the
        // collapse is timed.
        state.PauseTiming();
        large.SetExpanded(true, true);
        g_Tree->SetSelectedIndex(large.Index() + 5000); // a selected child goes with its row
        state.ResumeTiming();
        large.SetExpanded(false, true);
    }
    SetAll(false);
}

// Two trees asked for rows in turn, each from the top to the bottom, as the folder tree and the
// repository browser are: each search starts where the same control's last one ended.
void BM_RowsOfTwoTreesInTurn(benchmark::State& state)
{
    BuildTree();
    SetAll(true);
    TreeView other;
    // A second control with its own 1,000 nodes, so that two controls are asked in turn.
    other.OpenControl();
    std::vector<TreeViewNode> mine;
    std::vector<TreeViewNode> theirs;
    for (const TreeViewNode& folder : g_Folders)
        mine.push_back(folder);
    for (int i = 0; i < kFolders; ++i) {
        theirs.push_back(TreeViewNode::Create(QStringLiteral("other %1").arg(i)));
        other.AppendNode(theirs.back());
    }
    size_t i = 0;
    for (auto _ : state) {
        // Each iteration asks one row of each tree; i walks both lists from top to bottom and
        // wraps at 1,000, so each control's next question is one row below its last.
        benchmark::DoNotOptimize(mine[i].Index());
        benchmark::DoNotOptimize(theirs[i].Index());
        i = (i + 1) % mine.size();
    }
    other.RemoveAllNodes();
    SetAll(false);
}

} // namespace

BENCHMARK(BM_AppendAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectByIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpandLargeFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseLargeFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsOfTwoTreesInTurn)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ARBORLET_PATH"))
        qputenv("ARBORLET_PATH", ARBORLET_BUILD_PATH);
    QApplication application(argc, argv);
    HostRuntime runtime;
    // StartPlugins answers with a problem text, which is empty on success; a failure ends the run
    // with status 1.
    const QString problem = StartPlugins(runtime);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    {
        // The block ends the tree's life before the runtime and the application, which were
        // declared earlier and so are destroyed after it.
        TreeView tree;
        // A no-op handler is in place before the control opens; BM_ExpandLargeFolder replaces it
        // with its own.
        tree.BeforeNodeExpanding = [](TreeViewNode, int) {};
        tree.OpenControl();
        g_Tree = &tree;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // The node handles and the global pointer are dropped while the tree still exists.
        g_Folders.clear();
        g_Tree = nullptr;
    }
    return 0;
}
