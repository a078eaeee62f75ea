// Clicks, drags and releases. One press at a time is tracked, in the one way chosen when it starts:
// by the scroll bar, by a header column, by a node's expander or check box (PressedRow), or as a
// possible drag of a row (DragStarted).
#include "Input.h"

#include "Events.h"
#include "Header.h"
#include "HitTest.h"
#include "HostLink.h"
#include "NodeRecords.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"
#include "ScrollbarInput.h"

#include <cstdlib>

namespace {

// A drag begins once the pointer is at least this far from the press point on either axis.
// Example: a press at (10,10) and the pointer at (12,13) start it.
constexpr int32_t kDragDistance = 3;
// This signature is how LoadObjectMethod finds the host's method. The pointer it returns is cast
// to NewDragItemFn.
const char* const kNewDragItem =
    "NewDragItem(x as Integer,y as Integer,width as Integer,height as Integer) as DragItem";
using NewDragItemFn = PluginObject (*)(PluginControl, int32_t, int32_t, int32_t, int32_t);

struct Point {
    int32_t x;
    int32_t y;
};

// Window coordinates become control coordinates by subtracting the control's top-left. When the
// host cannot give bounds, they pass through unchanged.
Point ToLocal(PluginControl instance, int32_t x, int32_t y)
{
    const PluginRect bounds = Host::GetControlBounds(instance);
    return Point{x - bounds.left, y - bounds.top};
}

// ---- Press tracking of one node's expander and check box

int32_t TreeViewNode_MouseDown(PluginObject node, const TreeViewData* data, RowPoint point)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return kPartNone;
    // A pressed flag is set only for the expander or an enabled check box. kPartRow and kPartNone
    // pass through without marking anything.
    const int32_t part = TreeViewNode_HitTest(node, data, point.x, point.y);
    if (part == kPartExpander)
        record->ExpanderPressed = true;
    if (part == kPartCheckbox) {
        // The hit test reports kPartCheckbox only when the node has a check-box record, so this
        // record exists.
        TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
        // A disabled check box reports kPartNone, so the click neither tracks the box nor selects
        // the row.
        if (!checkbox->Enabled)
            return kPartNone;
        checkbox->CheckboxPressed = true;
    }
    return part;
}

// The pressed part is drawn pressed exactly while the pointer is over it; true when that changed.
bool TreeViewNode_MouseDrag(PluginObject node, const TreeViewData* data, RowPoint point, int32_t pressedPart)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return false;
    const int32_t part = TreeViewNode_HitTest(node, data, point.x, point.y);
    bool* pressed = nullptr;
    if (pressedPart == kPartExpander)
        pressed = &record->ExpanderPressed;
    else if (TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node); checkbox && pressedPart == kPartCheckbox)
        pressed = &checkbox->CheckboxPressed;
    // Example: with the expander pressed, leaving it clears ExpanderPressed and reports one
    // change. Further moves outside it find the flag already matching and report nothing.
    if (!pressed || *pressed == (part == pressedPart))
        return false;
    *pressed = part == pressedPart;
    return true;
}

// A release over the expander asks for a toggle, whatever part was pressed; a release over the
// pressed check box turns it (a mixed box becomes checked) and reports the action. True when the
// node's look changed.
bool TreeViewNode_MouseUp(PluginObject node, const TreeViewData* data, RowPoint point, bool* toggle, bool* action,
                          int32_t pressedPart)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return false;
    const int32_t part = TreeViewNode_HitTest(node, data, point.x, point.y);
    *toggle = part == kPartExpander;
    // A pressed expander that the pointer has left has a cleared flag. It then falls through and
    // ends with false.
    if (pressedPart == kPartExpander && record->ExpanderPressed) {
        record->ExpanderPressed = false;
        return true;
    }
    TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
    if (pressedPart == kPartCheckbox && checkbox && checkbox->CheckboxPressed) {
        checkbox->CheckboxPressed = false;
        if (part == kPartCheckbox) {
            // Releasing on the box turns state 1 into 0 and any other state into 1.
            checkbox->State = checkbox->State == 1 ? 0 : 1;
            *action = true;
        }
        return true;
    }
    return false;
}

// ---- Clicks

// The row the node is on now: the events of a click may have moved or removed it. -1 for none.
int32_t CurrentRow(PluginControl instance, const TreeViewData* data, PluginObject node, int32_t row)
{
    // Usually the node is still on its row. Only when it is not does the whole tree get searched.
    return NodeOnRow(data, row).Get() == node ? row : TreeView_IndexOfNode(instance, node);
}

void SelectOnly(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // Clicking a row that is already selected changes nothing and raises no event, so the other
    // rows of a multiple selection stay selected.
    if (!record || record->SelectedFlag)
        return;
    if (data->MultiSelection)
        TreeView_DeselectAllNodes(instance);
    TreeView_SelectNode(instance, node, row, false);
    TreeView_RequestUpdate(instance);
    RaiseEvent(instance, data, kEventSelectionChanged);
}

