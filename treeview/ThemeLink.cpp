/*
 * Forwards each Theme call to a host service looked up by name through gResolver. Each wrapper
 * keeps its own cached function pointer and repeats the lookup only when gResolver differs from
 * the resolver that filled the cache. When a service is missing, draw calls do nothing or return
 * -1, and queries return false.
 */
#include "ThemeLink.h"

#include "HostLink.h"

namespace {

// A service resolved on its first use and again whenever the library is started by another resolver.
template <typename Fn>
Fn Service(const char* name, Fn& cache, PluginResolver& resolvedBy)
{
    // resolvedBy starts null, so the first lookup runs once a resolver is set. A null gResolver
    // stores a null cache, and the wrapper then acts as if the service were absent.
    if (resolvedBy != gResolver) {
        cache = gResolver ? reinterpret_cast<Fn>(gResolver(name)) : nullptr;
        resolvedBy = gResolver;
    }
    return cache;
}

// The statics are declared inside each calling function, so every wrapper has its own cache and
// resolver pair. The macro also declares fn in the caller's scope for the call that follows.
#define THEME_SERVICE(type, name)                                                                                      \
    static type cache = nullptr;                                                                                       \
    static PluginResolver resolvedBy = nullptr;                                                                        \
    type fn = Service<type>(name, cache, resolvedBy)

} // namespace

namespace Theme {

int32_t DrawScrollBarArrows(const PluginRect& bounds, int32_t enableState, int32_t pressState, bool horizontal,
                            PluginRect* trackBounds)
{
    THEME_SERVICE(PluginDrawThemeScrollBarArrowsFn, "DrawThemeScrollBarArrows");
    // -1 tells the caller that no service drew anything.
    return fn ? fn(&bounds, enableState, pressState, horizontal, trackBounds) : -1;
}

bool HitTestScrollBarArrows(const PluginRect& bounds, int32_t enableState, int32_t pressState, bool horizontal,
                            int32_t x, int32_t y, PluginRect* trackBounds, int32_t* part)
{
    THEME_SERVICE(PluginHitTestThemeScrollBarArrowsFn, "HitTestThemeScrollBarArrows");
    // Without the service the result is false and trackBounds and part are left unwritten.
    return fn && fn(&bounds, enableState, pressState, horizontal, x, y, trackBounds, part);
}

int32_t DrawTrack(const PluginThemeTrack& track)
{
    THEME_SERVICE(PluginDrawThemeTrackFn, "DrawThemeTrack");
    return fn ? fn(&track) : -1;
}

bool HitTestTrack(const PluginThemeTrack& track, int32_t x, int32_t y, int32_t* part)
{
    THEME_SERVICE(PluginHitTestThemeTrackFn, "HitTestThemeTrack");
    return fn && fn(&track, x, y, part);
}

bool GetTrackThumbRect(const PluginThemeTrack& track, PluginRect* thumb)
{
    THEME_SERVICE(PluginGetThemeTrackThumbRectFn, "GetThemeTrackThumbRect");
    return fn && fn(&track, thumb);
}

void DrawListBoxFrame(const PluginRect& bounds, int32_t state)
{
    THEME_SERVICE(PluginDrawThemeFrameFn, "DrawThemeListBoxFrame");
    if (fn)
        fn(&bounds, state);
}

void DrawFocusRect(const PluginRect& bounds, bool draw)
{
    THEME_SERVICE(PluginDrawThemeFocusRectFn, "DrawThemeFocusRect");
    if (fn)
        fn(&bounds, draw);
}

void DrawButton(PluginObject graphics, const PluginRect& bounds, int32_t kind, int32_t value, int32_t state)
{
    THEME_SERVICE(PluginDrawThemeButtonFn, "DrawThemeButton");
    if (fn)
        fn(graphics, &bounds, kind, value, state);
}

bool GetButtonShape(const PluginRect& bounds, int32_t kind, int32_t value, int32_t state, PluginRect* shape)
{
    THEME_SERVICE(PluginGetThemeButtonShapeFn, "GetThemeButtonShape");
    return fn && fn(&bounds, kind, value, state, shape);
}

} // namespace Theme
