// The tree of a control: inserting and removing nodes, swapping children, the hidden root, and the
// TreeView members that build and read the tree. Parent and Owner are plain pointers, so every path
// that ends a node's place in a tree clears them (removal, RemoveAllNodes, destruction of the
// control or of a parent).
#include "Events.h"
#include "NodeAccess.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"

#include <algorithm>

namespace {

// Drops the reference a field holds and clears the field, so the field never keeps pointing at an
// object it no longer holds.
template <typename T>
void Release(T*& field, void (*unlock)(T*))
{
    unlock(field);
    field = nullptr;
}

// Walks up from node through Parent pointers and answers whether candidate is node itself or one
// of its ancestors. For a chain C under B under A, candidate A with node C gives true. A value
// that is not a node ends the walk.
bool IsSelfOrAncestor(PluginObject candidate, PluginObject node)
{
    for (PluginObject p = node; p;) {
        if (p == candidate)
            return true;
        const TreeViewNodeRecord* record = NodeRecord(p);
        p = record ? record->Parent : nullptr;
    }
    return false;
}

// Gives a subtree entering a control its owner, unselected; collects the nodes that get rows, in
// row order, when shown.
void SetOwner(PluginObject node, PluginControl instance, bool shown, std::vector<PluginObject>& rows)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    record->Owner = instance;
    record->SelectedFlag = false;
    if (shown)
        rows.push_back(node);
    // A collapsed node's descendants still get the owner, but they get no rows.
    const bool childrenShown = shown && ChildrenShown(node);
    const int32_t count = ChildCount(record);
    for (int32_t i = 0; i < count; ++i)
        SetOwner(ChildAt(record, i), instance, childrenShown, rows);
}

// Levels counted from level down the subtree; below a control's tree nothing is owned or selected.
void ClearSubtree(PluginObject node, int16_t level)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    // Called with 0 by DetachSubtree, so the detached top is Level 0 and its children are 1, 2 and
    // so on below it.
    record->Level = level;
    record->Owner = nullptr;
    record->SelectedFlag = false;
    const int32_t count = ChildCount(record);
    for (int32_t i = 0; i < count; ++i)
        ClearSubtree(ChildAt(record, i), static_cast<int16_t>(level + 1));
}

} // namespace

// Sets Level on the node and parent's level + 1 on each descendant. Inserting under a top-level
// node (Level 2) gives the child 3 and its children 4.
void TreeViewNode_SetLevel(PluginObject node, int16_t level)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    record->Level = level;
    const int32_t count = ChildCount(record);
    for (int32_t i = 0; i < count; ++i)
        TreeViewNode_SetLevel(ChildAt(record, i), static_cast<int16_t>(level + 1));
}

void DetachSubtree(PluginObject node)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    // Only the top loses its Parent; descendants keep theirs, since they stay linked inside the
    // detached tree.
    record->Parent = nullptr;
    ClearSubtree(node, 0);
}

bool InsertChild(PluginObject parent, int32_t parentRow, PluginObject child, int32_t position)
{
    TreeViewNodeRecord* p = NodeRecord(parent);
    TreeViewNodeRecord* c = NodeRecord(child);
    // Only a detached node goes in, and never under itself: that would make a cycle.
    if (!p || !c || c->Level != 0 || IsSelfOrAncestor(child, parent))
        return false;
    // Keeps the child alive while it is linked and its rows are built; this local reference is
    // dropped on return.
    const NodeRef held = NodeRef::Retain(child);
    // Creating the children array also gives the parent an expander, because the array's presence
    // is what marks one.
    if (!p->Children)
        p->Children = Host::NewInstance("ObjectArray");
    const int32_t count = ChildCount(p);
    // A position of -1 or past the end appends: with 3 children, position 7 becomes 3.
    if (position < 0 || position > count)
        position = count;
    IArray_Insert(p->Children, position, child);
    TreeViewNode_SetLevel(child, static_cast<int16_t>(p->Level + 1));
    c->Parent = parent;

    const PluginControl instance = p->Owner;
    TreeViewData* data = OwnerData(p);
    // A parent in no control, such as one in a detached tree, needs only the links set above.
    if (!data)
        return true;
    const bool isRoot = parent == data->RootNode;
    bool shown = ChildrenShown(parent);
    // The hidden root has no row, so only other parents are looked up. A parent without a row,
    // under a collapsed ancestor, means the new nodes get no rows either.
    if (shown && !isRoot) {
        if (parentRow < 0)
            parentRow = TreeView_IndexOfNode(instance, parent);
        shown = parentRow >= 0;
    }
    std::vector<PluginObject> rows;
    SetOwner(child, instance, shown, rows);
    if (shown) {
        // The rows of the children before the new one; under the hidden root at the end: every row.
        const int32_t before =
            isRoot && position == count ? RowCount(data) : ExpandedDescendantsCount(parent, position);
        InsertRows(data, (isRoot ? -1 : parentRow) + before + 1, rows);
    }
    // Requested even when no row was added, since an expander may have appeared on the parent.
    TreeView_RequestUpdate(instance, true);
    return true;
}

