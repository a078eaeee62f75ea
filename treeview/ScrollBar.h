#pragma once
// The vertical scroll bar of the control: drawn with the host's theme arrows and track and driven by
// the mouse calls its owner forwards (press, drag, release). It keeps its own range and value and
// reports to its owner through four callbacks, each given the owner's user value. The control holds
// one reference from its first paint to its close.
#include "RefObject.h"
#include "plugin_abi.h"

#include <cstdint>

// The scroll-bar width the control reserves.
int32_t GetPlatformScrollBarWidth();

class CScrollbar : public CRefObject {
public:
    // The value changed by a page step or a thumb drag.
    using ValueChangedProc = void (*)(intptr_t user, int32_t value);
    // One line step; true when nothing moved (the value was at its limit).
    using StepProc = bool (*)(intptr_t user);
    // The bar's look changed (an arrow drawn pressed or released).
    using RefreshProc = void (*)(intptr_t user);

    // Bounds in window coordinates, arrows included. A maximum of 0 is taken as 1; the minimum is 0.
    CScrollbar(const PluginRect& bounds, bool visible, bool horizontal, ValueChangedProc valueChanged,
               StepProc increase, StepProc decrease, RefreshProc refresh, int32_t value, int32_t maximum);

    int32_t GetMin() const { return m_TrackInfo.min; }
    int32_t GetMax() const { return m_TrackInfo.max; }
    int32_t GetValue() const { return m_TrackInfo.value; }
    // The page is one step in the track and the thumb's view size; the value is not clamped here.
    void SetMax(int32_t maximum, int32_t page);
    // Clamped to the range; no callback.
    void SetValue(int32_t value);
    void SetBounds(const PluginRect& bounds) { m_Bounds = bounds; }
    const PluginRect& Bounds() const { return m_Bounds; }
    void SetVisible(bool visible) { m_IsVisible = visible; }
    bool IsVisible() const { return m_IsVisible; }
    void SetEnabled(bool enabled) { m_TrackInfo.enableState = enabled ? 0 : 1; }
    bool IsTracking() const { return m_IsTracking; }
    int32_t PressState() const { return m_TrackInfo.pressState; }
    int32_t PageSize() const { return m_PageSize; }

    intptr_t UserData = 0; // handed back to every callback (the control instance)
    int32_t LineStep = 1;  // for the owner's arrow steps; the bar itself never reads it

    // Draws into the current port (nothing while hidden).
    void Draw();
    // Whether the point (window coordinates) lies on the bar.
    bool HitTest(int32_t x, int32_t y) const;
    // The part under a point: PLUGIN_PART_* or 0.
    int32_t FindPart(int32_t x, int32_t y);
    // A press; true when the bar took it.
    bool HandleMouseDown(int32_t x, int32_t y);
    // The pointer moved, or the owner repeated its drag call, while a press is tracked.
    void HandleMouseDrag(int32_t x, int32_t y);
    void HandleMouseUp();
    // Applies one part: arrows step, track parts page.
    static bool HandleScroll(CScrollbar* bar, int32_t part);

private:
    void PressArrow(int32_t part);
    void DragThumb(int32_t x, int32_t y);
    void ReleaseArrow();

    PluginThemeTrack m_TrackInfo;
    int32_t m_TrackedPart = 0;
    uint32_t m_PressTime = 0;
    bool m_IsHorizontal;
    int32_t m_DragStartCoordinate = 0;
    int32_t m_DragStartValue = 0;
    PluginRect m_Bounds;
    bool m_IsTracking = false;
    bool m_IsVisible;
    int32_t m_PageSize = 30;
    ValueChangedProc m_ValueChanged;
    StepProc m_Increase;
    StepProc m_Decrease;
    RefreshProc m_Refresh;
};
