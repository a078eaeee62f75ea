// Rows as painted, read back at row coordinates: x from the left of the rows area, y from the row's
// top (the rows area starts at (1, 1) in the control).
#include "PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The same background twice: as a QRgb with full alpha for comparing read-back pixels, and as a
// PluginColor for setting the control's properties.
constexpr QRgb kBackground = qRgb(0xFF, 0xEE, 0xDD);
constexpr PluginColor kBackgroundColor = 0xFFEEDD;
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kBoxFrame = qRgb(0x96, 0x94, 0xA2);
// At steps from one row to the next by this height, so it has to match the height the control lays
// its rows out with.
constexpr int kRowHeight = 18;

class Rows : public ::testing::Test {
protected:
    // Both parity colours get the background so every row reads back alike, and MacExpanderStyle 1
    // selects the drawn box expander that most tests expect; the native-triangle test turns it
    // back to 0.
    Rows()
    {
        tree.Set<PluginColor>("NodeOddColor", kBackgroundColor);
        tree.Set<PluginColor>("NodeEvenColor", kBackgroundColor);
        tree.Set<int32_t>("MacExpanderStyle", 1);
    }
    // Adds 1 to x for the rows area's left edge and counts y from RowsTop plus whole rows; for
    // example row 2, y 5 reads the control at RowsTop + 41.
    QRgb At(int row, int x, int y) const { return tree.view.Pixel(1 + x, tree.Data().RowsTop + kRowHeight * row + y); }
    // Columns x0..x1 (inclusive) of a row that hold any pixel other than the background.
    bool Drawn(int row, int x0, int x1, int y0 = 0, int y1 = kRowHeight - 1) const
    {
        // Scans column by column and stops at the first pixel that differs from the background; an
        // empty range (x0 > x1) finds nothing and returns false.
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (At(row, x, y) != kBackground)
                    return true;
        return false;
    }
    // Text starts at x: nothing drawn in the gap before it (but the glyph's smoothing), its first
    // glyph within the bearing.
    void ExpectTextAt(int row, int gapFrom, int x) const
    {
        // The gap ends at x - 2, so column x - 1 may carry the first glyph's smoothing; the next
        // check then wants ink somewhere in the three columns x to x + 2.
        EXPECT_FALSE(Drawn(row, gapFrom, x - 2)) << "row " << row << ": nothing before x " << x;
        EXPECT_TRUE(Drawn(row, x, x + 2)) << "row " << row << ": text from x " << x;
    }
    // Until the first paint the control takes no activation change.
    void Focus()
    {
        // Paints first because activation changes are ignored before the first paint, then sets
        // the focus flag directly and delivers the activation change through the host's
        // state-changed entry.
        tree.Paint();
        tree.Data().HasFocus = true;
        tree.host->Call(tree.host->Behaviour().stateChangedFunction, PLUGIN_STATE_ACTIVATION);
    }

    // A 200 x 100 control; the right-edge test asserts that its rows area is 198 wide.
    PaintedTree tree{PluginRect{0, 0, 200, 100}};
};

