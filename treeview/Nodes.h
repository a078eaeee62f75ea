#pragma once
// The node model: the TreeViewNode class, the TreeView members that build and read the tree, the
// screen vector (one node per shown row) and the selection.
#include "NodeRecords.h"
#include "TreeViewData.h"

// TreeView members.
void TreeView_AppendNode(PluginControl instance, PluginObject node);
void TreeView_AppendChildNode(PluginControl instance, int32_t parentIndex, PluginObject node);
void TreeView_InsertNode(PluginControl instance, int32_t position, PluginObject node);
void TreeView_InsertChildNode(PluginControl instance, int32_t parentIndex, int32_t position, PluginObject node);
void TreeView_RemoveNode(PluginControl instance, int32_t index);
void TreeView_RemoveAllNodes(PluginControl instance);
void TreeView_Swap(PluginControl instance, int32_t indexA, int32_t indexB);
PluginObject TreeView_RootNodes(PluginControl instance, int32_t index);
int32_t TreeView_GetRootNodeCount(PluginControl instance);
PluginObject TreeView_GetParentNode(PluginControl instance, PluginObject childNode);
PluginObject TreeView_GetNodesOnScreen(PluginControl instance);
PluginObject TreeView_GetSelectedNodes(PluginControl instance);
PluginObject TreeView_SelectedNode(PluginControl instance);
void TreeView_SelectNodeByIndex(PluginControl instance, int32_t value);
void TreeView_AddToSelection(PluginControl instance, int32_t index);
void TreeView_RemoveFromSelection(PluginControl instance, int32_t index);

// The TreeViewNode class.
void TreeViewNode_DefaultConstructor(PluginObject node);
void TreeViewNode_Destructor(PluginObject node);
void TreeViewNode_Constructor(PluginObject node, PluginString text);
void TreeViewNode_Constructor2(PluginObject node, PluginString text, PluginObject image);
void TreeViewNode_Constructor3(PluginObject node, PluginString text, PluginObject image, bool hasExpander);
PluginString TreeViewNode_GetText(PluginObject node);
void TreeViewNode_SetText(PluginObject node, PluginString text);
PluginObject TreeViewNode_GetItemData(PluginObject node);
void TreeViewNode_SetItemData(PluginObject node, PluginObject value);
PluginObject TreeViewNode_GetImage(PluginObject node);
void TreeViewNode_SetImage(PluginObject node, PluginObject image);
bool TreeViewNode_GetHasExpander(PluginObject node);
void TreeViewNode_SetHasExpander(PluginObject node, bool value);
bool TreeViewNode_GetFontBold(PluginObject node);
void TreeViewNode_SetFontBold(PluginObject node, bool value);
bool TreeViewNode_GetFontUnderline(PluginObject node);
void TreeViewNode_SetFontUnderline(PluginObject node, bool value);
bool TreeViewNode_GetFontItalic(PluginObject node);
void TreeViewNode_SetFontItalic(PluginObject node, bool value);
PluginObject TreeViewNode_GetNode(PluginObject node, int32_t index);
int32_t TreeViewNode_GetNodeCount(PluginObject node);
void TreeViewNode_AppendNode(PluginObject node, PluginObject child);
void TreeViewNode_SetExpandedByNode(PluginObject node, bool value, bool refresh);
bool TreeViewNode_GetExpanded(PluginObject node);
int32_t TreeViewNode_GetDepth(PluginObject node);
bool TreeViewNode_GetSelected(PluginObject node);
void TreeViewNode_AddSubItem(PluginObject node, PluginString text);
PluginString TreeViewNode_GetItemText(PluginObject node, int32_t columnIndex);
void TreeViewNode_SetItemText(PluginObject node, int32_t columnIndex, PluginString text);
void TreeViewNode_RemoveNodeByIndex(PluginObject node, int32_t index);
void TreeViewNode_RemoveNodeByNode(PluginObject node, PluginObject child);
void TreeViewNode_Swap(PluginObject node, int32_t indexA, int32_t indexB);
int32_t TreeViewNode_GetIndex(PluginObject node);

// Operations the other parts of the control use. Rows are 0-based; -1 means none.
// The node on row, without a reference of its own (the screen vector holds it); nil outside.
PluginObject TreeView_NodeOnRow(const TreeViewData* data, int32_t row);
// The number of rows (the length of the screen vector).
int32_t TreeView_RowCount(const TreeViewData* data);
void TreeView_CreateRootNode(PluginControl instance);
// Detaches every node of the tree (no parent, no owner, unselected) and drops the hidden root,
// the screen vector and the selection collection (RemoveAllNodes and destruction).
void TreeView_ReleaseTree(PluginControl instance);
void TreeViewNode_SetLevel(PluginObject node, int16_t level);
// The row of node, -1 when it has none (also for the hidden root and a node of another control).
int32_t TreeView_IndexOfNode(PluginControl instance, PluginObject node);
bool TreeView_GetExpanded(PluginControl instance, int32_t row);
void TreeView_SetExpanded(PluginControl instance, int32_t row, bool value);
void TreeView_ToggleExpanded(PluginControl instance, int32_t row);
// Selection: no event and no redraw unless stated.
void TreeView_SelectNode(PluginControl instance, PluginObject node, int32_t row, bool keepOthers);
void TreeView_DeselectNode(PluginControl instance, PluginObject node, int32_t row);
void TreeView_DeselectAllNodes(PluginControl instance);
void TreeView_InternalSelectNodeByIndex(PluginControl instance, int32_t row);
// Adds rows first..last (ascending); when any changed: a redraw request, then SelectionChanged.
void TreeView_SelectNodeRange(PluginControl instance, int32_t first, int32_t last);
// Whether node is the last of parent's children (tree lines).
bool TreeVideNode_IsLasChild(PluginObject parent, PluginObject node);
