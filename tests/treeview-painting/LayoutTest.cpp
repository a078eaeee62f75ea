// Layout, scrolling and the redraw paths of the control.
#include "PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using GetInt = int32_t (*)(PluginControl);
using SetInt = void (*)(PluginControl, int32_t);
using GetMeasure = int32_t (*)(PluginControl, int32_t);

TEST(TreeViewLayout, TenRowsOverflowAHundredPixelControl)
{
    // The default control is 100 by 100 pixels, and each row is 18 pixels high.
    PaintedTree tree;
    tree.AddRows(10);
    tree.Paint();
    TreeViewData& d = tree.Data();
    // The frame takes one pixel at each edge, which leaves 98 of height; ten rows need 180, so the
    // scroll bar shows.
    EXPECT_EQ(d.VisibleHeight, 98);
    EXPECT_EQ(d.VisibleWidth, 83) << "the scroll bar takes 15 pixels of the rows";
    ASSERT_NE(d.Scrollbar, nullptr);
    EXPECT_TRUE(d.Scrollbar->IsVisible());
    // The maximum is the rows' height less the visible height, 180 - 98 = 82; a page is 98 - 18 =
    // 80, and a line is one row.
    EXPECT_EQ(tree.Read<int32_t>("VerticalScrollbarMax"), 82);
    EXPECT_EQ(d.Scrollbar->PageSize(), 80) << "a page is the visible height less one row";
    EXPECT_EQ(d.Scrollbar->LineStep, 18);
    const PluginRect bar = d.Scrollbar->Bounds();
    // The 16-pixel bar also covers the right frame pixel, from x 84 to 100, so the rows lose only
    // 15 pixels: 98 - 15 = 83.
    EXPECT_EQ(bar.left, 84);
    EXPECT_EQ(bar.top, 1);
    EXPECT_EQ(bar.right, 100);
    EXPECT_EQ(bar.bottom, 99);

    auto measure = tree.Member<GetMeasure>("TreeView.GetMeasure(part as Integer) as Integer");
    EXPECT_EQ(measure(tree.Get(), kMeasureScrollbarWidth), 16);
    EXPECT_EQ(measure(tree.Get(), kMeasureVisibleHeight), 98);
    EXPECT_EQ(measure(tree.Get(), kMeasureVisibleWidth), 83);
    EXPECT_EQ(measure(tree.Get(), kMeasureNodeHeight), 18);
    EXPECT_EQ(measure(tree.Get(), kMeasureIndent), 18);
    // A part number other than the named measures reads 0.
    EXPECT_EQ(measure(tree.Get(), 9), 0);
}

TEST(TreeViewLayout, FiveRowsFitAndTheViewGoesBackToTheTop)
{
    PaintedTree tree;
    tree.AddRows(10);
    tree.Paint();
    // 40 lies within the range 0 to 82, so the value is kept.
    tree.Set<int32_t>("VerticalScrollbarValue", 40);
    EXPECT_EQ(tree.Read<int32_t>("VerticalScrollbarValue"), 40);

    // Five rows are left: 90 pixels fit in 98.
    for (int i = 0; i < 5; ++i)
        HostObjectArray::From(tree.Data().ScreenVector)->RemoveAt(0);
    // The flag makes the next paint recompute the layout after rows were taken straight out of the
    // screen array.
    tree.Data().LayoutDirty = true;
    tree.Paint();
    TreeViewData& d = tree.Data();
    // Five rows need 90 of the 98 pixels, so the bar hides and the rows get the full width of 98.
    EXPECT_FALSE(d.Scrollbar->IsVisible());
    EXPECT_EQ(d.VisibleWidth, 98);
    EXPECT_EQ(tree.Read<int32_t>("VerticalScrollbarMax"), 1) << "the maximum reads 1 while everything fits";
    EXPECT_EQ(tree.Read<int32_t>("VerticalScrollbarValue"), 0) << "the top row is never cut off";
    EXPECT_EQ(d.VerticalScroll, 0);
    // With nothing to scroll, setting 1 leaves the offset at 0; the pixel check then finds row 0
    // painted over the control image's magenta fill at the top.
    tree.Set<int32_t>("VerticalScrollbarValue", 1);
    EXPECT_EQ(d.VerticalScroll, 0);
    EXPECT_NE(tree.view.Pixel(50, 1), qRgb(255, 0, 255));
}

