/*
 * A scroll bar that draws itself with the theme's arrow and track calls, turns a press into a
 * part, and tracks that part until release. A press on an arrow marks it pressed and calls the
 * step callback. A press on a page part moves the value by the page size and reports it through
 * the value callback. A press on the thumb records where the drag began, and later drags turn
 * pointer distance into a value. The arrow calls are handed m_TrackInfo.bounds, and DragThumb
 * later reads that rectangle as the track.
 */
#include "ScrollBar.h"

#include "HostLink.h"
#include "ThemeLink.h"

#include <algorithm>
#include <cmath>

namespace {
// Only what GetPlatformScrollBarWidth reports; the bar's own bounds come from its owner.
constexpr int32_t kScrollBarWidth = 16;
// An arrow held down repeats its step only after this many ticks.
constexpr uint32_t kRepeatDelayTicks = 10;
// The part of the track the thumb cannot travel besides its own length.
constexpr int32_t kThumbTravelReduction = 40;
constexpr int32_t kTrackKindMediumScrollBar = 0;

// Maps the four arrow parts to the press state the theme draws. Any other part gives 0, which
// IsArrow reads as "not an arrow" and ReleaseArrow as "nothing pressed".
int32_t PressStateOf(int32_t part)
{
    switch (part) {
    case PLUGIN_PART_UP_ARROW:
        return PLUGIN_PRESS_TOP_OUTSIDE_ARROW;
    case PLUGIN_PART_UP_ARROW_INSIDE:
        return PLUGIN_PRESS_TOP_INSIDE_ARROW;
    case PLUGIN_PART_DOWN_ARROW:
        return PLUGIN_PRESS_BOTTOM_OUTSIDE_ARROW;
    case PLUGIN_PART_DOWN_ARROW_INSIDE:
        return PLUGIN_PRESS_BOTTOM_INSIDE_ARROW;
    default:
        return 0;
    }
}

bool IsArrow(int32_t part) { return PressStateOf(part) != 0; }
// Only the up arrows decrease; PressArrow sends every other arrow part to the increase callback.
bool IsDecreaseArrow(int32_t part) { return part == PLUGIN_PART_UP_ARROW || part == PLUGIN_PART_UP_ARROW_INSIDE; }
bool IsPage(int32_t part) { return part == PLUGIN_PART_PAGE_UP || part == PLUGIN_PART_PAGE_DOWN; }
} // namespace

int32_t GetPlatformScrollBarWidth() { return kScrollBarWidth; }

CScrollbar::CScrollbar(const PluginRect& bounds, bool visible, bool horizontal, ValueChangedProc valueChanged,
                       StepProc increase, StepProc decrease, RefreshProc refresh, int32_t value, int32_t maximum)
    : m_IsHorizontal(horizontal), m_Bounds(bounds), m_IsVisible(visible), m_ValueChanged(valueChanged),
      m_Increase(increase), m_Decrease(decrease), m_Refresh(refresh)
{
    m_TrackInfo = PluginThemeTrack{};
    m_TrackInfo.kind = kTrackKindMediumScrollBar;
    m_TrackInfo.min = 0;
    // A maximum of 0 becomes 1 so the track never starts with an empty range. viewSize stays 1
    // until SetMax supplies the page.
    m_TrackInfo.max = maximum == 0 ? 1 : maximum;
    m_TrackInfo.value = value;
    m_TrackInfo.attributes = PLUGIN_TRACK_SHOW_THUMB | (horizontal ? PLUGIN_TRACK_HORIZONTAL : 0);
    // An enableState of 0 is the enabled state; SetEnabled(false) sets it to 1.
    m_TrackInfo.enableState = 0;
    m_TrackInfo.viewSize = 1;
    m_TrackInfo.pressState = 0;
}

void CScrollbar::SetMax(int32_t maximum, int32_t page)
{
    m_PageSize = page;
    m_TrackInfo.max = maximum;
    m_TrackInfo.viewSize = page;
}

void CScrollbar::SetValue(int32_t value)
{
    if (value == m_TrackInfo.value)
        return;
    // The upper bound is max(min, max), so a maximum below the minimum collapses to the minimum
    // and std::clamp never gets lo > hi. For example, with min 0 and max -3, any value becomes 0.
    m_TrackInfo.value = std::clamp(value, m_TrackInfo.min, std::max(m_TrackInfo.min, m_TrackInfo.max));
}

void CScrollbar::Draw()
{
    if (!m_IsVisible)
        return;
    // The track is drawn only when the arrow call returns 0.
    if (Theme::DrawScrollBarArrows(m_Bounds, m_TrackInfo.enableState, m_TrackInfo.pressState, m_IsHorizontal,
                                   &m_TrackInfo.bounds) == 0)
        Theme::DrawTrack(m_TrackInfo);
}

bool CScrollbar::HitTest(int32_t x, int32_t y) const
{
    return x >= m_Bounds.left && x < m_Bounds.right && y >= m_Bounds.top && y < m_Bounds.bottom;
}

int32_t CScrollbar::FindPart(int32_t x, int32_t y)
{
    int32_t part = 0;
    // Arrows are tested first. A hit in the arrow area that is not one of the four arrow parts
    // answers 0 without trying the track.
    if (Theme::HitTestScrollBarArrows(m_Bounds, m_TrackInfo.enableState, m_TrackInfo.pressState, m_IsHorizontal, x, y,
                                      &m_TrackInfo.bounds, &part))
        return IsArrow(part) ? part : 0;
    // Reset so that a value left by the arrow test cannot leak into the track's answer.
    part = 0;
    return Theme::HitTestTrack(m_TrackInfo, x, y, &part) ? part : 0;
}

