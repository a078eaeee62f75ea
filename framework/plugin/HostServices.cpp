/*
 * Implements the C services that plug-ins resolve by name, and InstallCore enters each one into
 * the runtime's service table under that name. Most services run their work inside
 * PluginBoundary::Guarded. An exception there is captured for the host side, and the plug-in gets
 * 0, false or nullptr instead. Control services go from the PluginControl handle through
 * HostControl::From to its ControlView, and a null at either step gives the same fallback.
 * Services that create objects release them from their holder, so the reference passes to the
 * plug-in.
 */
#include "framework/plugin/HostServices.h"

#include "framework/plugin/ControlView.h"
#include "framework/plugin/HostControl.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginBoundary.h"

#include <cstring>

// The C services of the boundary. Each catches every exception (nothing may unwind into the
// plug-in) and answers 0, false or nil when it cannot serve the call.
namespace {

using PluginBoundary::Guarded;

// Dereferences HostRuntime::Current() without a check, so every service built on it needs a
// current runtime whenever the plug-in calls it.
HostRuntime& Runtime() { return *HostRuntime::Current(); }

// Answers null when the handle maps to no HostControl or that control has no view; every control
// service below treats null as nothing to do.
ControlView* ViewOf(PluginControl control)
{
    HostControl* host = HostControl::From(control);
    return host ? host->View() : nullptr;
}

// -- objects and strings

void LockString(PluginString s) { HostLockString(s); }
void UnlockString(PluginString s) { HostUnlockString(s); }
void LockObject(PluginObject o) { HostLockObject(o); }
void UnlockObject(PluginObject o) { HostUnlockObject(o); }

// Walks up the super chain from the object's class, so the definition of a base plug-in class also
// matches a subclass instance. The answer is the object's data plus that definition's dataOffset,
// or nullptr if nothing in the chain matches.
void* GetClassData(PluginObject object, const PluginClassDefinition* definition)
{
    if (!object || !definition)
        return nullptr;
    for (const HostClass* cls = &object->Class(); cls; cls = cls->super)
        if (cls->pluginClass == definition)
            return object->Data() + definition->dataOffset;
    return nullptr;
}

void* GetControlData(PluginControl control, const PluginControlDefinition* definition)
{
    HostControl* host = HostControl::From(control);
    // Matches only the control's own definition, by address, with no walk through base classes.
    return host && definition && &host->Definition() == definition ? host->InstanceData() : nullptr;
}

PluginObject NewInstance(const char* className)
{
    // Release passes the new instance's reference out to the plug-in caller; a null name or a
    // thrown exception answers nullptr.
    return Guarded(PluginObject(nullptr),
                   [&] { return className ? Runtime().NewInstance(QString::fromUtf8(className)).Release() : nullptr; });
}

PluginFunction LoadObjectMethod(PluginObject object, const char* declaration)
{
    return Guarded(PluginFunction(nullptr), [&]() -> PluginFunction {
        return object && declaration ? object->Class().FindMethod(declaration) : nullptr;
    });
}

// -- registration and host facts

void RegisterPluginVersion(int32_t) {}

bool RegisterClass(PluginClassDefinition* definition)
{
    // A failed registration and an exception both reach the plug-in as false; the exception itself
    // is captured for the host.
    return Guarded(false, [&] { return Runtime().RegisterClass(definition); });
}

bool RegisterControl(PluginControlDefinition* definition)
{
    return Guarded(false, [&] { return Runtime().RegisterControl(definition); });
}

double HostVersion() { return Runtime().HostVersion(); }
// Answers true unconditionally.
bool InRuntime() { return true; }

PluginFunction GetEventInstance(PluginControl control, const PluginEventDefinition* event)
{
    return Guarded(PluginFunction(nullptr), [&]() -> PluginFunction {
        HostControl* host = HostControl::From(control);
        if (!host || !event)
            return nullptr;
        const PluginControlDefinition& def = host->Definition();
        // Accepts only a pointer into this control definition's own events array, so an event of
        // another control answers nullptr.
        if (!def.events || event < def.events || event >= def.events + def.eventCount || !event->declaration)
            return nullptr;
        const char* open = std::strchr(event->declaration, '(');
        // The handler name is the declaration up to the first '(', trimmed; e.g. "
        // NodeExpanded(node as TreeViewNode)" gives "NodeExpanded", and a declaration without '('
        // is used whole.
        const size_t length = open ? static_cast<size_t>(open - event->declaration) : std::strlen(event->declaration);
        return host->EventHandler(QString::fromUtf8(event->declaration, static_cast<qsizetype>(length)).trimmed());
    });
}

// -- controls

void GetControlBounds(PluginControl control, PluginRect* bounds)
{
    // The rectangle is zeroed before the guarded part, so a missing view or an exception still
    // leaves the caller a defined all-zero rect.
    if (!bounds)
        return;
    *bounds = PluginRect{0, 0, 0, 0};
    PluginBoundary::Guarded([&] {
        if (ControlView* view = ViewOf(control))
            *bounds = view->WindowBounds();
    });
}

// Each instantiation wraps one boolean ControlView query, and InstallCore uses them for the
// visible, enabled, window-active and panel-shown services; the answer is false without a view.
template <bool (ControlView::*Query)() const>
bool ViewFact(PluginControl control)
{
    return Guarded(false, [&] {
        ControlView* view = ViewOf(control);
        return view && (view->*Query)();
    });
}

PluginObject GetControlGraphics(PluginControl control)
{
    return Guarded(PluginObject(nullptr), [&]() -> PluginObject {
        ControlView* view = ViewOf(control);
        // The new graphics object's reference is released to the plug-in.
        return view ? view->NewGraphics().Release() : nullptr;
    });
}

void SetControlFocus(PluginControl control)
{
    PluginBoundary::Guarded([&] {
        if (ControlView* view = ViewOf(control))
            view->TakeFocus();
    });
}

void RefreshControl(PluginControl control)
{
    PluginBoundary::Guarded([&] {
        if (ControlView* view = ViewOf(control))
            view->RequestRedraw();
    });
}

void* GetControlWindow(PluginControl control)
{
    return Guarded(static_cast<void*>(nullptr), [&]() -> void* {
        ControlView* view = ViewOf(control);
        return view ? view->WindowHandle() : nullptr;
    });
}

// Answers its argument unchanged.
void* GetWindowHandle(void* window) { return window; }

bool IsCMMClick() { return Runtime().IsContextualClick(); }

// -- system facts

constexpr uint32_t kSystemVersionSelector = ('s' << 24) | ('y' << 16) | ('s' << 8) | 'v';
constexpr int32_t kUnknownSelector = -5551;

// Serves only kSystemVersionSelector, the characters s, y, s, v packed high byte first; any other
// selector or a null response answers kUnknownSelector and leaves *response untouched.
int32_t Gestalt(uint32_t selector, int32_t* response)
{
    if (selector != kSystemVersionSelector || !response)
        return kUnknownSelector;
    *response = Runtime().SystemVersion();
    return 0;
}

uint32_t GetDblTime()
{
    // Both timing services answer 0 when the runtime throws.
    return Guarded(uint32_t(0), [] { return Runtime().DoubleClickTicks(); });
}

uint32_t TickCount()
{
    return Guarded(uint32_t(0), [] { return Runtime().TickCount(); });
}

template <typename F>
PluginFunction Entry(F* function)
{
    // Erases the signature to PluginFunction for the table; a plug-in must cast a resolved service
    // back to its real signature before calling it.
    return reinterpret_cast<PluginFunction>(function);
}

} // namespace

