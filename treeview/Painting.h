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
// Draws the whole control into a graphics (control coordinates; theme parts in window coordinates).
void TreeView_Draw(PluginControl instance, TreeViewData* data, PluginObject graphics, bool flag);
// Paints one row at y (relative to the rows area's top) and advances y by NodeHeight.
void TreeView_PaintNode(PluginControl instance, TreeViewData* data, PluginObject graphics, int32_t row,
                        PluginObject node, int32_t& y);

// Layout: the header band, the rows area (RowsTop, VisibleWidth, VisibleHeight), the scroll range
// and the row buffer, from the control's bounds.
void TreeView_Resize(PluginControl instance);
// Recomputes the scroll range; true when the rows overflow the rows area.
bool TreeView_RecalculateScrollbar(PluginControl instance);
void TreeView_SetScrollbarMax(PluginControl instance, int32_t max, int32_t visibleHeight);
void TreeView_ResizeOffScreenBuffer(PluginControl instance);
// Lets go of the one-row picture, its graphics and drawing port.
void TreeView_ReleaseRowBuffer(GraphicsContext& buffer);
void TreeView_CalculateSelectionColor(PluginControl instance);
// The scroll bar's rectangle in window coordinates for the control's bounds.
PluginRect TreeView_ScrollbarBounds(const TreeViewData* data, const PluginRect& bounds);
// Draws (true) or erases (false) the focus ring on the control.
void DrawFocus(PluginControl instance, bool draw);