TEST_F(Rows, PlainNodesWithTheDrawnExpander)
{
    // Three rows: a collapsed folder with a hidden child, an expanded folder, and that folder's
    // level-3 leaf.
    ObjectRef collapsed = tree.Node("Folder");
    tree.Adopt(collapsed.Get(), tree.Node("Child", 3).Get());
    ObjectRef expanded = tree.Node("Open");
    ObjectRef child = tree.Node("Leaf", 3);
    tree.Adopt(expanded.Get(), child.Get());
    tree.Record(expanded.Get())->ExpandedFlag = true;
    tree.AddRow(collapsed.Get());
    tree.AddRow(expanded.Get());
    tree.AddRow(child.Get());
    tree.Paint();

    // The box: top-left (6, 5), 9 x 9; its corners stay background.
    EXPECT_EQ(At(0, 6, 5), kBackground);
    // Only the two corners of the 9 x 9 box are background; the frame starts one pixel in from
    // each corner.
    EXPECT_EQ(At(0, 7, 5), kBoxFrame);
    EXPECT_EQ(At(0, 6, 6), kBoxFrame);
    EXPECT_EQ(At(0, 14, 12), kBoxFrame);
    EXPECT_EQ(At(0, 14, 13), kBackground);
    // The interior is not one flat colour: it differs near its top-left and its bottom-right.
    EXPECT_EQ(At(0, 7, 6), qRgb(0xFE, 0xFE, 0xFC));
    EXPECT_EQ(At(0, 13, 12), qRgb(0xC7, 0xCD, 0xDB));
    // The box centre is (10, 9), that is (6 + 4, 5 + 4); the plus's upright runs from y 7 to 11
    // through it.
    for (int y = 7; y <= 11; ++y)
        EXPECT_EQ(At(0, 10, y), kBlack) << "collapsed: a plus, row " << y;
    for (int x = 8; x <= 12; ++x)
        EXPECT_EQ(At(1, x, 9), kBlack) << "the minus bar, column " << x;
    // In the expanded row the centre column above and below the bar keeps the interior colours, so
    // no upright is drawn.
    EXPECT_EQ(At(1, 10, 7), qRgb(0xFD, 0xFD, 0xFD)) << "expanded: the sign column in the interior colours";
    EXPECT_EQ(At(1, 10, 11), qRgb(0xDB, 0xDF, 0xE8));

    // The box ends at column 14, so the gap is checked from 15 up to the text at 33.
    EXPECT_FALSE(Drawn(0, 15, 32)) << "nothing between the box and the text";
    ExpectTextAt(0, 15, 33);
    // At level 3 a box would start at 6 + 18 = 24, with its frame at (25, 5); both pixels staying
    // background shows the leaf has none.
    EXPECT_EQ(At(2, 24, 5), kBackground);
    EXPECT_EQ(At(2, 25, 5), kBackground) << "a leaf has no box";
    // 51 = 33 + 18.
    ExpectTextAt(2, 0, 51); // a level-3 node is 18 pixels further right
}

TEST_F(Rows, TheDrawnBoxLosesWholeColumnsAtTheRightEdge)
{
    // Width 198: a box at x = 193 = width - 5 (base 187 + 36, less 30).
    ObjectRef folder = tree.Node("Folder");
    tree.Adopt(folder.Get(), tree.Node("Child", 3).Get());
    tree.AddRow(folder.Get());
    // Scrolls the rows so that the box's left edge lands five columns before the right edge of the
    // 198-wide area.
    tree.Set<int32_t>("HorizontalScrollbarValue", -187);
    tree.Paint();
    // The pixel checks below rely on this width: the last visible column is 197.
    ASSERT_EQ(tree.Data().VisibleWidth, 198);
    // The frame's top edge starts at x + 1 = 194 because the corner stays background; its left
    // edge shows at (193, 6).
    EXPECT_EQ(At(0, 194, 5), kBoxFrame) << "the frame is drawn";
    EXPECT_EQ(At(0, 193, 6), kBoxFrame);
    // At row 12, column 196 still shows the interior while column 197 is already background,
    // although 197 is inside the visible width: whole columns of the box are dropped at the edge.
    EXPECT_EQ(At(0, 196, 12), qRgb(0xC3, 0xD0, 0xD9)) << "interior column x + 3 is drawn";
    EXPECT_EQ(At(0, 197, 12), kBackground) << "interior column x + 4 is not";
    // Column 197 is the box centre x + 4; at row 9 the sign is black there even though the box's
    // interior column is cut.
    EXPECT_EQ(At(0, 197, 9), kBlack) << "the sign is always drawn";
}

TEST_F(Rows, TheNativeTriangleStaysInItsRectangle)
{
    // Overrides the drawn style the fixture chose, so the platform's triangle is painted.
    tree.Set<int32_t>("MacExpanderStyle", 0);
    ObjectRef folder = tree.Node("Folder");
    tree.Adopt(folder.Get(), tree.Node("Child", 3).Get());
    tree.AddRow(folder.Get());
    tree.Paint();
    // The rectangle (4, m - 9) 13 x 16 with m = 10: columns 4..16, rows 1..16.
    EXPECT_TRUE(Drawn(0, 4, 16, 1, 16));
    // Column 17 up to 32 ends just before the text at 33, so only the triangle's own rectangle can
    // carry ink.
    EXPECT_FALSE(Drawn(0, 0, 3));
    EXPECT_FALSE(Drawn(0, 17, 32));
    // Rows 0 and 17 lie just outside the rectangle's rows 1 to 16.
    EXPECT_FALSE(Drawn(0, 4, 16, 0, 0));
    EXPECT_FALSE(Drawn(0, 4, 16, 17, 17));
}

