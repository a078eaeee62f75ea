// Keys and the mouse wheel. Only key codes count: the down and up arrows move the selection (the
// shift key extends it in multiple selection) and scroll the new row into view by exactly the amount
// needed; the space key turns the selected check box.
#include "Input.h"

#include "Events.h"
#include "HitTest.h"
#include "NodeRecords.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"
#include "ScrollbarInput.h"

#include <algorithm>

namespace {

// Only keyCode is compared with these constants. charCode reaches the KeyDown event but is never
// tested here.
constexpr int32_t kKeyDownArrow = 125;
constexpr int32_t kKeyUpArrow = 126;
constexpr int32_t kKeySpace = 49;

// The row becomes selected in one of three ways, chosen by MultiSelection and extend.
void SelectRow(PluginControl instance, TreeViewData* data, int32_t row, bool extend)
{
    // In single selection, the row replaces the selection and the shift key has no effect.
    if (!data->MultiSelection) {
        TreeView_InternalSelectNodeByIndex(instance, row);
    } else if (extend) {
        // When extending, the row is added without clearing the rows already selected.
        const NodeRef node = NodeOnRow(data, row);
        TreeView_SelectNode(instance, node.Get(), row, true);
    } else {
        // Without extend in multiple selection, the row becomes the only selected row.
        TreeView_DeselectAllNodes(instance);
        TreeView_InternalSelectNodeByIndex(instance, row);
    }
}

// Scrolls by the given pixels (negative: up) when a scroll bar exists, else only redraws.
void ScrollBy(PluginControl instance, TreeViewData* data, int32_t pixels)
{
    // The redraw still happens without scrolling, so the changed selection is painted.
    if (pixels == 0 || !data->Scrollbar)
        return TreeView_RequestUpdate(instance);
    const int32_t value = Scrollbar_Value(data) + pixels;
    // The lower bound of 0 and std::max guard against a negative maximum, because std::clamp
    // requires its low bound not to exceed its high one. Example: value -5 with Max 40 clamps to
    // 0.
    Scrollbar_ScrollTo(instance, data, std::clamp(value, 0, std::max(Scrollbar_Max(data), 0)));
}

void MoveSelection(PluginControl instance, TreeViewData* data, bool down, bool extend)
{
    const int32_t rows = TreeView_RowCount(data);
    const int32_t from = data->SelectedIndex;
    // There is no move and no event when nothing is selected, when down is pressed on the last
    // row, or when up is pressed on the first row.
    if (from < 0 || (down ? from >= rows - 1 : from == 0))
        return;
    const int32_t row = down ? from + 1 : from - 1;
    SelectRow(instance, data, row, extend);
    // Rows are measured in content pixels from the top of the first row, the same space as
    // VerticalScroll.
    const int32_t top = row * data->NodeHeight;
    const int32_t bottom = top + data->NodeHeight;
    int32_t pixels = 0;
    // Example: moving down to row 10 with NodeHeight 18 gives bottom 198. With VerticalScroll 100
    // and VisibleHeight 90, 198 exceeds 190, so the view scrolls 8 pixels.
    if (!down && top < data->VerticalScroll)
        pixels = top - data->VerticalScroll;
    else if (down && bottom > data->VerticalScroll + data->VisibleHeight)
        pixels = bottom - (data->VerticalScroll + data->VisibleHeight);
    ScrollBy(instance, data, pixels);
    // The event is raised after the scroll, so a handler sees the new position.
    RaiseEvent(instance, data, kEventSelectionChanged);
}

bool ToggleSelectedCheckbox(PluginControl instance, TreeViewData* data)
{
    const int32_t row = data->SelectedIndex;
    const NodeRef node = NodeOnRow(data, row);
    const TreeViewNodeRecord* record = NodeRecord(node.Get());
    TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node.Get());
    // This returns false for any node that is not an enabled check-box node, so the space key
    // falls back to the KeyDown answer.
    if (!record || record->Kind != kNodeKindCheckbox || !checkbox || !checkbox->Enabled)
        return false;
    // State 1 becomes 0. Any other state, including a mixed one, becomes 1.
    checkbox->State = checkbox->State == 1 ? 0 : 1;
    TreeView_RequestUpdate(instance);
    RaiseNodeEvent(instance, data, kEventNodeAction, node.Get(), row);
    return true;
}

} // namespace

bool TreeView_KeyDown(PluginControl instance, int32_t charCode, int32_t keyCode, int32_t modifiers)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return false;
    bool answer = false;
    // The KeyDown event sees the key first. A handler that sets CancelEventAction stops the
    // built-in handling.
    if (Implements(data, kEventKeyDown)) {
        // The flag is cleared before raising, so a flag left from an earlier event cannot cancel
        // this key.
        data->CancelEventAction = false;
        answer = RaiseKeyDown(instance, data, charCode, keyCode, modifiers);
        if (data->CancelEventAction)
            return answer;
    }
    const bool extend = modifiers & PLUGIN_MODIFIER_SHIFT;
    switch (keyCode) {
    case kKeyDownArrow:
    case kKeyUpArrow:
        MoveSelection(instance, data, keyCode == kKeyDownArrow, extend);
        // The arrow keys always report the key as handled, even when the selection could not move.
        return true;
    case kKeySpace:
        // The SelectedIndex check keeps NodeOnRow from being asked for row -1.
        return (data->SelectedIndex >= 0 && ToggleSelectedCheckbox(instance, data)) || answer;
    default:
        return answer;
    }
}

// One line step per call whatever the size of delta; positive scrolls towards the end.
bool TreeView_MouseWheel(PluginControl instance, int32_t, int32_t, int32_t delta)
{
    TreeViewData* data = GetTreeViewData(instance);
    // The wheel is reported as handled even when nothing can scroll.
    if (!data || !Scrollbar_Shown(data) || delta == 0)
        return true;
    const int32_t value = Scrollbar_Value(data);
    const int32_t step = Scrollbar_LineStep(data);
    if (delta > 0)
        Scrollbar_ScrollTo(instance, data, value + step < Scrollbar_Max(data) ? value + step : Scrollbar_Max(data));
    else
        Scrollbar_ScrollTo(instance, data, value - step > 0 ? value - step : 0);
    return true;
}
