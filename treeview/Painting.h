#pragma once
// Layout, scrolling and painting of the control, and every path by which it asks to be redrawn.
#include "TreeViewData.h"

// Behaviour callbacks.
void TreeView_Paint(PluginControl instance);
void TreeView_OffScreenPaint(PluginControl instance, PluginObject graphics);
void TreeView_StateChanged(PluginControl instance, uint32_t flags);

// Properties and methods.
int32_t TreeView_GetNodeHeight(PluginControl instance);
void TreeView_SetNodeHeight(PluginControl instance, int32_t value);
void TreeView_SetFontName(PluginControl instance, PluginString name);
void TreeView_SetFontSize(PluginControl instance, int32_t size);
void TreeView_SetSelectionColor(PluginControl instance, PluginColor color);
void TreeView_SetHasSelectionColor(PluginControl instance, bool value);
void TreeView_SetInactiveSelectionColor(PluginControl instance, PluginColor color);
void TreeView_SetHasInactiveSelectionColor(PluginControl instance, bool value);
void TreeView_SetLockDrawing(PluginControl instance, bool value);
int32_t TreeView_GetVScrollValue(PluginControl instance);
void TreeView_SetVScrollValue(PluginControl instance, int32_t value);
int32_t TreeView_GetVScrollMax(PluginControl instance);
int32_t TreeView_GetHScrollValue(PluginControl instance);
void TreeView_SetHScrollValue(PluginControl instance, int32_t value);
int32_t TreeView_GetMeasures(PluginControl instance, int32_t part);
void TreeView_ScrollNodeToView(PluginControl instance, int32_t index);
void TreeView_Refresh(PluginControl instance);

// Redraw requests: dropped while LockDrawing; the overload first sets LayoutDirty to relayout.
void TreeView_RequestUpdate(PluginControl instance);
void TreeView_RequestUpdate(PluginControl instance, bool relayout);
void FlickerFreeUpdate(PluginControl instance, TreeViewData* data, bool flag);
void TreeView_Resize(PluginControl instance);
void TreeView_CalculateSelectionColor(PluginControl instance);
void DrawFocus(PluginControl instance, bool draw);
