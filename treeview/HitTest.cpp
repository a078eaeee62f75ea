/*
 * Maps a point in control coordinates to the header column, the row, and the part of that row
 * beneath it. TreeView_NodeFromPoint first sets aside the scroll-bar strip at the right edge.
 * TreeView_HitTestPoint then picks the header band or a row band. For a row, RowRelative turns the
 * point into row-relative coordinates and TreeViewNode_HitTest tests the expander, then the check
 * box through the theme's shape, then the text area. All of them only read the layout that the
 * last drawing left in TreeViewData.
 */
#include "HitTest.h"

#include "Header.h"
#include "Input.h"
#include "NodeRecords.h"
#include "Nodes.h"
#include "Registration.h"
#include "ScrollbarInput.h"
#include "ThemeLink.h"

namespace {

// Each level of depth moves a row's content this far right: a node at Level 2 has c = 36 in
// TreeViewNode_HitTest.
constexpr int32_t kIndentPerLevel = 18;
// The header band counts for hitting from y 0 to 17, one pixel more than its picture at y 1.
constexpr int32_t kHeaderBandBottom = kHeaderPictureHeight + 1;
constexpr int32_t kCheckboxWidth = 20;
// Text moves right by the width of the check-box column whenever a check box is drawn before it.
constexpr int32_t kCheckboxTextShift = 20;

// Floor division, so that points above the first row band never land in it.
int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int32_t TreeView_HitTestPoint(const TreeViewData* data, int32_t x, int32_t y, int32_t* part)
{
    // The header band is tested before the rows, so a point in that band never reaches a row even
    // if a row band overlaps it.
    if (data->HasHeader && y <= kHeaderBandBottom) {
        *part = kPartHeader;
        // The part is set to the header before the column lookup, so a point beside every column
        // still reports the header part. The x and y are shifted to the header's own origin at
        // RowsLeft and y 1.
        return TreeViewHeader_HitTest(&data->Header, data->ColumnCount, data->Columns, x - data->RowsLeft, y - 1);
    }
    // The rows as last drawn: from FirstVisibleRow on, one band of NodeHeight each.
    if (data->FirstVisibleRow < 0 || data->NodeHeight <= 0)
        return -1;
    // The first visible row's band starts at RowsTop moved by FirstRowOffset. Every later band
    // follows at steps of NodeHeight.
    const int32_t top = data->RowsTop + data->FirstRowOffset;
    // Example: RowsTop 1, FirstRowOffset -5, NodeHeight 18, FirstVisibleRow 3 and y 20 give top
    // -4, k = 24 / 18 = 1, and row 4.
    const int32_t k = FloorDiv(y - top, data->NodeHeight);
    // The sum is taken in 64 bits so that adding k to FirstVisibleRow cannot overflow before it is
    // compared with the row count.
    const int64_t row = static_cast<int64_t>(data->FirstVisibleRow) + k;
    // A negative k means the point lies above the first visible band. Rows at or past RowCount are
    // empty space below the last node.
    if (k < 0 || row >= TreeView_RowCount(data))
        return -1;
    *part = kPartRows;
    // The narrowing is exact because row has just been checked to be below TreeView_RowCount.
    return static_cast<int32_t>(row);
}

// The order sets priority: the expander wins over the check box, and both win over the row and
// text area. A node without a record hits nothing.
int32_t TreeViewNode_HitTest(PluginObject node, const TreeViewData* data, int32_t x, int32_t y)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return kPartNone;
    // Example: Level 2 gives c = 36. The expander then answers for x from 4 to 16. With
    // ExpanderCenter 10 it answers for y from 2 to 14.
    const int32_t c = kIndentPerLevel * record->Level;
    const int32_t m = data->ExpanderCenter;
    // Only nodes with Children have an expander that can be hit. Both x and y ranges are
    // inclusive.
    if (record->Children && x >= c - 32 && x <= c - 20 && y >= m - 8 && y <= m + 4)
        return kPartExpander;
    // A check box counts only when the node's Kind says so and it also has a check-box record.
    const bool checkbox = record->Kind == kNodeKindCheckbox && CheckboxRecord(node);
    // The box's column starts at x0 + 17, which is c - 16. For c = 36 that is the column from x 20
    // to 40.
    if (checkbox && TreeViewCheckBoxNode_HitTest(node, x, y, c - 33, data) == kPartCheckbox)
        return kPartCheckbox;
    // With HighlightFullRow in MacSettings, any point not on the expander or check box is the row,
    // even left of the text. Only MacSettings is read here.
    if (data->MacSettings.HighlightFullRow)
        return kPartRow;
    // Example: a Level 1 check-box node without an image gives 18 - 5 + 20 = 33, so only x above
    // 33 counts as text.
    const int32_t textStart = (record->Image ? c - 11 : c - 5) + (checkbox ? kCheckboxTextShift : 0);
    // The y range starts 8 pixels above ExpanderCenter and includes NodeHeight itself.
    if (x > textStart && y >= m - 8 && y <= data->NodeHeight)
        return kPartRow;
    return kPartNone;
}

