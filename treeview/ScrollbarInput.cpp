// The scroll bar as the input uses it. Placeholders until the scroll bar lands: the control then
// behaves as one without a scroll bar.
#include "ScrollbarInput.h"

// ---- Placeholders of the scroll bar -------------------------------------------------------------

bool Scrollbar_Shown(const TreeViewData*) { return false; }
bool Scrollbar_TakesPress(TreeViewData*, int32_t, int32_t) { return false; }
bool Scrollbar_Tracking(const TreeViewData*) { return false; }
void Scrollbar_TrackDrag(TreeViewData*, int32_t, int32_t) {}
void Scrollbar_TrackRelease(TreeViewData*) {}
int32_t Scrollbar_Value(const TreeViewData*) { return 0; }
int32_t Scrollbar_Max(const TreeViewData*) { return 0; }
int32_t Scrollbar_LineStep(const TreeViewData*) { return 0; }
void Scrollbar_ScrollTo(PluginControl, TreeViewData*, int32_t) {}