// Removes the first entry identical to child. A nil parent or a child not found changes nothing,
// and Parent, Level and rows are left as they were.
void TakeOutOfChildren(PluginObject parent, PluginObject child)
{
    const TreeViewNodeRecord* p = NodeRecord(parent);
    const int32_t count = ChildCount(p);
    for (int32_t i = 0; i < count; ++i)
        if (ChildAt(p, i) == child) {
            IArray_RemoveAt(p->Children, i);
            return;
        }
}

// Only missing pieces are created, so a second call keeps the existing containers and root. The
// root is Level 1 and expanded, which lets top-level nodes always have rows.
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

void TreeView_ReleaseTree(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // Nodes the application still holds must not point at this control or at the dropped root.
    if (TreeViewNodeRecord* root = NodeRecord(data->RootNode)) {
        // Each top-level subtree is detached while the root's children array still holds it,
        // because ChildAt only borrows from that array.
        const int32_t count = ChildCount(root);
        for (int32_t i = 0; i < count; ++i)
            DetachSubtree(ChildAt(root, i));
        // The root is unowned before it is dropped, in case something else still holds it.
        root->Owner = nullptr;
        Release(root->Children, UnlockObject);
    }
    Release(data->SelectedNodesCollection, UnlockObject);
    Release(data->ScreenVector, UnlockObject);
    Release(data->RootNode, UnlockObject);
    data->SelectedIndex = -1;
}

// ---- TreeView members ----------------------------------------------------------------------------

void TreeView_AppendNode(PluginControl instance, PluginObject node)
{
    // Passes -1 as parentRow because the hidden root has no row. Without a root, nothing happens.
    TreeViewData* data = GetTreeViewData(instance);
    if (data && data->RootNode)
        InsertChild(data->RootNode, -1, node, -1);
}

void TreeView_AppendChildNode(PluginControl instance, int32_t parentIndex, PluginObject node)
{
    // parentIndex is a row; handing it on as parentRow saves InsertChild a lookup. A row outside
    // the screen finds no parent, and nothing happens.
    if (PluginObject parent = RowNode(GetTreeViewData(instance), parentIndex))
        InsertChild(parent, parentIndex, node, -1);
}

void TreeView_InsertNode(PluginControl instance, int32_t position, PluginObject node)
{
    TreeViewData* data = GetTreeViewData(instance);
    // A negative position is ignored here, whereas InsertChild would treat -1 as append.
    if (data && data->RootNode && position >= 0)
        InsertChild(data->RootNode, -1, node, position);
}

void TreeView_InsertChildNode(PluginControl instance, int32_t parentIndex, int32_t position, PluginObject node)
{
    PluginObject parent = RowNode(GetTreeViewData(instance), parentIndex);
    if (parent && position >= 0)
        InsertChild(parent, parentIndex, node, position);
}

void TreeView_RemoveNode(PluginControl instance, int32_t index)
{
    TreeViewData* data = GetTreeViewData(instance);
    PluginObject found = RowNode(data, index);
    if (!found)
        return;
    // The node may be released by its parent below; the control may be dropped by a handler.
    const NodeRef control = NodeRef::Retain(instance);
    const NodeRef node = NodeRef::Retain(found);
    TreeViewNodeRecord* record = NodeRecord(found);
    if (!record)
        return;
    const bool wasSelected = record->SelectedFlag;
    // The descendants' rows go first, each selected one raising SelectionChanged. Its handlers may
    // move rows, so the node's row is found again, with the old index as hint.
    if (ChildrenShown(found)) {
        DisconnectSubNodesFromScreenVector(instance, found, index);
        index = RowOf(instance, found, index);
        if (index < 0)
            return; // a SelectionChanged handler took the node away already
    }
    // Example: with row 7 selected, removing row 4 moves the selection to 6; removing row 7 itself
    // clears it.
    if (data->SelectedIndex == index)
        data->SelectedIndex = -1;
    else if (data->SelectedIndex > index)
        --data->SelectedIndex;
    if (data->SelectedNodesCollection)
        Collection_RemoveByObject(data->SelectedNodesCollection, found);
    IArray_RemoveAt(data->ScreenVector, index);
    record->SelectedFlag = false;
    // For a top-level node, Parent is the hidden root.
    TakeOutOfChildren(record->Parent, found);
    DetachSubtree(found);
    TreeView_RequestUpdate(instance, true);
    // Raised only after the rows, children and links are consistent, so handlers see the finished
    // tree.
    if (wasSelected)
        RaiseEvent(instance, data, kEventSelectionChanged);
}

void TreeView_RemoveAllNodes(PluginControl instance)
{
    // Nodes the application still holds survive as detached trees. No SelectionChanged is raised.
    TreeView_ReleaseTree(instance);
    TreeView_CreateRootNode(instance);
    TreeView_RequestUpdate(instance, true);
}

void TreeView_Swap(PluginControl instance, int32_t indexA, int32_t indexB)
{
    // Swaps top-level nodes by their position among the root's children, not by row.
    if (TreeViewData* data = GetTreeViewData(instance))
        TreeViewNode_Swap(data->RootNode, indexA, indexB);
}

