#pragma once
// Raising the control's events through the instance's handler cache (TreeViewData::EventHandlers,
// filled when the control opens). An event the owner does not implement is skipped; a Boolean
// event without a handler answers false. Node and drag-item arguments are held for the call.
#include "TreeViewData.h"

bool Implements(const TreeViewData* data, TreeViewEvent event);

// Events without arguments: MouseExit, SelectionChanged, GotFocus, LostFocus.
void RaiseEvent(PluginControl instance, TreeViewData* data, TreeViewEvent event);
// Events of a node on a row: BeforeNodeCollapsing, BeforeNodeExpanding, NodeCollapsed,
// NodeExpanded, NodeMouseDown, NodeDoubleClick, AfterMouseDown, NodeAction.
void RaiseNodeEvent(PluginControl instance, TreeViewData* data, TreeViewEvent event, PluginObject node, int32_t row);
// Events of a point: MouseMove, MouseUp, MouseDrag.
void RaisePointEvent(PluginControl instance, TreeViewData* data, TreeViewEvent event, int32_t x, int32_t y);
bool RaiseMouseDown(PluginControl instance, TreeViewData* data, int32_t x, int32_t y, bool isRightButton);
bool RaiseKeyDown(PluginControl instance, TreeViewData* data, int32_t charCode, int32_t keyCode, int32_t modifiers);
void RaiseHeaderClick(PluginControl instance, TreeViewData* data, int32_t headerIndex);
void RaiseBeginDragNode(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, PluginObject drag);
bool RaiseDragOver(PluginControl instance, TreeViewData* data, int32_t x, int32_t y, int32_t part, PluginObject drag);
void RaiseDragOverNode(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, PluginObject drag);
void RaiseDropObject(PluginControl instance, TreeViewData* data, PluginObject dropOn, PluginObject drag);
void RaiseDragExit(PluginControl instance, TreeViewData* data, PluginObject drag);