// The selection a click on a row makes: the command key toggles the row and the shift key adds the
// range from the anchor in multiple selection; otherwise the row becomes the selection.
void SelectByClick(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, int32_t modifiers,
                   bool contextual)
{
    // A contextual click ignores both the command and the shift keys.
    const bool command = !contextual && (modifiers & PLUGIN_MODIFIER_COMMAND);
    const bool shift = !contextual && (modifiers & PLUGIN_MODIFIER_SHIFT);
    if (command && data->MultiSelection) {
        if (NodeRecord(node)->SelectedFlag)
            TreeView_DeselectNode(instance, node, row);
        else
            TreeView_SelectNode(instance, node, row, true);
        TreeView_RequestUpdate(instance);
        RaiseEvent(instance, data, kEventSelectionChanged);
    } else if (shift && data->MultiSelection && data->SelectedIndex >= 0) {
        // The range leaves out the anchor itself. Anchor 3 with a click on row 7 selects rows 4 to
        // 7. A click on row 1 selects rows 1 to 2.
        const int32_t anchor = data->SelectedIndex;
        if (row > anchor)
            TreeView_SelectNodeRange(instance, anchor + 1, row);
        else if (row < anchor)
            TreeView_SelectNodeRange(instance, row, anchor - 1);
    } else {
        SelectOnly(instance, data, node, row);
    }
}

bool ClickOnRow(PluginControl instance, TreeViewData* data, int32_t row, Point local, int32_t modifiers,
                bool contextual, bool answer)
{
    const NodeRef node = NodeOnRow(data, row);
    // PressedPart is kept for the drag and release that follow.
    data->PressedPart = TreeViewNode_MouseDown(node.Get(), data, RowRelative(data, row, local.x, local.y));
    if (data->PressedPart == kPartExpander || data->PressedPart == kPartCheckbox) {
        // A non-negative PressedRow makes TreeView_MouseDrag and TreeView_MouseUp track this node
        // instead of starting a row drag.
        data->PressedRow = row;
        TreeView_RequestUpdate(instance);
        return true;
    }
    if (data->PressedPart == kPartRow) {
        const uint32_t now = Host::TickCount();
        // The subtraction is unsigned, so it stays correct when the tick count wraps. Example:
        // last click at 1000, now at 1020, and a double-click time of 30 make a double click on
        // the same row.
        const bool doubleClick =
            !contextual && row == data->LastClickRow && now - data->LastClickTime < g_DoubleClickTime;
        RaiseNodeEvent(instance, data, doubleClick ? kEventNodeDoubleClick : kEventNodeMouseDown, node.Get(), row);
        // A contextual click records its row but not its time.
        if (!contextual)
            data->LastClickTime = now;
        data->LastClickRow = row;
        // A handler that cancels stops the selection change and AfterMouseDown for this click.
        if (data->CancelEventAction)
            return answer;
        // The MouseDown or DoubleClick handler may have moved or removed the node. -1 means it is
        // gone and nothing is selected.
        row = CurrentRow(instance, data, node.Get(), row);
        if (row >= 0)
            SelectByClick(instance, data, node.Get(), row, modifiers, contextual);
    }
    // This is reached for kPartRow and kPartNone hits, but not for the tracked expander or check
    // box.
    RaiseNodeEvent(instance, data, kEventAfterMouseDown, node.Get(), row);
    return !contextual && answer;
}

void StartDrag(PluginControl instance, TreeViewData* data)
{
    int32_t index = 0;
    int32_t part = 0;
    // NodeFromPoint's reference is taken over, so it is dropped when node goes.
    const NodeRef node =
        NodeRef::Adopt(TreeView_NodeFromPoint(instance, data->MouseDownX, data->MouseDownY, &index, &part));
    // A drag starts only from the row part of a node, and only when a BeginDragNode handler
    // exists.
    if (part != kPartRow || !Implements(data, kEventBeginDragNode))
        return;
    auto newDragItem = reinterpret_cast<NewDragItemFn>(LoadObjectMethod(instance, kNewDragItem));
    if (!newDragItem)
        return;
    const PluginRect bounds = Host::GetControlBounds(instance);
    // The item covers the row in window coordinates. Example: bounds.top 40, RowsTop 1, index 2,
    // NodeHeight 18 and VerticalScroll 10 give y = 40 + 1 + 36 - 10 = 67.
    const NodeRef drag =
        NodeRef::Adopt(newDragItem(instance, bounds.left + data->RowsLeft,
                                   bounds.top + data->RowsTop + index * data->NodeHeight - data->VerticalScroll,
                                   data->VisibleWidth, data->NodeHeight));
    RaiseBeginDragNode(instance, data, node.Get(), index, drag.Get());
}

} // namespace