TEST(TreeViewLayout, BeforeTheFirstPaintTheRangeLivesInTheControl)
{
    PaintedTree tree;
    // No paint has run yet, so the maximum of 82 comes from the rows and the control's size alone,
    // and no scroll bar exists.
    tree.AddRows(10);
    EXPECT_EQ(tree.Read<int32_t>("VerticalScrollbarMax"), 82);
    // 500 is past the maximum of 82 and is clamped to it.
    tree.Set<int32_t>("VerticalScrollbarValue", 500);
    EXPECT_EQ(tree.Read<int32_t>("VerticalScrollbarValue"), 82) << "clamped to the range";
    EXPECT_EQ(tree.view.redraws, 0) << "nothing is drawn before the first paint";
    EXPECT_EQ(tree.Data().Scrollbar, nullptr);
}

TEST(TreeViewLayout, HeaderBandAndTinyControls)
{
    {
        // For a 120 by 80 control with a header, the rows begin at 17, leaving 80 - 17 - 1 = 62
        // for them; the header spans 120 less the two frame pixels, and the scroll bar starts at
        // the rows' top.
        PaintedTree tree(PluginRect{0, 0, 120, 80});
        tree.Set<bool>("HasHeader", true);
        tree.Paint();
        EXPECT_EQ(tree.Data().RowsTop, 17);
        EXPECT_EQ(tree.Data().VisibleHeight, 62);
        EXPECT_EQ(tree.Data().Header.HeaderWidth, 118);
        EXPECT_EQ(tree.Data().Scrollbar->Bounds().top, 17);
    }
    {
        // Two pixels of height leave no room for rows between the frame pixels, and the control
        // image keeps its magenta fill.
        PaintedTree tree(PluginRect{0, 0, 100, 2});
        tree.Paint();
        EXPECT_EQ(tree.Data().VisibleWidth, 0);
        EXPECT_EQ(tree.view.Pixel(0, 0), qRgb(255, 0, 255))
            << "a control 2 pixels high draws nothing, not even its frame";
    }
}

TEST(TreeViewLayout, NodeHeightAndTextSizeAreCorrected)
{
    PaintedTree tree;
    auto height = [&] { return tree.Read<int32_t>("NodeHeight"); };
    // Heights below 18 become 18, and odd ones go up to the next even number: 17 reads 18, 19
    // reads 20, 31 reads 32.
    const std::pair<int32_t, int32_t> heights[] = {{0, 18}, {17, 18}, {-5, 18}, {19, 20}, {20, 20}, {31, 32}};
    for (auto [value, expected] : heights) {
        tree.Set<int32_t>("NodeHeight", value);
        EXPECT_EQ(height(), expected) << value;
        // The expander centre follows the corrected height: 18 gives 10, and 32 gives 17.
        EXPECT_EQ(tree.Data().ExpanderCenter, expected / 2 + 1);
    }
    // A text size of 5 is refused, while 6 is accepted.
    tree.Set<int32_t>("TextSize", 5);
    EXPECT_NE(tree.Data().TextSize, 5);
    tree.Set<int32_t>("TextSize", 6);
    EXPECT_EQ(tree.Data().TextSize, 6);
    PluginString font = tree.Data().TextFont;
    tree.Set<PluginString>("TextFont", nullptr);
    EXPECT_EQ(tree.Data().TextFont, font) << "a nil font is ignored";
}

