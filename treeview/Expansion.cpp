// Expanding and collapsing nodes. The events come before the node's flag changes: during
// BeforeNodeExpanding and NodeExpanded, Expanded() still answers false; during the collapse events
// still true. Handlers may change the tree while they run, so after each event the node's row is
// read again instead of trusting the one from before.
#include "Events.h"
#include "NodeAccess.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"

#include <optional>

namespace {

enum class Outcome {
    Done,      // rows changed; the flag takes the new value
    NotShown,  // the node has no row (any longer): only the flag is recorded
    Abandoned, // a handler changed the node's expansion itself: the flag stays as it left it
};

enum class Redraw { None, Plain, Relayout };

// Holds LockDrawing true while the Before event runs (redraws are dropped meanwhile).
void RaiseBeforeToggling(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, bool expanding)
{
    struct Restore {
        TreeViewData* data;
        bool saved;
        ~Restore() { data->LockDrawing = saved; }
    } restore{data, data->LockDrawing};
    data->LockDrawing = true;
    RaiseNodeEvent(instance, data, expanding ? kEventBeforeNodeExpanding : kEventBeforeNodeCollapsing, node, row);
}

// After a handler moved the node: only a node without a row may just record the flag.
Outcome Unsettled(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    return record && TreeView_IndexOfNode(record->Owner, node) < 0 ? Outcome::NotShown : Outcome::Abandoned;
}

Outcome Collapse(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row);

// Removes the rows of node's children (collapsing expanded ones first, with their events); false
// when the node lost its row on the way.
bool RemoveChildRows(PluginControl instance, TreeViewData* data, PluginObject node, int32_t& row)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // Children already passed whose rows, directly after the node's, are removed together.
    int32_t pending = 0;
    auto flush = [&] {
        RemoveRows(data, row + 1, pending);
        pending = 0;
    };
    for (int32_t i = 0; i < ChildCount(record); ++i) {
        const NodeRef child = NodeRef::Retain(ChildAt(record, i));
        TreeViewNodeRecord* c = NodeRecord(child.Get());
        if (!c)
            continue;
        if (ChildrenShown(child.Get())) {
            flush();
            if (Collapse(instance, data, child.Get(), row + 1) != Outcome::Abandoned)
                c->ExpandedFlag = false;
            row = RowOf(instance, node, row);
            if (row < 0)
                return false;
            if (c->Parent != node) {
                --i; // a handler took the child out: the next one moved to its place
                continue;
            }
        }
        if (!c->SelectedFlag && RowNode(data, row + 1 + pending) == child.Get()) {
            ++pending;
            continue;
        }
        flush();
        const int32_t childRow = RowOf(instance, child.Get(), row + 1);
        if (childRow < 0)
            continue;
        RemoveFromScreenVector(instance, child.Get(), childRow);
        row = RowOf(instance, node, row);
        if (row < 0)
            return false;
    }
    flush();
    // Rows of descendants a handler left behind (children it took out of the list while the
    // loop ran) go too: every row deeper than the node right after it belongs to its subtree.
    int32_t left = 0;
    for (const TreeViewNodeRecord* next;
         (next = NodeRecord(RowNode(data, row + 1 + left))) && next->Level > record->Level;)
        ++left;
    RemoveRows(data, row + 1, left);
    return true;
}

// The start of an expansion or a collapse: the Before event (whose handler may change anything),
// then whether the toggle still applies and where the node's row now is. Answers an outcome when
// the toggle ends here.
std::optional<Outcome> BeginToggle(PluginControl instance, TreeViewData* data, PluginObject node, int32_t& row,
                                   bool expanding)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    RaiseBeforeToggling(instance, data, node, row, expanding);
    if (record->ExpandedFlag == expanding)
        return Outcome::Abandoned;
    if (record->Owner != instance)
        return Unsettled(node);
    row = RowOf(instance, node, row);
    if (row < 0)
        return Outcome::NotShown;
    return std::nullopt;
}

// The end of both: the After event, raised while the node keeps its state, and a new layout.
void FinishToggle(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, TreeViewEvent event)
{
    {
        const TransitionScope rowsAlreadyChanged(node);
        RaiseNodeEvent(instance, data, event, node, row);
    }
    data->LayoutDirty = true;
}

Outcome Collapse(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row)
{
    if (const std::optional<Outcome> ended = BeginToggle(instance, data, node, row, false))
        return *ended;
    if (!RemoveChildRows(instance, data, node, row))
        return Unsettled(node);
    FinishToggle(instance, data, node, row, kEventNodeCollapsed);
    return Outcome::Done;
}

Outcome Expand(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row)
{
    // The Before handler may fill the children now; they get their rows below.
    if (const std::optional<Outcome> ended = BeginToggle(instance, data, node, row, true))
        return *ended;
    TreeViewNodeRecord* record = NodeRecord(node);
    std::vector<PluginObject> children;
    const int32_t count = ChildCount(record);
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        PluginObject child = ChildAt(record, i);
        if (TreeViewNodeRecord* c = NodeRecord(child)) {
            c->ExpandedFlag = false; // children always come in collapsed
            children.push_back(child);
        }
    }
    InsertRows(data, row + 1, children);
    FinishToggle(instance, data, node, row, kEventNodeExpanded);
    return Outcome::Done;
}

// The one entry of both: the node method and the row toggle. The control is redrawn once at the
// end, as `redraw` asks, however many rows came or went.
void SetExpansion(PluginObject node, bool value, int32_t rowHint, Redraw redraw)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    // A node whose NodeExpanded or NodeCollapsed is running keeps its state until it returns.
    if (!record || record->ExpandedFlag == value || InTransition(node))
        return;
    TreeViewData* data = OwnerData(record);
    if (!data) {
        record->ExpandedFlag = value;
        return;
    }
    if (node == data->RootNode)
        return; // the hidden root is always expanded
    const PluginControl instance = record->Owner;
    const NodeRef control = NodeRef::Retain(instance);
    const NodeRef held = NodeRef::Retain(node);
    const int32_t row = RowOf(instance, node, rowHint);
    Outcome outcome = Outcome::NotShown;
    if (row >= 0)
        outcome = value ? Expand(instance, data, node, row) : Collapse(instance, data, node, row);
    if (outcome != Outcome::Abandoned)
        record->ExpandedFlag = value;
    if (redraw == Redraw::Relayout)
        TreeView_RequestUpdate(instance, true);
    else if (redraw == Redraw::Plain)
        TreeView_RequestUpdate(instance);
}

} // namespace

void TreeViewNode_SetExpandedByNode(PluginObject node, bool value, bool refresh)
{
    SetExpansion(node, value, -1, refresh ? Redraw::Relayout : Redraw::None);
}

bool TreeView_GetExpanded(PluginControl instance, int32_t row)
{
    const TreeViewNodeRecord* record = NodeRecord(RowNode(GetTreeViewData(instance), row));
    return record && record->ExpandedFlag;
}

void TreeView_SetExpanded(PluginControl instance, int32_t row, bool value)
{
    if (PluginObject node = RowNode(GetTreeViewData(instance), row))
        SetExpansion(node, value, row, Redraw::Plain);
}

void TreeView_ToggleExpanded(PluginControl instance, int32_t row)
{
    TreeView_SetExpanded(instance, row, !TreeView_GetExpanded(instance, row));
}
