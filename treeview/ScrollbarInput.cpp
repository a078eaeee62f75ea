/*
 * Thin forwarders from the control's input code to data->Scrollbar. Each checks that the bar
 * exists before asking or acting.
 */
#include "ScrollbarInput.h"

#include "Painting.h"
#include "ScrollBar.h"

bool Scrollbar_Shown(const TreeViewData* data) { return data->Scrollbar && data->Scrollbar->IsVisible(); }

bool Scrollbar_TakesPress(TreeViewData* data, int32_t x, int32_t y)
{
    return data->Scrollbar && data->Scrollbar->HandleMouseDown(x, y);
}

bool Scrollbar_Tracking(const TreeViewData* data) { return data->Scrollbar && data->Scrollbar->IsTracking(); }

void Scrollbar_TrackDrag(TreeViewData* data, int32_t x, int32_t y)
{
    if (data->Scrollbar)
        data->Scrollbar->HandleMouseDrag(x, y);
}

void Scrollbar_TrackRelease(TreeViewData* data)
{
    if (data->Scrollbar)
        data->Scrollbar->HandleMouseUp();
}

int32_t Scrollbar_Value(const TreeViewData* data) { return data->Scrollbar ? data->Scrollbar->GetValue() : 0; }

int32_t Scrollbar_Max(const TreeViewData* data) { return data->Scrollbar ? data->Scrollbar->GetMax() : 0; }

int32_t Scrollbar_LineStep(const TreeViewData* data) { return data->Scrollbar ? data->Scrollbar->LineStep : 0; }

void Scrollbar_ScrollTo(PluginControl instance, TreeViewData* data, int32_t value)
{
    if (!data->Scrollbar)
        return;
    data->Scrollbar->SetValue(value);
    // Read back after the bar clamps, so the control scrolls to the clamped value: asking 500 with
    // max 120 gives 120. No value callback runs; FlickerFreeUpdate redraws.
    data->VerticalScroll = data->Scrollbar->GetValue();
    FlickerFreeUpdate(instance, data, false);
}
