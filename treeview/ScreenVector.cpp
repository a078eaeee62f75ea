// The screen vector: element i is the node shown on row i, in depth-first order. Rows are found by
// a search of the vector; blocks of rows (the children of an expanding or collapsing node) move in
// one pass instead of one shift of the rows around them per row.
#include "Events.h"
#include "NodeAccess.h"
#include "Nodes.h"
#include "Registration.h"

#include <algorithm>

namespace {

// Nodes whose NodeExpanded or NodeCollapsed is being raised (see ChildrenShown).
std::vector<PluginObject> g_Transitions;

void Reverse(PluginObject array, int32_t first, int32_t last)
{
    for (--last; first < last; ++first, --last)
        IArray_Swap(array, first, last);
}

// Exchanges the blocks [first, middle) and [middle, last).
void Rotate(PluginObject array, int32_t first, int32_t middle, int32_t last)
{
    Reverse(array, first, middle);
    Reverse(array, middle, last);
    Reverse(array, first, last);
}

// How a block of count rows moves in or out at a place with head rows before it and tail rows
// after it. The host's array moves the shorter side on each insertion or removal, so one at a time
// costs count * min(head, tail) element moves; a rotation through the nearer end costs about
// count + that side in swap calls, each worth several element moves.
enum class Route { OneByOne, ThroughEnd, ThroughFront };

Route Cheapest(int64_t count, int64_t head, int64_t tail)
{
    constexpr int64_t kMovesPerSwapCall = 8;
    const int64_t side = std::min(head, tail);
    if (count * side <= kMovesPerSwapCall * (count + side))
        return Route::OneByOne;
    return tail <= head ? Route::ThroughEnd : Route::ThroughFront;
}

} // namespace

bool InTransition(PluginObject node)
{
    return std::find(g_Transitions.begin(), g_Transitions.end(), node) != g_Transitions.end();
}

bool ChildrenShown(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    return record && record->ExpandedFlag != InTransition(node);
}

TransitionScope::TransitionScope(PluginObject node) : m_Node(node) { g_Transitions.push_back(node); }

TransitionScope::~TransitionScope()
{
    auto it = std::find(g_Transitions.rbegin(), g_Transitions.rend(), m_Node);
    if (it != g_Transitions.rend())
        g_Transitions.erase(std::next(it).base());
}

TreeViewData* OwnerData(const TreeViewNodeRecord* record)
{
    return record && record->Owner ? GetTreeViewData(record->Owner) : nullptr;
}

PluginObject TreeView_NodeOnRow(const TreeViewData* data, int32_t row) { return RowNode(data, row); }

int32_t TreeView_RowCount(const TreeViewData* data) { return RowCount(data); }

int32_t TreeView_IndexOfNode(PluginControl instance, PluginObject node)
{
    TreeViewData* data = GetTreeViewData(instance);
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!data || !record || record->Owner != instance || node == data->RootNode)
        return -1;
    // A node has a row only while every ancestor up to the hidden root shows its children.
    for (PluginObject ancestor = record->Parent; ancestor != data->RootNode;) {
        const TreeViewNodeRecord* up = NodeRecord(ancestor);
        if (!up || !ChildrenShown(ancestor))
            return -1;
        ancestor = up->Parent;
    }
    const int32_t count = RowCount(data);
    const int32_t start = std::clamp(data->SearchStart, 0, count);
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t from = pass == 0 ? start : 0;
        const int32_t to = pass == 0 ? count : start;
        for (int32_t row = from; row < to; ++row)
            if (RowNode(data, row) == node) {
                data->SearchStart = row;
                return row;
            }
    }
    return -1;
}

int32_t RowOf(PluginControl instance, PluginObject node, int32_t hint)
{
    const TreeViewData* data = GetTreeViewData(instance);
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (data && record && record->Owner == instance && hint >= 0 && RowNode(data, hint) == node)
        return hint;
    return TreeView_IndexOfNode(instance, node);
}

int32_t ExpandedDescendantsCount(PluginObject node, int32_t n)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record || !record->Children)
        return 0;
    const int32_t count = ChildCount(record);
    if (n < 0 || n > count)
        n = count;
    int32_t rows = n;
    for (int32_t i = 0; i < n; ++i) {
        PluginObject child = ChildAt(record, i);
        if (ChildrenShown(child))
            rows += ExpandedDescendantsCount(child, -1);
    }
    return rows;
}