TEST(TreeViewLayout, ScrollingKeepsRowsInView)
{
    PaintedTree tree;
    tree.AddRows(20); // 360 pixels in 98: range 262
    tree.Paint();
    auto toView = tree.Member<SetInt>("TreeView.ScrollNodeToView(index as Integer)");
    auto value = [&] { return tree.Read<int32_t>("VerticalScrollbarValue"); };
    // Row 10 spans 180 to 198, below the view, so the value becomes 198 - 98 = 100 and the row's
    // bottom meets the view's bottom.
    toView(tree.Get(), 10);
    EXPECT_EQ(value(), 11 * 18 - 98) << "a row below the view: its bottom on the bottom edge";
    // Row 6 spans 108 to 126, already inside the view's 100 to 198, so the value stays.
    toView(tree.Get(), 6);
    EXPECT_EQ(value(), 100) << "a visible row: nothing";
    // Row 2 starts at 36, above the top at 100, so the value moves up to 36.
    toView(tree.Get(), 2);
    EXPECT_EQ(value(), 36) << "a row above: its top on the top edge";
    // Row 40 does not exist, and the value ends at the maximum of 262.
    toView(tree.Get(), 40);
    EXPECT_EQ(value(), 262) << "beyond the rows: clamped";

    tree.Set<int32_t>("HorizontalScrollbarValue", 30);
    // The horizontal offset is stored as the negative of the scroll value.
    EXPECT_EQ(tree.Data().HorizontalScroll, -30);
    // With two columns, setting the horizontal value has no effect, and it keeps 30.
    tree.Set<int32_t>("ColumnCount", 2);
    tree.Set<int32_t>("HorizontalScrollbarValue", 10);
    EXPECT_EQ(tree.Read<int32_t>("HorizontalScrollbarValue"), 30) << "ignored with more than one column";
}

TEST(TreeViewLayout, ScrollBarStepsAreRowsAndStopAtTheEnds)
{
    PaintedTree tree;
    tree.AddRows(10);
    tree.Paint();
    CScrollbar* bar = tree.Data().Scrollbar;
    tree.view.redraws = 0;
    // Here HandleScroll answers true when the arrow finds the value already at its end and does
    // nothing, and false when it moves the value and redraws.
    EXPECT_TRUE(CScrollbar::HandleScroll(bar, PLUGIN_PART_UP_ARROW)) << "at 0 the up arrow does nothing";
    EXPECT_EQ(tree.view.redraws, 0);
    EXPECT_FALSE(CScrollbar::HandleScroll(bar, PLUGIN_PART_DOWN_ARROW));
    EXPECT_EQ(tree.Data().VerticalScroll, 18);
    EXPECT_EQ(tree.view.redraws, 1);
    // From 18, a page of 80 would reach 98, past the maximum, so the value stops at 82.
    CScrollbar::HandleScroll(bar, PLUGIN_PART_PAGE_DOWN);
    EXPECT_EQ(tree.Data().VerticalScroll, 82);
    tree.view.redraws = 0;
    EXPECT_TRUE(CScrollbar::HandleScroll(bar, PLUGIN_PART_DOWN_ARROW)) << "at the maximum the down arrow does nothing";
    EXPECT_EQ(tree.view.redraws, 0);
}

TEST(TreeViewLayout, ARowsAreaLowerThanARowStillPagesForward)
{
    PaintedTree tree(PluginRect{0, 0, 100, 12}); // 10 pixels of rows, rows of 18
    tree.AddRows(3);
    tree.Paint();
    CScrollbar* bar = tree.Data().Scrollbar;
    ASSERT_TRUE(bar && bar->IsVisible());
    // The page would be 10 - 18 = -8 pixels; it reads 1 instead, so page down still moves forward
    // by one pixel.
    EXPECT_EQ(bar->PageSize(), 1);
    CScrollbar::HandleScroll(bar, PLUGIN_PART_PAGE_DOWN);
    EXPECT_EQ(tree.Data().VerticalScroll, 1) << "page down never moves up";
}

