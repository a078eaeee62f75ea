/*
 * Implements one plug-in control instance. The constructor, open and close behaviour slots run
 * through Call, which counts nested calls and holds a reference for each one. A Close that arrives
 * during a call only sets m_ClosePending, and LeaveCall performs it when the outermost call
 * returns. Owner handlers are kept in a map by event name, and the control's own handlers are
 * found by scanning its definition.
 */
#include "framework/plugin/HostControl.h"

#include <cstring>

HostControl::HostControl(const HostClass& cls) : HostObject(cls) {}

HostControl* HostControl::Create(const HostClass& cls)
{
    auto* control = new HostControl(cls);
    // Call locks the control for the constructor and unlocks it afterwards, so the caller still
    // ends with exactly one reference.
    control->Call(control->Behaviour().constructorFunction);
    return control;
}

HostControl* HostControl::From(PluginObject object)
{
    return object && object->Class().pluginControl ? static_cast<HostControl*>(object) : nullptr;
}

const PluginControlBehaviour& HostControl::Behaviour() const
{
    static const PluginControlBehaviour none{};
    return Definition().behaviour ? *Definition().behaviour : none;
}

void* HostControl::InstanceData() { return Data() ? Data() + Definition().dataOffset : nullptr; }

void HostControl::SetEventHandler(const QString& eventName, PluginFunction handler)
{
    if (handler)
        m_Handlers[eventName] = handler;
    else
        m_Handlers.erase(eventName);
}

PluginFunction HostControl::EventHandler(const QString& eventName) const
{
    auto it = m_Handlers.find(eventName);
    return it == m_Handlers.end() ? nullptr : it->second;
}

PluginFunction HostControl::EventInstance(const char* name) const
{
    const PluginControlDefinition& def = Definition();
    for (int32_t i = 0; i < def.eventInstanceCount && def.eventInstances; ++i)
        if (def.eventInstances[i].name && std::strcmp(def.eventInstances[i].name, name) == 0)
            return def.eventInstances[i].handler;
    return nullptr;
}

void HostControl::Open()
{
    if (m_Open)
        return;
    // This is set before the open slot runs, so a Close made from inside that slot is deferred
    // until the open call returns.
    m_Open = true;
    m_ClosePending = false;
    Call(Behaviour().openFunction);
}

void HostControl::Close()
{
    if (!m_Open)
        return;
    if (m_CallDepth > 0) {
        m_ClosePending = true;
        return;
    }
    m_Open = false;
    Call(Behaviour().closeFunction);
}

void HostControl::LeaveCall() noexcept
{
    // m_ClosePending is cleared first because Close enters Run again, and that nested LeaveCall
    // must not repeat the close. Unlock comes last because it may delete the control.
    if (--m_CallDepth == 0 && m_ClosePending) {
        m_ClosePending = false;
        PluginBoundary::Guarded([&] { Close(); });
    }
    Unlock();
}

void HostControl::Dispose()
{
    // Disposal runs with no call in progress: every call holds a reference.
    PluginBoundary::Guarded([&] {
        // The Call inside Close locks and unlocks the object again. The disposing flag in
        // HostObject::Unlock stops that from deleting it a second time.
        Close();
        if (auto destroy = Behaviour().destructorFunction)
            destroy(this);
    });
}
