/*
 * Binds the host's entry points by name through gResolver. LoadFunctionPointers fills the global
 * function slots in one pass and reports whether every required one was found. Each Host wrapper
 * instead resolves its own entry on first call through a function-local LazyService. When the host
 * lacks that entry, the wrapper answers 0, false or nil, or does nothing. gResolver must be set
 * before either path is used.
 */
#include "HostLink.h"

// While this is nil, every lookup yields nil. LoadFunctionPointers then reports failure, and each
// Host wrapper takes its fallback.
PluginResolver gResolver = nullptr;
bool g_RunningOnOS_X = false;
bool gPantherOrNewer = false;
uint32_t g_DoubleClickTime = 0;

PluginLockStringFn LockString = nullptr;
PluginUnlockStringFn UnlockString = nullptr;
PluginUnlockObjectFn UnlockObject = nullptr;
PluginLockObjectFn LockObject = nullptr;
PluginControlBoolFn GetTabPanelVisible = nullptr;
PluginControlBoolFn GetControlIsActive = nullptr;
PluginGraphicsDrawPictureFn GraphicsDrawPicture = nullptr;
PluginGraphicsColorFn ForeColorSetter = nullptr;
PluginGraphicsPixelFn GraphicsPixelSetter = nullptr;
PluginGraphicsBoolFn GraphicsUnderlineSetter = nullptr;
PluginGraphicsBoolFn GraphicsBoldSetter = nullptr;
PluginGraphicsBoolFn GraphicsItalicSetter = nullptr;
PluginGraphicsIntFn GraphicsTextSizeSetter = nullptr;
PluginGraphicsFontFn GraphicsTextFontSetter = nullptr;
PluginDefaultControlFontFn PluginDefaultControlFont = nullptr;
PluginDefaultControlFontSizeFn PluginDefaultControlFontSize = nullptr;
PluginGraphicsDrawStringFn GraphicsDrawString = nullptr;
PluginGraphicsTextAscentFn GraphicsTextAscent = nullptr;
PluginGraphicsStringWidthFn GraphicsStringWidth = nullptr;
PluginGraphicsRectFn GraphicsFillRect = nullptr;
PluginSetGraphicsOriginFn SetGraphicsOrigin = nullptr;
PluginGetGraphicsOriginFn GetGraphicsOrigin = nullptr;
PluginGraphicsBoolFn graphicsUseOldRendererSetter = nullptr;
PluginRefreshControlFn RefreshControl = nullptr;
PluginLoadObjectMethodFn LoadObjectMethod = nullptr;
PluginIsCMMClickFn IsCMMClick = nullptr;

namespace {

template <typename Fn>
Fn Resolve(const char* name)
{
    // The resolver's untyped result is cast to the expected signature. Nothing checks that the
    // name and the type match.
    return gResolver ? reinterpret_cast<Fn>(gResolver(name)) : nullptr;
}

template <typename Fn>
bool Bind(Fn& slot, const char* name)
{
    // The slot is overwritten even when the lookup fails, so a missing service leaves nil rather
    // than an older pointer.
    slot = Resolve<Fn>(name);
    return slot != nullptr;
}

// Stands in for a host without tab panels: the control always counts as shown.
bool dummyGetTabPanelVisible(PluginControl) { return true; }

// A service resolved on its first use and kept (nil when the host lacks it).
template <typename Fn>
struct LazyService {
    // This is the name passed to the resolver, not a display name.
    const char* name;
    Fn function = nullptr;
    // This records which resolver produced function, so installing a different gResolver makes the
    // next Get look the name up again.
    PluginResolver resolvedBy = nullptr;

    Fn Get()
    {
        // On the first call after gResolver is set, resolvedBy is nil and differs from it, so one
        // lookup runs. A miss is cached just like a hit, so the lookup is not repeated. While
        // gResolver is nil, both values are nil, and Get returns nil without any lookup.
        if (resolvedBy != gResolver) {
            function = Resolve<Fn>(name);
            resolvedBy = gResolver;
        }
        return function;
    }
};

} // namespace