PluginObject TreeView_RootNodes(PluginControl instance, int32_t index)
{
    TreeViewData* data = GetTreeViewData(instance);
    const TreeViewNodeRecord* root = NodeRecord(data ? data->RootNode : nullptr);
    // The caller gets the reference that IArray_GetAt returns.
    return root && root->Children ? IArray_GetAt(root->Children, index) : nullptr;
}

int32_t TreeView_GetRootNodeCount(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    return ChildCount(NodeRecord(data ? data->RootNode : nullptr));
}

PluginObject TreeView_GetParentNode(PluginControl instance, PluginObject childNode)
{
    const TreeViewNodeRecord* record = NodeRecord(childNode);
    // Answers only for a node owned by this control. For a top-level node, the answer is the
    // hidden root.
    if (!record || !instance || record->Owner != instance)
        return nullptr;
    LockObject(record->Parent);
    return record->Parent;
}

PluginObject TreeView_GetNodesOnScreen(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return nullptr;
    // The caller gets its own reference to the control's live row array itself.
    LockObject(data->ScreenVector);
    return data->ScreenVector;
}

// False when the parent is nil, is not a node, or has no children.
bool TreeVideNode_IsLasChild(PluginObject parent, PluginObject node)
{
    const TreeViewNodeRecord* p = NodeRecord(parent);
    const int32_t count = ChildCount(p);
    return count > 0 && ChildAt(p, count - 1) == node;
}

// ---- Node methods that change the tree -----------------------------------------------------------

void TreeViewNode_AppendNode(PluginObject node, PluginObject child) { InsertChild(node, -1, child, -1); }

void TreeViewNode_RemoveNodeByIndex(PluginObject node, int32_t index)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    PluginObject found = ChildAt(record, index);
    TreeViewNodeRecord* child = NodeRecord(found);
    if (!child)
        return;
    // Keeps the child alive after the array drops it, so DetachSubtree still works on a live
    // object.
    const NodeRef held = NodeRef::Retain(found);
    // When the child has a row, TreeView_RemoveNode does all the work: rows, selection, the event,
    // and taking the child out through its Parent.
    if (child->Owner && ChildrenShown(node)) {
        const int32_t row = TreeView_IndexOfNode(child->Owner, found);
        if (row >= 0) {
            TreeView_RemoveNode(child->Owner, row);
            return;
        }
    }
    // No row (this node is detached or an ancestor is collapsed): the child leaves all the same.
    IArray_RemoveAt(record->Children, index);
    DetachSubtree(found);
}

void TreeViewNode_RemoveNodeByNode(PluginObject node, PluginObject child)
{
    const TreeViewNodeRecord* record = NodeRecord(child);
    // Only a direct child of node is removed; anything else is ignored.
    if (!record || !node || record->Parent != node)
        return;
    const TreeViewNodeRecord* parent = NodeRecord(node);
    const int32_t count = ChildCount(parent);
    for (int32_t i = 0; i < count; ++i)
        if (ChildAt(parent, i) == child) {
            TreeViewNode_RemoveNodeByIndex(node, i);
            return;
        }
}

void TreeViewNode_Swap(PluginObject node, int32_t indexA, int32_t indexB)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    const int32_t count = ChildCount(record);
    // Equal or out-of-range indices leave the children as they are.
    if (indexA == indexB || indexA < 0 || indexB < 0 || indexA >= count || indexB >= count)
        return;
    const int32_t a = std::min(indexA, indexB);
    const int32_t b = std::max(indexA, indexB);
    TreeViewData* data = OwnerData(record);
    const PluginControl instance = record->Owner;
    const bool rowsFollow =
        data && ChildrenShown(node) && (node == data->RootNode || TreeView_IndexOfNode(instance, node) >= 0);
    // Without rows to move (no owner, a collapsed node, or a node without a row), swapping the
    // array entries is enough.
    if (!rowsFollow) {
        IArray_Swap(record->Children, a, b);
        return;
    }
    // The removals below release both children and may raise SelectionChanged, so the children,
    // the node and the control are held.
    const NodeRef control = NodeRef::Retain(instance);
    const NodeRef held = NodeRef::Retain(node);
    const NodeRef childB = NodeRef::Retain(ChildAt(record, b));
    const NodeRef childA = NodeRef::Retain(ChildAt(record, a));
    // b is removed first so that index a stays valid. With [P,Q,R,S], a=1 and b=3, removal gives
    // [P,R]. Inserting S at 1 gives [P,S,R], then Q at 3 gives [P,S,R,Q]. Both nodes come back
    // unselected.
    TreeViewNode_RemoveNodeByIndex(node, b);
    TreeViewNode_RemoveNodeByIndex(node, a);
    const bool saved = data->LockDrawing;
    // Drawing is held only across the two insertions; the removals above each request their own
    // update.
    data->LockDrawing = true; // one redraw for the whole swap
    InsertChild(node, -1, childB.Get(), a);
    InsertChild(node, -1, childA.Get(), b);
    data->LockDrawing = saved;
    TreeView_RequestUpdate(instance, true);
}
