#pragma once
// One reference to a host object (nil allowed), dropped when the holder goes: the input keeps the
// node of a row alive this way while the events it raises may change the tree.
#include "HostLink.h"

#include <utility>

class HeldObject {
public:
    HeldObject() = default;
    // Takes over a reference the caller owns (a result such as IArray_GetAt's).
    static HeldObject Adopt(PluginObject object) { return HeldObject(object); }
    // Adds a reference of its own.
    static HeldObject Retain(PluginObject object)
    {
        LockObject(object);
        return HeldObject(object);
    }

    HeldObject(HeldObject&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    HeldObject& operator=(HeldObject&& other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;
    ~HeldObject() { UnlockObject(m_Object); }

    PluginObject Get() const { return m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    // Gives the reference up to the caller.
    PluginObject Release() { return std::exchange(m_Object, nullptr); }

private:
    explicit HeldObject(PluginObject object) : m_Object(object) {}
    PluginObject m_Object = nullptr;
};