bool LoadFunctionPointers()
{
    // The flags are combined with &= rather than &&, so every later slot is still bound after one
    // fails.
    bool complete = true;
    complete &= Bind(LockString, "LockString");
    complete &= Bind(UnlockString, "UnlockString");
    complete &= Bind(UnlockObject, "UnlockObject");
    complete &= Bind(LockObject, "LockObject");
    if (!Bind(GetTabPanelVisible, "GetTabPanelVisible"))
        GetTabPanelVisible = &dummyGetTabPanelVisible;
    // The string, not the variable's name, is what is looked up. Several slots are bound under
    // names that differ from their own.
    complete &= Bind(GetControlIsActive, "controlActiveGetter");
    complete &= Bind(GraphicsDrawPicture, "GraphicsDrawPicture");
    complete &= Bind(ForeColorSetter, "graphicsForeColorSetter");
    complete &= Bind(GraphicsPixelSetter, "graphicsPixelSetter");
    complete &= Bind(GraphicsUnderlineSetter, "graphicsUnderlineSetter");
    complete &= Bind(GraphicsBoldSetter, "graphicsBoldSetter");
    complete &= Bind(GraphicsItalicSetter, "graphicsItalicSetter");
    complete &= Bind(GraphicsTextSizeSetter, "graphicsTextSizeSetter");
    complete &= Bind(GraphicsTextFontSetter, "graphicsTextFontSetter");
    complete &= Bind(PluginDefaultControlFont, "PluginDefaultControlFont");
    complete &= Bind(PluginDefaultControlFontSize, "PluginDefaultControlFontSize");
    complete &= Bind(GraphicsDrawString, "GraphicsDrawString");
    complete &= Bind(GraphicsTextAscent, "GraphicsTextAscent");
    complete &= Bind(GraphicsStringWidth, "GraphicsStringWidth");
    complete &= Bind(GraphicsFillRect, "GraphicsFillRect");
    complete &= Bind(SetGraphicsOrigin, "SetGraphicsOrigin");
    complete &= Bind(GetGraphicsOrigin, "GetGraphicsOrigin");
    complete &= Bind(graphicsUseOldRendererSetter, "graphicsUseOldRendererSetter");
    complete &= Bind(RefreshControl, "RefreshControl");
    complete &= Bind(LoadObjectMethod, "LoadObjectMethod");
    complete &= Bind(IsCMMClick, "IsCMMClick");
    return complete;
}

