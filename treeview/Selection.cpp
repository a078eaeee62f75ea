// The selection: each node's SelectedFlag, SelectedIndex (the selected row, in MultiSelection mode
// the anchor) and, in MultiSelection mode, SelectedNodesCollection holding each selected node once.
#include "Events.h"
#include "NodeAccess.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"

#include <algorithm>

namespace {

// Clears the flag and, when a collection exists, the collection entry. It does nothing for a node
// without a record.
void Unselect(TreeViewData* data, PluginObject node)
{
    if (TreeViewNodeRecord* record = NodeRecord(node)) {
        record->SelectedFlag = false;
        if (data->SelectedNodesCollection)
            Collection_RemoveByObject(data->SelectedNodesCollection, node);
    }
}

} // namespace

void TreeView_SelectNode(PluginControl instance, PluginObject node, int32_t row, bool keepOthers)
{
    TreeViewData* data = GetTreeViewData(instance);
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!data || !record)
        return;
    // Clears only the node on the SelectedIndex row. Other nodes in the collection stay selected,
    // so callers that want a single selection in MultiSelection mode deselect all first. No event
    // is raised here; callers raise it.
    if (!data->MultiSelection || !keepOthers)
        Unselect(data, RowNode(data, data->SelectedIndex));
    if (data->MultiSelection && data->SelectedNodesCollection)
        Collection_AddByObject(data->SelectedNodesCollection, node, node); // one entry per node
    // The new row becomes SelectedIndex, which is the anchor in MultiSelection mode.
    data->SelectedIndex = row;
    record->SelectedFlag = true;
}

void TreeView_DeselectNode(PluginControl instance, PluginObject node, int32_t row)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || !NodeRecord(node))
        return;
    Unselect(data, node);
    // Reset only when the row given is the recorded one, so deselecting another row keeps the
    // anchor.
    if (data->SelectedIndex == row)
        data->SelectedIndex = -1;
}

void TreeView_DeselectAllNodes(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    PluginObject collection = data ? data->SelectedNodesCollection : nullptr;
    if (!collection)
        return;
    Collection_MoveFirst(collection);
    // From the last entry, so no removal shifts the others.
    for (int32_t i = Collection_Count(collection) - 1; i >= 0; --i) {
        const NodeRef node = NodeRef::Adopt(Collection_Item(collection, i));
        if (TreeViewNodeRecord* record = NodeRecord(node.Get()))
            record->SelectedFlag = false;
        Collection_Remove(collection, i);
    }
}

void TreeView_InternalSelectNodeByIndex(PluginControl instance, int32_t row)
{
    // No range check and no event; the public callers do both.
    TreeView_SelectNode(instance, RowNode(GetTreeViewData(instance), row), row, false);
}

void TreeView_SelectNodeByIndex(PluginControl instance, int32_t value)
{
    TreeViewData* data = GetTreeViewData(instance);
    // -1 clears the selection. Asking for the current row returns with no event.
    if (!data || value < -1 || value >= RowCount(data) || value == data->SelectedIndex)
        return;
    if (data->MultiSelection)
        TreeView_DeselectAllNodes(instance);
    if (value == -1) {
        Unselect(data, RowNode(data, data->SelectedIndex));
        data->SelectedIndex = -1;
    } else {
        TreeView_InternalSelectNodeByIndex(instance, value);
    }
    RaiseEvent(instance, data, kEventSelectionChanged);
    TreeView_RequestUpdate(instance);
}

void TreeView_AddToSelection(PluginControl instance, int32_t index)
{
    TreeViewData* data = GetTreeViewData(instance);
    // With keepOthers true, single mode still clears the previous row. The event is raised even if
    // the node was already selected, and no redraw is requested.
    PluginObject node = RowNode(data, index);
    if (!node)
        return;
    TreeView_SelectNode(instance, node, index, true);
    RaiseEvent(instance, data, kEventSelectionChanged);
}

void TreeView_RemoveFromSelection(PluginControl instance, int32_t index)
{
    TreeViewData* data = GetTreeViewData(instance);
    PluginObject node = RowNode(data, index);
    if (!node)
        return;
    TreeView_DeselectNode(instance, node, index);
    RaiseEvent(instance, data, kEventSelectionChanged);
}

void TreeView_SelectNodeRange(PluginControl instance, int32_t first, int32_t last)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    bool changed = false;
    // Limited to existing rows: first -3 and last 100 with 5 rows covers rows 0 to 4. Already
    // selected rows are skipped, and the anchor ends on the last newly selected row.
    for (int32_t row = std::max(first, 0); row <= std::min(last, RowCount(data) - 1); ++row) {
        PluginObject node = RowNode(data, row);
        const TreeViewNodeRecord* record = NodeRecord(node);
        if (record && !record->SelectedFlag) {
            TreeView_SelectNode(instance, node, row, true);
            changed = true;
        }
    }
    // One redraw and one event, and only when some row changed.
    if (!changed)
        return;
    TreeView_RequestUpdate(instance);
    RaiseEvent(instance, data, kEventSelectionChanged);
}

PluginObject TreeView_GetSelectedNodes(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return nullptr;
    // The live collection itself is returned, locked as TreeView_SelectedNode locks its node.
    LockObject(data->SelectedNodesCollection);
    return data->SelectedNodesCollection;
}

PluginObject TreeView_SelectedNode(PluginControl instance)
{
    const TreeViewData* data = GetTreeViewData(instance);
    // SelectedIndex may be -1 when nothing is selected.
    PluginObject node = data ? RowNode(data, data->SelectedIndex) : nullptr;
    LockObject(node);
    return node;
}