TEST_F(Rows, CheckBoxNodes)
{
    // Both rows are level-2 check box nodes; the first has check state 1 and no icon.
    ObjectRef checkbox = tree.Node("Option", 2, "TreeViewCheckboxNode");
    tree.CheckboxRecord(checkbox.Get())->State = 1;
    tree.AddRow(checkbox.Get());
    ObjectRef withIcon = tree.Node("Icon", 2, "TreeViewCheckboxNode");
    // A 16 x 16 solid red image, set on the second node's record together with its width and
    // height.
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    TreeViewNodeRecord* record = tree.Record(withIcon.Get());
    record->Image = HostPicture::New(red).Release();
    record->ImageWidth = 16;
    record->ImageHeight = 16;
    tree.AddRow(withIcon.Get());
    tree.Paint();

    // The check box occupies columns 20 to 39, with nothing drawn to its left or in column 40.
    EXPECT_TRUE(Drawn(0, 20, 39)) << "the check box lies in (20, 0) 20 wide";
    EXPECT_FALSE(Drawn(0, 0, 19));
    EXPECT_FALSE(Drawn(0, 40, 40));
    ExpectTextAt(0, 40, 41);
    // The two red corners mark the icon at columns 42 to 57 and rows 1 to 16; column 58 is no
    // longer red.
    EXPECT_EQ(At(1, 42, 1), qRgb(255, 0, 0)) << "the icon at base + 6, h / 2 - 8";
    EXPECT_EQ(At(1, 57, 16), qRgb(255, 0, 0));
    EXPECT_NE(At(1, 58, 8), qRgb(255, 0, 0));
    // The text starts at 60, beyond the icon's 16 columns ending at 57.
    ExpectTextAt(1, 58, 60); // with an icon: base + width + 8
}

TEST_F(Rows, DottedTreeLines)
{
    tree.Set<bool>("MacDrawTreeLines", true);
    ObjectRef parent = tree.Node("Parent");
    ObjectRef middle = tree.Node("Middle", 3);
    ObjectRef last = tree.Node("Last", 3);
    tree.Adopt(parent.Get(), middle.Get());
    tree.Adopt(parent.Get(), last.Get());
    tree.Record(parent.Get())->ExpandedFlag = true;
    ObjectRef top = tree.Node("Top");
    // Rows: the expanded parent, its two children, then a top-level node without children.
    for (PluginObject node : {parent.Get(), middle.Get(), last.Get(), top.Get()})
        tree.AddRow(node);
    tree.Paint();

    // A middle child: its line runs the whole row at x0 + 7 = 28, one pixel on, one off, from y 1.
    for (int y = 0; y < kRowHeight; ++y)
        EXPECT_EQ(At(1, 28, y), y % 2 ? kBlack : kBackground) << "middle child, y " << y;
    // The last child stops at the expander centre (m = 10).
    for (int y = 0; y < kRowHeight; ++y)
        EXPECT_EQ(At(2, 28, y), y % 2 && y < 11 ? kBlack : kBackground) << "last child, y " << y;
    // Its branch: from (x0 + 8, m - 1 + 1) 20 long.
    EXPECT_EQ(At(2, 29, 10), kBlack);
    EXPECT_EQ(At(2, 30, 10), kBackground);
    EXPECT_EQ(At(2, 47, 10), kBlack);
    EXPECT_EQ(At(2, 49, 10), kBackground);
    // The expanded parent: a branch right of its box and a line down to its children at x0 + 25.
    EXPECT_EQ(At(0, 15, 10), kBlack);
    EXPECT_EQ(At(0, 28, 11), kBlack);
    EXPECT_EQ(At(0, 28, 17), kBlack);
    // Columns up to 31 cover where an expander and its lines would be, stopping before the text.
    EXPECT_FALSE(Drawn(3, 0, 31)) << "a top-level node without an expander has no lines";
}