namespace Host {

double HostVersion()
{
    // The function-local static is built on the first call only. From then on its cached pointer
    // is reused.
    static LazyService<PluginHostVersionFn> service{"HostVersion"};
    auto fn = service.Get();
    // A host without this service reports 0.0, which TreeView_PreLoadEvents treats as too old for
    // drag and drop.
    return fn ? fn() : 0.0;
}

bool RegisterClass(PluginClassDefinition* definition)
{
    static LazyService<PluginRegisterClassFn> service{"PluginRegisterClass"};
    auto fn = service.Get();
    // This is false both when the service is missing and when the host refuses the definition.
    return fn && fn(definition);
}

bool RegisterControl(PluginControlDefinition* definition)
{
    static LazyService<PluginRegisterControlFn> service{"PluginRegisterControl"};
    auto fn = service.Get();
    return fn && fn(definition);
}

PluginObject NewInstance(const char* className)
{
    static LazyService<PluginNewInstanceFn> service{"PluginNewInstance"};
    auto fn = service.Get();
    return fn ? fn(className) : nullptr;
}

PluginFunction GetEventInstance(PluginControl instance, const PluginEventDefinition* event)
{
    static LazyService<PluginGetEventInstanceFn> service{"GetEventInstance"};
    auto fn = service.Get();
    return fn ? fn(instance, event) : nullptr;
}

void* GetClassData(PluginObject object, const PluginClassDefinition* definition)
{
    static LazyService<PluginGetClassDataFn> service{"GetClassData"};
    auto fn = service.Get();
    // A nil object also gives nil, without any call to the host.
    return fn && object ? fn(object, definition) : nullptr;
}

void* GetControlData(PluginControl instance, const PluginControlDefinition* definition)
{
    static LazyService<PluginGetControlDataFn> service{"GetControlData"};
    auto fn = service.Get();
    // A nil instance gives nil, just as a missing service does.
    return fn && instance ? fn(instance, definition) : nullptr;
}

PluginRect GetControlBounds(PluginControl instance)
{
    // The rectangle starts at zero, so a missing service leaves all four sides at 0.
    PluginRect bounds{0, 0, 0, 0};
    static LazyService<PluginGetControlBoundsFn> service{"GetControlBounds"};
    // The host writes the rectangle through the pointer. Its return value, if any, is not checked.
    if (auto fn = service.Get())
        fn(instance, &bounds);
    return bounds;
}

bool GetControlVisible(PluginControl instance)
{
    static LazyService<PluginControlBoolFn> service{"GetControlVisible"};
    auto fn = service.Get();
    return fn && fn(instance);
}

bool GetControlEnabled(PluginControl instance)
{
    static LazyService<PluginControlBoolFn> service{"GetControlEnabled"};
    auto fn = service.Get();
    return fn && fn(instance);
}

PluginObject GetControlGraphics(PluginControl instance)
{
    static LazyService<PluginGetControlGraphicsFn> service{"GetControlGraphics"};
    auto fn = service.Get();
    return fn ? fn(instance) : nullptr;
}

void SetControlFocus(PluginControl instance)
{
    static LazyService<PluginSetControlFocusFn> service{"SetControlFocus"};
    if (auto fn = service.Get())
        fn(instance);
}

bool InRuntime()
{
    static LazyService<PluginInRuntimeFn> service{"InRuntime"};
    auto fn = service.Get();
    return fn && fn();
}

void* GetControlWindow(PluginControl instance)
{
    static LazyService<PluginGetControlWindowFn> service{"getControlWindow"};
    auto fn = service.Get();
    return fn ? fn(instance) : nullptr;
}

void* GetWindowHandle(void* window)
{
    static LazyService<PluginGetWindowHandleFn> service{"GetWindowHandle"};
    auto fn = service.Get();
    return fn ? fn(window) : nullptr;
}

PluginObject NewPicture(int32_t width, int32_t height, int32_t depth)
{
    static LazyService<PluginNewPictureFn> service{"newPicture"};
    auto fn = service.Get();
    return fn ? fn(width, height, depth) : nullptr;
}

PluginObject PictureGraphics(PluginObject picture)
{
    static LazyService<PluginPictureGraphicsFn> service{"pluginPictureGraphicsGetter"};
    auto fn = service.Get();
    return fn && picture ? fn(picture) : nullptr;
}

void SelectGraphics(PluginObject graphics)
{
    static LazyService<PluginSelectGraphicsFn> service{"SelectGraphics"};
    if (auto fn = service.Get())
        fn(graphics);
}

bool LockPictureDescription(PluginObject picture, PluginPictureDescription* description)
{
    static LazyService<PluginLockPictureDescriptionFn> service{"lockPictureDescription"};
    auto fn = service.Get();
    return fn && fn(picture, description);
}

void UnlockPictureDescription(PluginObject picture)
{
    static LazyService<PluginUnlockPictureDescriptionFn> service{"unlockPictureDescription"};
    if (auto fn = service.Get())
        fn(picture);
}

void GraphicsDrawLine(PluginObject graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    static LazyService<PluginGraphicsDrawLineFn> service{"RuntimeGraphicsDrawLine"};
    if (auto fn = service.Get())
        fn(graphics, x1, y1, x2, y2);
}

bool Gestalt(uint32_t selector, int32_t* response)
{
    static LazyService<PluginGestaltFn> service{"Gestalt"};
    auto fn = service.Get();
    // Only a zero status from the host counts as success.
    return fn && fn(selector, response) == 0;
}

uint32_t GetDblTime()
{
    static LazyService<PluginTicksFn> service{"GetDblTime"};
    auto fn = service.Get();
    // This is 0 when the service is missing.
    return fn ? fn() : 0;
}

uint32_t TickCount()
{
    static LazyService<PluginTicksFn> service{"TickCount"};
    auto fn = service.Get();
    // TreeView_MouseDown compares these ticks against g_DoubleClickTime. This is 0 when the
    // service is missing.
    return fn ? fn() : 0;
}

bool GetThemeBrushAsColor(int16_t brush, int16_t depth, bool colorDevice, PluginRGBColor* color)
{
    static LazyService<PluginGetThemeBrushAsColorFn> service{"GetThemeBrushAsColor"};
    auto fn = service.Get();
    // As with Gestalt, only a zero status means color was filled.
    return fn && fn(brush, depth, colorDevice, color) == 0;
}

} // namespace Host
