// Focus, pointer tracking and the check-box node's record. Clicks, drags and releases are in
// Mouse.cpp, keys and the wheel in Keyboard.cpp, drops in DragDrop.cpp, hit testing in HitTest.cpp.
#include "Input.h"

#include "Events.h"
#include "NodeRecords.h"
#include "Painting.h"
#include "Registration.h"

void TreeView_GotFocus(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    data->HasFocus = true;
    TreeView_CalculateSelectionColor(instance);
    FlickerFreeUpdate(instance, data, false);
    DrawFocus(instance, true);
    RaiseEvent(instance, data, kEventGotFocus);
}

void TreeView_LostFocus(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    data->HasFocus = false;
    TreeView_CalculateSelectionColor(instance);
    DrawFocus(instance, false);
    FlickerFreeUpdate(instance, data, false);
    RaiseEvent(instance, data, kEventLostFocus);
}

// The host's pointer events pass on unchanged.
void TreeView_MouseMoved(PluginControl instance, int32_t x, int32_t y)
{
    RaisePointEvent(instance, GetTreeViewData(instance), kEventMouseMove, x, y);
}

void TreeView_MouseExit(PluginControl instance) { RaiseEvent(instance, GetTreeViewData(instance), kEventMouseExit); }

void TreeViewCheckboxNode_DefaultConstructor(PluginObject node)
{
    TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!checkbox || !record)
        return;
    checkbox->Enabled = true;
    checkbox->CheckboxPressed = false;
    checkbox->State = 0;
    record->Kind = kNodeKindCheckbox;
}