TEST_F(Rows, FullRowSelectionShadedSolidAndSeparated)
{
    // Quartz shading paints the selection as a vertical gradient while the window is active; the
    // inactive colour is set up for the second half.
    tree.Set<bool>("QuartzShading", true);
    tree.Set<PluginColor>("InactiveSelectionColor", 0x777777);
    tree.Set<bool>("HasInactiveSelectionColor", true);
    ObjectRef node = tree.Node("Selected");
    tree.Record(node.Get())->SelectedFlag = true;
    tree.AddRow(node.Get());
    Focus();
    tree.Paint();
    // Without an active selection the gradient checks below would not apply.
    ASSERT_TRUE(tree.Data().SelectionActive);
    EXPECT_EQ(At(0, 2, 0), qRgb(68, 153, 228)) << "the gradient's top stop on the top row";
    EXPECT_EQ(At(0, 2, 17), qRgb(0, 95, 206)) << "its bottom stop on the bottom row";
    // A pixel near the right edge equals one near the left on the same line, so the selection
    // spans the full row.
    EXPECT_EQ(At(0, 190, 8), At(0, 2, 8)) << "across the whole row";

    // Deactivates the view and delivers the activation change again, so the next paint uses the
    // inactive colour.
    tree.view.active = false;
    tree.host->Call(tree.host->Behaviour().stateChangedFunction, PLUGIN_STATE_ACTIVATION);
    tree.Paint();
    EXPECT_EQ(At(0, 2, 0), qRgb(0x77, 0x77, 0x77)) << "an inactive window: the solid inactive colour";
    EXPECT_EQ(At(0, 2, 17), qRgb(0x77, 0x77, 0x77));

    // Each separator value is painted in turn: row 16 is always selection-coloured, while row 17
    // is background for separators 1 and 3 and selection-coloured for 2 and 4, checked at x 100
    // and at the last column, 197.
    struct Case {
        int32_t separator;
        QRgb bottom;
    };
    for (const Case& c : {Case{1, kBackground}, Case{3, kBackground}, Case{2, qRgb(0x77, 0x77, 0x77)},
                          Case{4, qRgb(0x77, 0x77, 0x77)}}) {
        tree.Set<int32_t>("SelectionSeparator", c.separator);
        tree.Paint();
        EXPECT_EQ(At(0, 100, 16), qRgb(0x77, 0x77, 0x77)) << c.separator;
        EXPECT_EQ(At(0, 100, 17), c.bottom) << "separator " << c.separator;
        EXPECT_EQ(At(0, 197, 17), c.bottom) << "separator " << c.separator;
    }
}

TEST_F(Rows, TextSelectionAndColumns)
{
    // Selection only behind the text, so the box's edges can be located.
    tree.Set<bool>("MacHighlightFullRow", false);
    tree.Set<PluginColor>("SelectionColor", 0x3366CC);
    tree.Set<bool>("HasSelectionColor", true);
    tree.Set<int32_t>("ColumnCount", 3);
    // The width setter is looked up by its member signature; column 0 spans 0 to 99, column 1
    // spans 100 to 149, and column 2 takes the rest.
    auto setWidth =
        tree.Member<void (*)(PluginControl, int32_t, int32_t)>("TreeView.ColumnWidth(index as Integer) as Integer.Set");
    setWidth(tree.Get(), 0, 100);
    setWidth(tree.Get(), 1, 50);
    ObjectRef node = tree.Node("Selected");
    TreeViewNodeRecord* record = tree.Record(node.Get());
    record->SelectedFlag = true;
    // One sub-item, so the list's head and tail are the same entry; it fills column 1 only.
    record->SubItemsHead = record->SubItemsTail = new TreeViewSubItem{HostNewString("Sub"), nullptr};
    tree.AddRow(node.Get());
    Focus();
    tree.Paint();
    const QRgb selection = qRgb(0x33, 0x66, 0xCC);
    // The box runs from x 32 and from y 2 to y 15; the pixels just outside each edge are
    // background.
    EXPECT_EQ(At(0, 32, 2), selection) << "the box starts one pixel left of the text, two below the top";
    EXPECT_EQ(At(0, 31, 2), kBackground);
    EXPECT_EQ(At(0, 32, 1), kBackground);
    EXPECT_EQ(At(0, 32, 15), selection);
    EXPECT_EQ(At(0, 32, 16), kBackground);
    EXPECT_TRUE(Drawn(0, 102, 149)) << "column 1 shows the sub-item";
    // Column 1 starts at 100, and its pixel at (101, 2) is background, so the selection box does
    // not reach into further columns.
    EXPECT_EQ(At(0, 101, 2), kBackground) << "further columns look unselected";
    EXPECT_FALSE(Drawn(0, 150, 197)) << "column 2 has no sub-item: background";
}

