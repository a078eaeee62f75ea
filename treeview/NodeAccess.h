#pragma once
// Small helpers shared by the files of the node model: holding node references, reading children
// and rows without keeping references, and whether a node's children currently have rows.
#include "Containers.h"
#include "HostLink.h"
#include "NodeRecords.h"
#include "TreeViewData.h"

#include <utility>
#include <vector>

// Holds one reference to an object for as long as it lives (nil allowed).
class NodeRef {
public:
    NodeRef() = default;
    // Takes over a reference the caller owns (a result of GetAt).
    static NodeRef Adopt(PluginObject object) { return NodeRef(object); }
    // Adds a reference of its own.
    static NodeRef Retain(PluginObject object)
    {
        LockObject(object);
        return NodeRef(object);
    }
    NodeRef(const NodeRef& other) : m_Object(other.m_Object) { LockObject(m_Object); }
    NodeRef(NodeRef&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    NodeRef& operator=(NodeRef other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    ~NodeRef() { UnlockObject(m_Object); }

    PluginObject Get() const { return m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    // Gives the reference to the caller.
    PluginObject Release() { return std::exchange(m_Object, nullptr); }

private:
    explicit NodeRef(PluginObject object) : m_Object(object) {}
    PluginObject m_Object = nullptr;
};

// The element at index of an array without a reference of its own (the array keeps holding it);
// nil outside the array or for a nil array.
inline PluginObject BorrowAt(PluginObject array, int32_t index)
{
    if (!array)
        return nullptr;
    PluginObject element = IArray_GetAt(array, index);
    UnlockObject(element);
    return element;
}

inline int32_t CountOf(PluginObject array) { return array ? IArray_Count(array) : 0; }

inline int32_t ChildCount(const TreeViewNodeRecord* record) { return record ? CountOf(record->Children) : 0; }
inline PluginObject ChildAt(const TreeViewNodeRecord* record, int32_t index)
{
    return record ? BorrowAt(record->Children, index) : nullptr;
}

inline int32_t RowCount(const TreeViewData* data) { return data ? CountOf(data->ScreenVector) : 0; }
inline PluginObject RowNode(const TreeViewData* data, int32_t row)
{
    return data ? BorrowAt(data->ScreenVector, row) : nullptr;
}

// Whether the node's children have rows when the node itself is shown: its ExpandedFlag, except
// while NodeExpanded or NodeCollapsed is raised for it, when the rows already follow the new state
// and the flag (which handlers read through Expanded()) still holds the old one.
bool ChildrenShown(PluginObject node);
bool InTransition(PluginObject node);

// Marks a node as in transition for the length of a scope.
class TransitionScope {
public:
    explicit TransitionScope(PluginObject node);
    ~TransitionScope();
    TransitionScope(const TransitionScope&) = delete;
    TransitionScope& operator=(const TransitionScope&) = delete;

private:
    PluginObject m_Node;
};

// The control data of the node's owner, nil for a node that belongs to no control.
TreeViewData* OwnerData(const TreeViewNodeRecord* record);

// ---- Operations shared by the files of the node model -------------------------------------------

// The row of node, trying hint first; -1 when it has none.
int32_t RowOf(PluginControl instance, PluginObject node, int32_t hint);
// Rows taken by the first n children of node (n = -1: all) and their shown descendants.
int32_t ExpandedDescendantsCount(PluginObject node, int32_t n);
// Inserts nodes as consecutive rows from row on; SelectedIndex moves with the rows after them.
void InsertRows(TreeViewData* data, int32_t row, const std::vector<PluginObject>& nodes);
// Removes count consecutive rows from first on, raising nothing; a selected node among them loses
// its selection silently; SelectedIndex follows as if the rows had been removed one by one.
void RemoveRows(TreeViewData* data, int32_t first, int32_t count);
// Removes node's row; a selected node is deselected first, with SelectionChanged.
void RemoveFromScreenVector(PluginControl instance, PluginObject node, int32_t row);
// Removes the rows of node's shown descendants, which follow row; selected ones are deselected
// first, each with SelectionChanged.
void DisconnectSubNodesFromScreenVector(PluginControl instance, PluginObject node, int32_t row);

// Puts child under parent at position (-1: after the last child), parentRow being the parent's
// row when the caller knows it (-1 otherwise). Refuses a child that is in a tree, nil, the parent
// itself or one of its ancestors. Answers whether the child was put in.
bool InsertChild(PluginObject parent, int32_t parentRow, PluginObject child, int32_t position);
// Takes child out of parent's children; nothing else.
void TakeOutOfChildren(PluginObject parent, PluginObject child);
// Makes node the root of a detached tree: no parent, Level 0, and below it no owner, no
// selection and levels counted from it. Expansion flags stay.
void DetachSubtree(PluginObject node);
