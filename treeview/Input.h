#pragma once
// Mouse, keyboard, wheel, focus, drag and drop, and the TreeViewCheckboxNode class.
#include "TreeViewData.h"

// Behaviour callbacks (x and y in window coordinates).
bool TreeView_MouseDown(PluginControl instance, int32_t x, int32_t y, int32_t modifiers);
void TreeView_MouseDrag(PluginControl instance, int32_t x, int32_t y);
void TreeView_MouseUp(PluginControl instance, int32_t x, int32_t y);
bool TreeView_KeyDown(PluginControl instance, int32_t charCode, int32_t keyCode, int32_t modifiers);
bool TreeView_MouseWheel(PluginControl instance, int32_t x, int32_t y, int32_t delta);
void TreeView_GotFocus(PluginControl instance);
void TreeView_LostFocus(PluginControl instance);

// Handlers of the host's control events.
void TreeView_MouseMoved(PluginControl instance, int32_t x, int32_t y);
void TreeView_MouseExit(PluginControl instance);
bool TreeView_DragOver(PluginControl instance, int32_t x, int32_t y, PluginObject dragItem);
void TreeView_DragExit(PluginControl instance, PluginObject dragItem);
void TreeView_DropObject(PluginControl instance, PluginObject dragItem);

// Method NodeFromPoint (control coordinates): the node with a reference for the caller, or nil.
PluginObject TreeView_NodeFromPoint(PluginControl instance, int32_t x, int32_t y, int32_t* nodeIndex, int32_t* part);

// Drops the references the control holds on its drop targets (when the control goes).
void TreeView_ReleaseDropTargets(TreeViewData* data);

// The TreeViewCheckboxNode class.
void TreeViewCheckboxNode_DefaultConstructor(PluginObject node);
void TreeViewCheckboxNode_Constructor(PluginObject node, PluginString text, PluginObject image, bool hasExpander,
                                      bool checked);
int32_t TreeViewCheckboxNode_GetState(PluginObject node);
void TreeViewCheckboxNode_SetState(PluginObject node, int32_t value);
bool TreeViewCheckboxNode_GetChecked(PluginObject node);
void TreeViewCheckboxNode_SetChecked(PluginObject node, bool value);
