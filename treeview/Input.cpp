// Input and the check-box node. The pointer-tracking events and the class lifecycle of
// TreeViewCheckboxNode are complete; the mouse, key, wheel, focus and drag entries are placeholders
// that take nothing (answer false) until the control's input handling lands here.
#include "Input.h"

#include "Events.h"
#include "NodeRecords.h"
#include "Registration.h"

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

// ---- Placeholders of the input handling ---------------------------------------------------------

bool TreeView_MouseDown(PluginControl, int32_t, int32_t, int32_t) { return false; }
void TreeView_MouseDrag(PluginControl, int32_t, int32_t) {}
void TreeView_MouseUp(PluginControl, int32_t, int32_t) {}
bool TreeView_KeyDown(PluginControl, int32_t, int32_t, int32_t) { return false; }
bool TreeView_MouseWheel(PluginControl, int32_t, int32_t, int32_t) { return false; }
void TreeView_GotFocus(PluginControl) {}
void TreeView_LostFocus(PluginControl) {}
bool TreeView_DragOver(PluginControl, int32_t, int32_t, PluginObject) { return false; }
void TreeView_DragExit(PluginControl, PluginObject) {}
void TreeView_DropObject(PluginControl, PluginObject) {}
PluginObject TreeView_NodeFromPoint(PluginControl, int32_t, int32_t, int32_t*, int32_t*) { return nullptr; }
