// The node model. The class lifecycle of TreeViewNode and the creation of a control's hidden root
// are complete; the tree operations are placeholders that change nothing and answer 0, false or
// nil until the node model lands here.
#include "Nodes.h"

#include "Containers.h"
#include "HostLink.h"
#include "Registration.h"

namespace {

template <typename T>
void Release(T*& field, void (*unlock)(T*))
{
    unlock(field);
    field = nullptr;
}

} // namespace

void TreeViewNode_DefaultConstructor(PluginObject node)
{
    if (TreeViewNodeRecord* record = NodeRecord(node))
        *record = TreeViewNodeRecord{};
}

void TreeViewNode_Destructor(PluginObject node)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    Release(record->Text, UnlockString);
    Release(record->Image, UnlockObject);
    Release(record->ItemData, UnlockObject);
    Release(record->Children, UnlockObject);
    for (TreeViewSubItem* item = record->SubItemsHead; item;) {
        TreeViewSubItem* next = item->Next;
        UnlockString(item->Text);
        delete item;
        item = next;
    }
    record->SubItemsHead = nullptr;
    record->SubItemsTail = nullptr;
}

void TreeViewNode_SetLevel(PluginObject node, int16_t level)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    record->Level = level;
    if (!record->Children)
        return;
    const int32_t count = IArray_Count(record->Children);
    for (int32_t i = 0; i < count; ++i) {
        PluginObject child = IArray_GetAt(record->Children, i);
        TreeViewNode_SetLevel(child, static_cast<int16_t>(level + 1));
        UnlockObject(child);
    }
}

void TreeView_CreateRootNode(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    data->SelectedIndex = -1;
    if (!data->SelectedNodesCollection) {
        data->SelectedNodesCollection = Host::NewInstance("ObjectCollection");
        LoadObjectCollectionEntries(data->SelectedNodesCollection);
    }
    if (!data->ScreenVector) {
        data->ScreenVector = Host::NewInstance("ObjectArray");
        LoadObjectArrayEntries(data->ScreenVector);
    }
    if (!data->RootNode) {
        data->RootNode = Host::NewInstance("TreeViewNode");
        if (TreeViewNodeRecord* root = NodeRecord(data->RootNode)) {
            TreeViewNode_SetLevel(data->RootNode, 1);
            root->Parent = nullptr;
            root->ExpandedFlag = true; // recorded while the root has no owner yet: no event
            root->Owner = instance;
        }
    }
}

// ---- Placeholders of the tree operations ------------------------------------------------------

void TreeView_AppendNode(PluginControl, PluginObject) {}
void TreeView_AppendChildNode(PluginControl, int32_t, PluginObject) {}
void TreeView_InsertNode(PluginControl, int32_t, PluginObject) {}
void TreeView_InsertChildNode(PluginControl, int32_t, int32_t, PluginObject) {}
void TreeView_RemoveNode(PluginControl, int32_t) {}
void TreeView_RemoveAllNodes(PluginControl) {}
void TreeView_Swap(PluginControl, int32_t, int32_t) {}
PluginObject TreeView_RootNodes(PluginControl, int32_t) { return nullptr; }
int32_t TreeView_GetRootNodeCount(PluginControl) { return 0; }
PluginObject TreeView_GetParentNode(PluginControl, PluginObject) { return nullptr; }
PluginObject TreeView_GetNodesOnScreen(PluginControl) { return nullptr; }
PluginObject TreeView_GetSelectedNodes(PluginControl) { return nullptr; }
PluginObject TreeView_SelectedNode(PluginControl) { return nullptr; }
void TreeView_SelectNodeByIndex(PluginControl, int32_t) {}
void TreeView_AddToSelection(PluginControl, int32_t) {}
void TreeView_RemoveFromSelection(PluginControl, int32_t) {}

void TreeViewNode_Constructor(PluginObject, PluginString) {}
void TreeViewNode_Constructor2(PluginObject, PluginString, PluginObject) {}
void TreeViewNode_Constructor3(PluginObject, PluginString, PluginObject, bool) {}
PluginString TreeViewNode_GetText(PluginObject) { return nullptr; }
void TreeViewNode_SetText(PluginObject, PluginString) {}
PluginObject TreeViewNode_GetItemData(PluginObject) { return nullptr; }
void TreeViewNode_SetItemData(PluginObject, PluginObject) {}
PluginObject TreeViewNode_GetImage(PluginObject) { return nullptr; }
void TreeViewNode_SetImage(PluginObject, PluginObject) {}
bool TreeViewNode_GetHasExpander(PluginObject) { return false; }
void TreeViewNode_SetHasExpander(PluginObject, bool) {}
bool TreeViewNode_GetFontBold(PluginObject) { return false; }
void TreeViewNode_SetFontBold(PluginObject, bool) {}
bool TreeViewNode_GetFontUnderline(PluginObject) { return false; }
void TreeViewNode_SetFontUnderline(PluginObject, bool) {}
bool TreeViewNode_GetFontItalic(PluginObject) { return false; }
void TreeViewNode_SetFontItalic(PluginObject, bool) {}
PluginObject TreeViewNode_GetNode(PluginObject, int32_t) { return nullptr; }
int32_t TreeViewNode_GetNodeCount(PluginObject) { return 0; }
void TreeViewNode_AppendNode(PluginObject, PluginObject) {}
void TreeViewNode_SetExpandedByNode(PluginObject, bool, bool) {}
bool TreeViewNode_GetExpanded(PluginObject) { return false; }
int32_t TreeViewNode_GetDepth(PluginObject) { return 0; }
bool TreeViewNode_GetSelected(PluginObject) { return false; }
void TreeViewNode_AddSubItem(PluginObject, PluginString) {}
PluginString TreeViewNode_GetItemText(PluginObject, int32_t) { return nullptr; }
void TreeViewNode_SetItemText(PluginObject, int32_t, PluginString) {}
void TreeViewNode_RemoveNodeByIndex(PluginObject, int32_t) {}
void TreeViewNode_RemoveNodeByNode(PluginObject, PluginObject) {}
void TreeViewNode_Swap(PluginObject, int32_t, int32_t) {}
int32_t TreeViewNode_GetIndex(PluginObject) { return -1; }

int32_t TreeView_IndexOfNode(PluginControl, PluginObject) { return -1; }
void TreeView_ToggleExpanded(PluginControl, int32_t) {}
void TreeView_SelectNode(PluginControl, PluginObject, int32_t, bool) {}
void TreeView_DeselectNode(PluginControl, PluginObject, int32_t) {}
void TreeView_DeselectAllNodes(PluginControl) {}
void TreeView_InternalSelectNodeByIndex(PluginControl, int32_t) {}
void TreeView_SelectNodeRange(PluginControl, int32_t, int32_t) {}
bool TreeVideNode_IsLasChild(PluginObject, PluginObject) { return false; }