bool TreeView_MouseDown(PluginControl instance, int32_t x, int32_t y, int32_t modifiers)
{
    TreeViewData* data = GetTreeViewData(instance);
    // A press on a disabled control is not handled.
    if (!data || !Host::GetControlEnabled(instance))
        return false;
    if (!data->HasFocus)
        Host::SetControlFocus(instance);
    const Point local = ToLocal(instance, x, y);
    // IsCMMClick is asked once per press. The answer then steers the header, selection and
    // double-click handling.
    const bool contextual = IsCMMClick();
    // The scroll bar takes its press in window coordinates, before any event is raised.
    if (Scrollbar_Shown(data) && Scrollbar_TakesPress(data, x, y))
        return Scrollbar_Tracking(data);

    data->MouseDownX = local.x;
    data->MouseDownY = local.y;
    data->DragStarted = false;
    data->CancelEventAction = false;
    // The MouseDown event sees the press first. Cancelling it ends the press with the handler's
    // answer.
    const bool answer = RaiseMouseDown(instance, data, local.x, local.y, contextual);
    if (data->CancelEventAction)
        return answer;

    int32_t part = kPartNone;
    const int32_t hit = TreeView_HitTestPoint(data, local.x, local.y, &part);
    // A header press starts column tracking. A contextual press on the header is declined without
    // tracking.
    if (part == kPartHeader && hit >= 0) {
        if (contextual)
            return false;
        data->Header.PressedColumn = hit;
        data->Header.TrackedColumn = hit;
        data->Header.Dirty = true;
        TreeView_RequestUpdate(instance);
        return true;
    }
    if (part == kPartRows && hit >= 0)
        return ClickOnRow(instance, data, hit, local, modifiers, contextual, answer);
    // A press on empty space still raises AfterMouseDown, with no node and row -1.
    RaiseNodeEvent(instance, data, kEventAfterMouseDown, nullptr, -1);
    return !contextual && answer;
}

void TreeView_MouseDrag(PluginControl instance, int32_t x, int32_t y)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // While the scroll bar tracks, drags go only to it and no MouseDrag event is raised.
    if (Scrollbar_Tracking(data))
        return Scrollbar_TrackDrag(data, x, y);
    const Point local = ToLocal(instance, x, y);
    data->CancelEventAction = false;
    RaisePointEvent(instance, data, kEventMouseDrag, local.x, local.y);
    if (data->CancelEventAction)
        return;

    if (TreeViewHeader_WantsDrag(&data->Header)) {
        // The same shift to the header's origin is used here as in TreeView_HitTestPoint.
        if (TreeViewHeader_MouseDrag(&data->Header, data->ColumnCount, data->Columns, local.x - data->RowsLeft,
                                     local.y - 1))
            TreeView_RequestUpdate(instance);
        return;
    }
    if (data->PressedRow >= 0) {
        const NodeRef node = NodeOnRow(data, data->PressedRow);
        if (TreeViewNode_MouseDrag(node.Get(), data, RowRelative(data, data->PressedRow, local.x, local.y),
                                   data->PressedPart))
            TreeView_RequestUpdate(instance);
        return;
    }
    // The differences are taken in 64 bits, so far-apart coordinates cannot overflow.
    const bool near = std::abs(int64_t{local.x} - data->MouseDownX) < kDragDistance &&
        std::abs(int64_t{local.y} - data->MouseDownY) < kDragDistance;
    if (near || data->DragStarted)
        return;
    // DragStarted is set before StartDrag, so each press attempts at most one drag, even when
    // StartDrag declines.
    data->DragStarted = true;
    StartDrag(instance, data);
}

void TreeView_MouseUp(PluginControl instance, int32_t x, int32_t y)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // The scroll bar ends its own tracking, and no MouseUp event is raised.
    if (Scrollbar_Tracking(data))
        return Scrollbar_TrackRelease(data);
    const Point local = ToLocal(instance, x, y);
    data->CancelEventAction = false;
    RaisePointEvent(instance, data, kEventMouseUp, local.x, local.y);
    if (data->CancelEventAction)
        return;

    if (data->Header.PressedColumn >= 0) {
        const int32_t column = TreeViewHeader_MouseUp(&data->Header);
        if (data->Header.Dirty)
            TreeView_RequestUpdate(instance);
        // Only a non-negative column from TreeViewHeader_MouseUp raises HeaderClick.
        if (column >= 0)
            RaiseHeaderClick(instance, data, column);
        return;
    }
    if (data->PressedRow < 0)
        return;
    // The pressed row may have lost its node meanwhile: then the press just ends.
    const int32_t row = data->PressedRow;
    const NodeRef node = NodeOnRow(data, row);
    bool toggle = false;
    bool action = false;
    const bool changed = TreeViewNode_MouseUp(node.Get(), data, RowRelative(data, row, local.x, local.y), &toggle,
                                              &action, data->PressedPart);
    // A toggle needs the node to still exist. Toggling covers the redraw, so changed is not acted
    // on then.
    if (node && toggle)
        TreeView_ToggleExpanded(instance, row);
    else if (changed)
        TreeView_RequestUpdate(instance);
    // The action event is raised after the toggle or redraw, with the row as it was pressed.
    if (action)
        RaiseNodeEvent(instance, data, kEventNodeAction, node.Get(), row);
    // Tracking ends here, whatever the release hit.
    data->PressedRow = -1;
}