TEST(TreeViewLayout, LockDrawingBatchesRedraws)
{
    PaintedTree tree;
    tree.Paint();
    auto refresh = tree.Member<void (*)(PluginControl)>("TreeView.Refresh()");
    auto setWidth =
        tree.Member<void (*)(PluginControl, int32_t, int32_t)>("TreeView.ColumnWidth(index as Integer) as Integer.Set");
    tree.view.redraws = 0;
    // While drawing is unlocked, a change of column width redraws once.
    setWidth(tree.Get(), 0, 50);
    EXPECT_EQ(tree.view.redraws, 1);
    // While drawing is locked, the five width changes ask for no redraw; only Refresh and the
    // unlock below redraw.
    tree.Set<bool>("LockDrawing", true);
    for (int i = 0; i < 5; ++i)
        setWidth(tree.Get(), 0, 60 + i);
    EXPECT_EQ(tree.view.redraws, 1) << "no redraw while drawing is locked";
    refresh(tree.Get());
    EXPECT_EQ(tree.view.redraws, 2) << "Refresh() still redraws";
    tree.Set<bool>("LockDrawing", false);
    EXPECT_EQ(tree.view.redraws, 3) << "unlocking redraws once";
}

// However many children a node has, showing or hiding them asks the view to redraw the control once.
TEST(TreeViewLayout, ExpandingOrCollapsingAFolderOfManyChildrenRedrawsOnce)
{
    PaintedTree tree;
    auto appendTop = tree.Member<void (*)(PluginControl, PluginObject)>("TreeView.AppendNode(node as TreeViewNode)");
    auto append = tree.Member<void (*)(PluginObject, PluginObject)>("TreeViewNode.AppendNode(node as TreeViewNode)");
    auto setExpanded = tree.Member<void (*)(PluginObject, bool, bool)>(
        "TreeViewNode.SetExpanded(value as Boolean,refresh as Boolean)");
    // The folder and its 500 children are made through the library's own members, so expanding
    // runs through the real node code.
    const ObjectRef folder = tree.runtime.NewInstance(QStringLiteral("TreeViewNode"));
    for (int i = 0; i < 500; ++i)
        append(folder.Get(), tree.runtime.NewInstance(QStringLiteral("TreeViewNode")).Get());
    appendTop(tree.Get(), folder.Get());
    tree.Paint();
    struct Case {
        bool expand;
        bool refresh;
        int rows;
        int redraws;
    };
    // The cases run in order on the same folder, each flipping its state; in all four the rows
    // follow the state, and the redraw count follows only the refresh flag.
    const Case cases[] = {{true, true, 501, 1}, {false, true, 1, 1}, {true, false, 501, 0}, {false, false, 1, 0}};
    for (const Case& c : cases) {
        tree.view.redraws = 0;
        setExpanded(folder.Get(), c.expand, c.refresh);
        EXPECT_EQ(HostObjectArray::From(tree.Data().ScreenVector)->Count(), c.rows);
        EXPECT_EQ(tree.view.redraws, c.redraws) << "expand " << c.expand << ", refresh " << c.refresh;
    }
}

TEST(TreeViewLayout, SelectionColoursFollowActivationAndFocus)
{
    PaintedTree tree;
    TreeViewData& d = tree.Data();
    tree.Set<PluginColor>("SelectionColor", 0x112233);
    tree.Set<PluginColor>("InactiveSelectionColor", 0x445566);
    tree.Set<bool>("HasSelectionColor", true);
    // Setting the colours does not make the selection active: with no focus yet, the theme's
    // inactive colour is current.
    EXPECT_EQ(d.CurrentSelectionColor, d.ThemeInactiveSelectionColor) << "without focus the selection is inactive";
    tree.Paint();
    // Focus is set straight in the data, and the activation change makes the control choose its
    // colour again, now its own selection colour.
    d.HasFocus = true;
    tree.host->Call(tree.host->Behaviour().stateChangedFunction, PLUGIN_STATE_ACTIVATION);
    EXPECT_TRUE(d.SelectionActive);
    EXPECT_EQ(d.CurrentSelectionColor, 0x112233u);
    // Once the view reports inactive, the next activation change falls back to the theme's
    // inactive colour until the control's own inactive colour is switched on.
    tree.view.active = false;
    tree.host->Call(tree.host->Behaviour().stateChangedFunction, PLUGIN_STATE_ACTIVATION);
    EXPECT_FALSE(d.SelectionActive);
    EXPECT_EQ(d.CurrentSelectionColor, d.ThemeInactiveSelectionColor);
    tree.Set<bool>("HasInactiveSelectionColor", true);
    EXPECT_EQ(d.CurrentSelectionColor, 0x445566u);
}

} // namespace
