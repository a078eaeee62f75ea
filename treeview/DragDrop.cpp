// Drops onto the control. The target under the pointer is a node that can take children: the node
// with an expander under the pointer, the parent of a leaf, or, left of the target's own indentation,
// the enclosing node at the level under the pointer (18 pixels a level). The control holds a
// reference to its drop targets while the drag is under way, so a node the application removes
// meanwhile is never used after it is freed.
#include "Input.h"

#include "Events.h"
#include "HitTest.h"
#include "NodeRecords.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"

namespace {

constexpr int32_t kIndentPerLevel = 18;

struct DropTarget {
    NodeRef node;
    int32_t row = -1;
};

// Holds the new node in a drop-target field and drops the old one.
void Store(PluginObject& field, PluginObject node)
{
    LockObject(node);
    UnlockObject(field);
    field = node;
}

int32_t Depth(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    return record ? record->Level - 1 : -1;
}

// The nearest row above `below` whose node matches, as a target; none when no row above does.
template <typename Match>
DropTarget SearchUpward(const TreeViewData* data, int32_t below, Match match)
{
    for (int32_t row = below - 1; row >= 0; --row) {
        NodeRef node = NodeOnRow(data, row);
        if (node && match(node.Get()))
            return DropTarget{std::move(node), row};
    }
    return DropTarget{};
}

DropTarget TargetAt(const TreeViewData* data, PluginObject node, int32_t row, int32_t part, int32_t x)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (part == kPartHeader || row < 0 || !record)
        return DropTarget{};
    DropTarget target;
    if (record->Children) {
        target = DropTarget{NodeRef::Retain(node), row};
    } else {
        const PluginObject parent = record->Parent;
        target = SearchUpward(data, row, [&](PluginObject candidate) { return candidate == parent; });
    }
    // Left of the target's own indentation: the enclosing node at the level under the pointer.
    const int32_t columnDepth = (x - data->RowsLeft) / kIndentPerLevel;
    if (target.node && Depth(target.node.Get()) > columnDepth)
        target =
            SearchUpward(data, target.row, [&](PluginObject candidate) { return Depth(candidate) == columnDepth; });
    return target;
}

} // namespace

bool TreeView_DragOver(PluginControl instance, int32_t x, int32_t y, PluginObject dragItem)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return false;
    int32_t index = 0;
    int32_t part = 0;
    const NodeRef node = NodeRef::Adopt(TreeView_NodeFromPoint(instance, x, y, &index, &part));
    Store(data->LastDropTarget, nullptr);
    data->CancelEventAction = false;
    const bool answer = RaiseDragOver(instance, data, x, y, part, dragItem);
    if (data->CancelEventAction)
        return answer;

    const DropTarget target = TargetAt(data, node.Get(), index, part, x);
    data->CancelEventAction = false;
    RaiseDragOverNode(instance, data, target.node.Get(), target.row, dragItem);
    if (data->CancelEventAction) {
        if (data->DropTarget) {
            Store(data->DropTarget, nullptr);
            TreeView_RequestUpdate(instance);
        }
    } else if (target.node.Get() != data->DropTarget) {
        Store(data->DropTarget, target.node.Get());
        TreeView_RequestUpdate(instance);
    }
    return data->CancelEventAction;
}

void TreeView_DragExit(PluginControl instance, PluginObject dragItem)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    if (data->DropTarget) {
        // The target is kept for a drop that follows the exit; the reference moves with it.
        UnlockObject(data->LastDropTarget);
        data->LastDropTarget = data->DropTarget;
        data->DropTarget = nullptr;
        TreeView_RequestUpdate(instance);
    } else {
        Store(data->LastDropTarget, nullptr);
    }
    RaiseDragExit(instance, data, dragItem);
}

void TreeView_DropObject(PluginControl instance, PluginObject dragItem)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    if (Implements(data, kEventDropObject)) {
        // A target that has left the control's rows since it was proposed is no target.
        NodeRef target = NodeRef::Retain(data->DropTarget ? data->DropTarget : data->LastDropTarget);
        if (target && TreeView_IndexOfNode(instance, target.Get()) < 0)
            target = NodeRef();
        RaiseDropObject(instance, data, target.Get(), dragItem);
    }
    if (data->DropTarget || data->LastDropTarget) {
        TreeView_ReleaseDropTargets(data);
        TreeView_RequestUpdate(instance);
    }
}

void TreeView_ReleaseDropTargets(TreeViewData* data)
{
    Store(data->DropTarget, nullptr);
    Store(data->LastDropTarget, nullptr);
}
