// Painting one full page of a tree: the time depends on the rows shown, not on the rows in the tree.
#include "framework/plugin/ControlView.h"
#include "framework/plugin/HostControl.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/ui/HostGraphics.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A control 400 x 600 in its window (33 rows of 18 pixels).
class BenchView : public ControlView {
public:
    // These fixed answers keep the control visible, enabled and active, so every redraw paints a
    // full page.
    PluginRect WindowBounds() const override { return PluginRect{0, 0, 400, 600}; }
    bool IsVisible() const override { return true; }
    bool IsEnabled() const override { return true; }
    bool IsWindowActive() const override { return true; }
    bool IsShownOnPanel() const override { return true; }
    // Each graphics object draws into the one shared buffer, so nothing reaches a screen and every
    // paint lands in the same 400 x 600 image.
    ObjectRef NewGraphics() override { return HostGraphics::New(m_Buffer); }
    void RequestRedraw() override {}
    void TakeFocus() override {}
    void* WindowHandle() const override { return nullptr; }

private:
    std::shared_ptr<QImage> m_Buffer = std::make_shared<QImage>(400, 600, QImage::Format_ARGB32_Premultiplied);
};

template <typename Fn>
Fn Member(const HostRuntime& runtime, const char* key)
{
    // Looks a member of the loaded library up by its declaration text and casts the untyped
    // address to the signature the caller names; that signature must match the member's real one.
    return reinterpret_cast<Fn>(runtime.Member(QString::fromLatin1(key)));
}

void PaintOnePage(benchmark::State& state)
{
    HostRuntime runtime;
    // LoadLibrary answers with a problem text, which is empty when the library loaded.
    if (!runtime.LoadLibrary(QStringLiteral(ARBORLET_LIBRARY)).isEmpty()) {
        state.SkipWithError("the tree-view library did not load");
        return;
    }
    BenchView view;
    ObjectRef control = runtime.NewInstance(QStringLiteral("TreeView"));
    HostControl* host = HostControl::From(control.Get());
    host->SetView(&view);
    host->Open();
    auto construct = Member<void (*)(PluginObject, PluginString)>(runtime, "TreeViewNode.TreeViewNode(text as String)");
    auto append = Member<void (*)(PluginControl, PluginObject)>(runtime, "TreeView.AppendNode(node as TreeViewNode)");
    auto setLock = Member<void (*)(PluginControl, bool)>(runtime, "TreeView.LockDrawing.Set");
    auto setScroll = Member<void (*)(PluginControl, int32_t)>(runtime, "TreeView.VerticalScrollbarValue.Set");
    auto getMax = Member<int32_t (*)(PluginControl)>(runtime, "TreeView.VerticalScrollbarMax.Get");
    // Drawing stays locked while the nodes go in and is unlocked afterwards; the tree is built
    // outside the timed loop either way.
    setLock(control.Get(), true);
    for (int64_t i = 0; i < state.range(0); ++i) {
        ObjectRef node = runtime.NewInstance(QStringLiteral("TreeViewNode"));
        // Texts of one length: every page draws the same amount of text.
        const QString number = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        // For i = 42 the text is "Node 000042 of the tree", which is as long as the text for i =
        // 99999.
        const StringRef text = StringRef::FromText(QStringLiteral("Node %1 of the tree").arg(number));
        construct(node.Get(), text.Get());
        append(control.Get(), node.Get());
    }
    setLock(control.Get(), false);
    host->Call(host->Behaviour().redrawFunction); // the first paint makes the scroll bar
    // Half the scroll bar's maximum puts the page in the middle of the tree, away from both ends.
    setScroll(control.Get(), getMax(control.Get()) / 2);
    for (auto _ : state)
        host->Call(host->Behaviour().redrawFunction);
    // Both sizes paint one page, so equal times for 1,000 and 100,000 rows show that the cost does
    // not grow with the tree; the counter records which size each line measured.
    state.counters["rows"] = static_cast<double>(state.range(0));
    // The control is closed and unhooked from the view before the view, a local, goes out of
    // scope.
    host->Close();
    host->SetView(nullptr);
}

BENCHMARK(PaintOnePage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set unconditionally, so the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
