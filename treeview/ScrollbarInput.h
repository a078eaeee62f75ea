#pragma once
// What the input asks of the scroll bar. The bar exists only from the control's first paint on;
// without it every question answers false or 0 and every request does nothing.
#include "TreeViewData.h"

// The bar exists and is shown.
bool Scrollbar_Shown(const TreeViewData* data);
// A press in window coordinates; true when the bar took it (it then tracks it).
bool Scrollbar_TakesPress(TreeViewData* data, int32_t x, int32_t y);
bool Scrollbar_Tracking(const TreeViewData* data);
void Scrollbar_TrackDrag(TreeViewData* data, int32_t x, int32_t y);
void Scrollbar_TrackRelease(TreeViewData* data);
int32_t Scrollbar_Value(const TreeViewData* data);
int32_t Scrollbar_Max(const TreeViewData* data);
int32_t Scrollbar_LineStep(const TreeViewData* data);
// Gives the bar the value (it clamps) and lets the control take it and redraw.
void Scrollbar_ScrollTo(PluginControl instance, TreeViewData* data, int32_t value);
