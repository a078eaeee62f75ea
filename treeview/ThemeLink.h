#pragma once
// The host's theme services (scroll-bar arrows and track, list-box frame, focus ring, theme
// buttons), resolved on first use. A host without one draws nothing and hits nothing.
#include "plugin_abi.h"

namespace Theme {
// 0 when drawn; fills the track rectangle between the arrows.
int32_t DrawScrollBarArrows(const PluginRect& bounds, int32_t enableState, int32_t pressState, bool horizontal,
                            PluginRect* trackBounds);
// True when an arrow is under the point; fills the track rectangle and the arrow's part.
bool HitTestScrollBarArrows(const PluginRect& bounds, int32_t enableState, int32_t pressState, bool horizontal,
                            int32_t x, int32_t y, PluginRect* trackBounds, int32_t* part);
int32_t DrawTrack(const PluginThemeTrack& track);
bool HitTestTrack(const PluginThemeTrack& track, int32_t x, int32_t y, int32_t* part);
bool GetTrackThumbRect(const PluginThemeTrack& track, PluginRect* thumb);
void DrawListBoxFrame(const PluginRect& bounds, int32_t state);
void DrawFocusRect(const PluginRect& bounds, bool draw);
// A theme button in a graphics (its coordinates); nil: the current port in window coordinates.
void DrawButton(PluginObject graphics, const PluginRect& bounds, int32_t kind, int32_t value, int32_t state);
// The bounding box of a theme button as drawn in bounds; false when the host cannot tell.
bool GetButtonShape(const PluginRect& bounds, int32_t kind, int32_t value, int32_t state, PluginRect* shape);
} // namespace Theme