// The box as the theme draws it in the 20-pixel column beside the expander, pressed or not.
int32_t TreeViewCheckBoxNode_HitTest(PluginObject node, int32_t x, int32_t y, int32_t x0, const TreeViewData* data)
{
    const TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
    if (!checkbox)
        return kPartNone;
    // The column is kCheckboxWidth wide and spans the full row height from y 0 to NodeHeight.
    const PluginRect column{x0 + 17, 0, x0 + 17 + kCheckboxWidth, data->NodeHeight};
    // The theme is asked for the shape in the box's current pressed state, so the hit area follows
    // what is drawn.
    const int32_t state = checkbox->CheckboxPressed ? PLUGIN_BUTTON_STATE_PRESSED : PLUGIN_BUTTON_STATE_ACTIVE;
    PluginRect box{0, 0, 0, 0};
    // When the theme gives no shape, the check box cannot be hit.
    if (!Theme::GetButtonShape(column, PLUGIN_BUTTON_CHECKBOX, checkbox->State, state, &box))
        return kPartNone;
    // The rectangle is half-open: a point on the right or bottom edge misses.
    const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    return inside ? kPartCheckbox : kPartNone;
}

RowPoint RowRelative(const TreeViewData* data, int32_t row, int32_t x, int32_t y)
{
    // Example: row 4, NodeHeight 18, VerticalScroll 50, RowsTop 1 and y 30 give 30 - 1 - (72 - 50)
    // = 7 pixels below the row's top.
    return RowPoint{x - data->RowsLeft - data->HorizontalScroll,
                    y - data->RowsTop - (row * data->NodeHeight - data->VerticalScroll)};
}

// The node is retained, so it stays held even if events run while the caller uses it.
NodeRef NodeOnRow(const TreeViewData* data, int32_t row) { return NodeRef::Retain(TreeView_NodeOnRow(data, row)); }

PluginObject TreeView_NodeFromPoint(PluginControl instance, int32_t x, int32_t y, int32_t* nodeIndex, int32_t* part)
{
    int32_t index = -1;
    int32_t hit = kPartRows;
    NodeRef node;
    if (const TreeViewData* data = GetTreeViewData(instance)) {
        const PluginRect bounds = Host::GetControlBounds(instance);
        // Example: a control 200 pixels wide with ScrollbarWidth 16 sends every x above 183 to the
        // scroll bar, and the index stays -1.
        if (Scrollbar_Shown(data) && x > bounds.right - bounds.left - data->ScrollbarWidth - 1) {
            hit = kPartScrollbar;
        } else {
            // This starts as kPartNone because TreeView_HitTestPoint leaves the part unchanged
            // when nothing lies under the point.
            int32_t found = kPartNone;
            index = TreeView_HitTestPoint(data, x, y, &found);
            if (found == kPartHeader) {
                hit = kPartHeader;
            } else if (found == kPartRows) {
                node = NodeOnRow(data, index);
                const RowPoint point = RowRelative(data, index, x, y);
                hit = TreeViewNode_HitTest(node.Get(), data, point.x, point.y);
            } else {
                index = -1;
            }
        }
    }
    if (nodeIndex)
        *nodeIndex = index;
    if (part)
        *part = hit;
    // The reference moves to the caller. The result is nil whenever no row was hit.
    return node.Release();
}