void CScrollbar::PressArrow(int32_t part)
{
    m_TrackInfo.pressState = PressStateOf(part);
    // The step callbacks return true at the limit; in that case no refresh is asked for.
    const bool atLimit = IsDecreaseArrow(part) ? m_Decrease(UserData) : m_Increase(UserData);
    if (!atLimit)
        m_Refresh(UserData);
}

bool CScrollbar::HandleMouseDown(int32_t x, int32_t y)
{
    // The press time and part are stored for every press, even one the bar does not take;
    // HandleMouseDrag measures its repeat delay from this time.
    m_PressTime = Host::TickCount();
    m_TrackedPart = FindPart(x, y);
    if (IsArrow(m_TrackedPart)) {
        m_IsTracking = true;
        PressArrow(m_TrackedPart);
        return true;
    }
    if (IsPage(m_TrackedPart)) {
        m_IsTracking = true;
        HandleScroll(this, m_TrackedPart);
        return true;
    }
    if (m_TrackedPart == PLUGIN_PART_THUMB) {
        m_IsTracking = true;
        // Only the coordinate along the bar's axis matters for the drag.
        m_DragStartCoordinate = m_IsHorizontal ? x : y;
        m_DragStartValue = m_TrackInfo.value;
        return true;
    }
    return false;
}

void CScrollbar::DragThumb(int32_t x, int32_t y)
{
    PluginRect thumb{0, 0, 0, 0};
    Theme::GetTrackThumbRect(m_TrackInfo, &thumb);
    const PluginRect& track = m_TrackInfo.bounds;
    const int32_t trackLength = m_IsHorizontal ? track.right - track.left : track.bottom - track.top;
    const int32_t thumbLength = m_IsHorizontal ? thumb.right - thumb.left : thumb.bottom - thumb.top;
    // On a short track the travel left after the thumb and the fixed reduction can be 0 or less:
    // one pixel then stands for the whole range, never a division by zero or a reversed drag.
    const int32_t available = std::max(1, trackLength - thumbLength - kThumbTravelReduction);
    const int32_t pointer = m_IsHorizontal ? x : y;
    // Worked in double, so max - min + 1 cannot overflow int32.
    const double range = double(m_TrackInfo.max) - m_TrackInfo.min + 1;
    const double moved = std::trunc(double(pointer - m_DragStartCoordinate) / available * range);
    const double wanted = std::clamp(double(m_DragStartValue) + moved, double(m_TrackInfo.min),
                                     double(std::max(m_TrackInfo.min, m_TrackInfo.max)));
    m_TrackInfo.value = static_cast<int32_t>(wanted);
    m_ValueChanged(UserData, m_TrackInfo.value);
}

void CScrollbar::ReleaseArrow()
{
    if (m_TrackInfo.pressState == 0)
        return;
    m_TrackInfo.pressState = 0;
    m_Refresh(UserData);
}

void CScrollbar::HandleMouseDrag(int32_t x, int32_t y)
{
    // Thumb drags apply at once, with no repeat delay.
    if (m_TrackedPart == PLUGIN_PART_THUMB) {
        DragThumb(x, y);
        return;
    }
    const int32_t part = FindPart(x, y);
    // Other parts act only after kRepeatDelayTicks since the press. From then on, each call
    // repeats whatever part is now under the pointer. Leaving every part releases the pressed
    // arrow.
    if (Host::TickCount() < m_PressTime + kRepeatDelayTicks)
        return;
    if (IsArrow(part))
        PressArrow(part);
    else if (IsPage(part))
        HandleScroll(this, part);
    else
        ReleaseArrow();
}

void CScrollbar::HandleMouseUp()
{
    // Clears tracking; redraws only if an arrow was drawn pressed.
    m_IsTracking = false;
    ReleaseArrow();
}

bool CScrollbar::HandleScroll(CScrollbar* bar, int32_t part)
{
    const int32_t value = bar->m_TrackInfo.value;
    const int32_t minimum = bar->m_TrackInfo.min;
    const int32_t maximum = bar->m_TrackInfo.max;
    switch (part) {
    // Only the outer arrows step here, returning the callback's answer. The inside arrow parts
    // reach default, which reports the unchanged value.
    case PLUGIN_PART_UP_ARROW:
        return bar->m_Decrease(bar->UserData);
    case PLUGIN_PART_DOWN_ARROW:
        return bar->m_Increase(bar->UserData);
    case PLUGIN_PART_PAGE_UP:
        if (value <= minimum)
            return false;
        // Stops at the limit. For example, value 10 with page 30 and min 0 goes to 0. Already at
        // the limit, it returns without calling back.
        bar->SetValue(value - bar->m_PageSize > minimum ? value - bar->m_PageSize : minimum);
        break;
    case PLUGIN_PART_PAGE_DOWN:
        if (value >= maximum)
            return false;
        bar->SetValue(value + bar->m_PageSize < maximum ? value + bar->m_PageSize : maximum);
        break;
    default:
        break;
    }
    // The page parts and default end here and always return false.
    bar->m_ValueChanged(bar->UserData, bar->m_TrackInfo.value);
    return false;
}