namespace HostServices {

void InstallCore(HostRuntime& runtime)
{
    // The four state queries share the ViewFact template and differ only in the ControlView member
    // they call.
    const std::pair<const char*, PluginFunction> services[] = {
        {"LockString", Entry(&LockString)},
        {"UnlockString", Entry(&UnlockString)},
        {"LockObject", Entry(&LockObject)},
        {"UnlockObject", Entry(&UnlockObject)},
        {"GetClassData", Entry(&GetClassData)},
        {"GetControlData", Entry(&GetControlData)},
        {"PluginNewInstance", Entry(&NewInstance)},
        {"LoadObjectMethod", Entry(&LoadObjectMethod)},
        {"RegisterPluginVersion", Entry(&RegisterPluginVersion)},
        {"PluginRegisterClass", Entry(&RegisterClass)},
        {"PluginRegisterControl", Entry(&RegisterControl)},
        {"HostVersion", Entry(&HostVersion)},
        {"InRuntime", Entry(&InRuntime)},
        {"GetEventInstance", Entry(&GetEventInstance)},
        {"GetControlBounds", Entry(&GetControlBounds)},
        {"GetControlVisible", Entry(&ViewFact<&ControlView::IsVisible>)},
        {"GetControlEnabled", Entry(&ViewFact<&ControlView::IsEnabled>)},
        {"controlActiveGetter", Entry(&ViewFact<&ControlView::IsWindowActive>)},
        {"GetTabPanelVisible", Entry(&ViewFact<&ControlView::IsShownOnPanel>)},
        {"GetControlGraphics", Entry(&GetControlGraphics)},
        {"SetControlFocus", Entry(&SetControlFocus)},
        {"RefreshControl", Entry(&RefreshControl)},
        {"getControlWindow", Entry(&GetControlWindow)},
        {"GetWindowHandle", Entry(&GetWindowHandle)},
        {"IsCMMClick", Entry(&IsCMMClick)},
        {"Gestalt", Entry(&Gestalt)},
        {"GetDblTime", Entry(&GetDblTime)},
        {"TickCount", Entry(&TickCount)},
    };
    for (const auto& [name, function] : services)
        runtime.SetService(name, function);
}

} // namespace HostServices