TEST_F(Rows, TheTextBoxFitsABoldTextAfterAPlainRow)
{
    tree.Set<bool>("MacHighlightFullRow", false);
    // A plain row is painted before the bold selected row, so the box must be sized for the bold
    // text rather than for the text measured just before.
    tree.AddRow(tree.Node("A plain row with a long text").Get());
    ObjectRef bold = tree.Node("A bold row with a long text");
    tree.Record(bold.Get())->StyleBits = 1;
    tree.Record(bold.Get())->SelectedFlag = true;
    tree.AddRow(bold.Get());
    tree.Paint();
    // Walks right along y 2 from the box's left edge at 32 until the next pixel is background,
    // leaving boxEnd on the box's last column.
    int boxEnd = 32;
    while (boxEnd < 197 && At(1, boxEnd + 1, 2) != kBackground)
        ++boxEnd;
    // Guards against a missing box, in which case the walk would stop at once.
    ASSERT_GT(boxEnd, 60);
    EXPECT_FALSE(Drawn(1, boxEnd + 1, 197)) << "the whole bold text lies on its box";
}

TEST_F(Rows, ParityDropTargetBackColorAndPartialFirstRow)
{
    tree.Set<PluginColor>("NodeOddColor", 0x0000AA);
    tree.Set<PluginColor>("NodeEvenColor", 0x00AA00);
    tree.Set<PluginColor>("BackColor", 0xAA0000);
    // Three rows leave row 3 and everything below it to BackColor.
    tree.AddRows(3);
    tree.Paint();
    // The first row, index 0, takes the odd colour and index 1 the even one.
    EXPECT_EQ(At(0, 150, 8), qRgb(0, 0, 0xAA)) << "row 0 takes NodeOddColor";
    EXPECT_EQ(At(1, 150, 8), qRgb(0, 0xAA, 0)) << "row 1 NodeEvenColor";
    EXPECT_EQ(At(3, 150, 0), qRgb(0xAA, 0, 0)) << "BackColor below the rows";
    // Control y 98 is the last line inside the 100-pixel-high control, well below the three rows.
    EXPECT_EQ(tree.view.Pixel(150, 98), qRgb(0xAA, 0, 0));

    // The second row's node, taken from the screen vector at index 1.
    const ObjectRef second = HostObjectArray::From(tree.Data().ScreenVector)->At(1);
    tree.Data().DropTarget = second.Get();
    tree.Paint();
    // CurrentSelectionColor has no alpha byte, so it is made opaque before being compared with a
    // QRgb.
    EXPECT_EQ(At(1, 150, 8), tree.Data().CurrentSelectionColor | 0xFF000000u) << "the drop target's row";
    // Cleared so the paints that follow show the parity colours again.
    tree.Data().DropTarget = nullptr;

    tree.AddRows(7); // 180 pixels in 98
    // Marks the layout stale so the next paint lays out all ten rows before the vertical scroll
    // value is set.
    tree.Data().LayoutDirty = true;
    tree.Paint();
    tree.Set<int32_t>("VerticalScrollbarValue", 27);
    tree.Paint();
    EXPECT_EQ(tree.Data().FirstVisibleRow, 1);
    // 27 = 18 + 9: row 0 is scrolled away, row 1 begins 9 pixels above the top, and its lower 9
    // lines cover control y 1 to 9.
    EXPECT_EQ(tree.Data().FirstRowOffset, -9);
    EXPECT_EQ(tree.view.Pixel(150, 1), qRgb(0, 0xAA, 0)) << "row 1's lower half at the top";
    EXPECT_EQ(tree.view.Pixel(150, 9), qRgb(0, 0xAA, 0));
    // Row 2 has an even index, so it takes the odd colour.
    EXPECT_EQ(tree.view.Pixel(150, 10), qRgb(0, 0, 0xAA)) << "row 2 follows at RowsTop + 9";
}

TEST_F(Rows, FrameAndFocusRing)
{
    tree.Paint();
    // The left edge at mid-height, sampled before focus; it must not be magenta, so the frame was
    // painted over it.
    const QRgb frame = tree.view.Pixel(0, 50);
    EXPECT_NE(frame, qRgb(255, 0, 255)) << "the list-box frame is drawn on the control's edge";
    Focus();
    tree.Paint();
    EXPECT_NE(tree.view.Pixel(0, 50), frame) << "the focus ring replaces it while focused";
    // With the ring turned off the edge shows the frame again although the control still has
    // focus.
    tree.Set<bool>("UseFocusRing", false);
    tree.Paint();
    EXPECT_EQ(tree.view.Pixel(0, 50), frame);
}

} // namespace