void InsertRows(TreeViewData* data, int32_t row, const std::vector<PluginObject>& nodes)
{
    if (!data || !data->ScreenVector || nodes.empty())
        return;
    PluginObject array = data->ScreenVector;
    const int32_t count = CountOf(array);
    row = std::clamp(row, 0, count);
    const auto added = static_cast<int32_t>(nodes.size());
    if (data->SelectedIndex >= row)
        data->SelectedIndex += added;
    switch (Cheapest(added, row, count - row)) {
    case Route::OneByOne:
        for (int32_t i = 0; i < added; ++i)
            IArray_Insert(array, row + i, nodes[static_cast<size_t>(i)]);
        break;
    case Route::ThroughEnd:
        for (PluginObject node : nodes)
            IArray_Append(array, node);
        Rotate(array, row, count, count + added);
        break;
    case Route::ThroughFront:
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            IArray_Insert(array, 0, *it);
        Rotate(array, 0, added, row + added);
        break;
    }
    data->SearchStart = row;
}

void RemoveRows(TreeViewData* data, int32_t first, int32_t count)
{
    if (!data || !data->ScreenVector)
        return;
    PluginObject array = data->ScreenVector;
    const int32_t rows = CountOf(array);
    if (first < 0 || first >= rows || count <= 0)
        return;
    count = std::min(count, rows - first);
    // Removed one by one at first, a selection below the block moves up by the block; one inside
    // it ends on first.
    if (data->SelectedIndex > first)
        data->SelectedIndex = std::max(first, data->SelectedIndex - count);
    for (int32_t row = first; row < first + count; ++row) {
        PluginObject node = RowNode(data, row);
        TreeViewNodeRecord* record = NodeRecord(node);
        if (record && record->SelectedFlag) {
            record->SelectedFlag = false;
            if (data->SelectedNodesCollection)
                Collection_RemoveByObject(data->SelectedNodesCollection, node);
        }
    }
    switch (Cheapest(count, first, rows - first - count)) {
    case Route::OneByOne:
        for (int32_t i = 0; i < count; ++i)
            IArray_RemoveAt(array, first);
        break;
    case Route::ThroughEnd:
        Rotate(array, first, first + count, rows);
        for (int32_t last = rows - 1; last >= rows - count; --last)
            IArray_RemoveAt(array, last);
        break;
    case Route::ThroughFront:
        Rotate(array, 0, first, first + count);
        for (int32_t i = 0; i < count; ++i)
            IArray_RemoveAt(array, 0);
        break;
    }
    data->SearchStart = first;
}

void RemoveFromScreenVector(PluginControl instance, PluginObject node, int32_t row)
{
    TreeViewData* data = GetTreeViewData(instance);
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!data || !record)
        return;
    const NodeRef held = NodeRef::Retain(node);
    if (record->SelectedFlag) {
        TreeView_DeselectNode(instance, node, row);
        RaiseEvent(instance, data, kEventSelectionChanged);
        // The handler may have changed the rows.
        row = RowOf(instance, node, row);
        if (row < 0)
            return;
    }
    RemoveRows(data, row, 1);
}

namespace {

// The shown descendants of node that are selected, each child's own descendants before the child.
void CollectSelected(PluginObject node, std::vector<NodeRef>& selected)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record || !ChildrenShown(node))
        return;
    const int32_t count = ChildCount(record);
    for (int32_t i = 0; i < count; ++i) {
        PluginObject child = ChildAt(record, i);
        CollectSelected(child, selected);
        if (const TreeViewNodeRecord* c = NodeRecord(child); c && c->SelectedFlag)
            selected.push_back(NodeRef::Retain(child));
    }
}

} // namespace

void DisconnectSubNodesFromScreenVector(PluginControl instance, PluginObject node, int32_t row)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    const NodeRef held = NodeRef::Retain(node);
    std::vector<NodeRef> selected;
    CollectSelected(node, selected);
    for (const NodeRef& x : selected) {
        const TreeViewNodeRecord* record = NodeRecord(x.Get());
        if (!record || !record->SelectedFlag)
            continue;
        TreeView_DeselectNode(instance, x.Get(), TreeView_IndexOfNode(instance, x.Get()));
        RaiseEvent(instance, data, kEventSelectionChanged);
    }
    // The handlers may have changed the rows: the block is measured now.
    row = RowOf(instance, node, row);
    if (row < 0 || !ChildrenShown(node))
        return;
    RemoveRows(data, row + 1, ExpandedDescendantsCount(node, -1));
}
