#pragma once
#include "framework/plugin/HostObject.h"

#include <QString>
#include <utility>

// Holds one reference to a host object for as long as it lives (nil allowed).
class ObjectRef {
public:
    ObjectRef() = default;
    // Takes over a reference the caller already owns (a result of a plug-in call).
    static ObjectRef Adopt(PluginObject object) { return ObjectRef(object); }
    // Adds a reference of its own (a borrowed parameter).
    static ObjectRef Retain(PluginObject object)
    {
        HostLockObject(object);
        return ObjectRef(object);
    }

    ObjectRef(const ObjectRef& other) : m_Object(other.m_Object) { HostLockObject(m_Object); }
    ObjectRef(ObjectRef&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    ObjectRef& operator=(ObjectRef other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    ~ObjectRef() { HostUnlockObject(m_Object); }

    PluginObject Get() const { return m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    bool operator==(const ObjectRef& other) const { return m_Object == other.m_Object; }
    // Gives the reference up to the caller.
    PluginObject Release() { return std::exchange(m_Object, nullptr); }

private:
    explicit ObjectRef(PluginObject object) : m_Object(object) {}
    PluginObject m_Object = nullptr;
};

// Holds one reference to a host string (nil is the empty string).
class StringRef {
public:
    StringRef() = default;
    static StringRef Adopt(PluginString string) { return StringRef(string); }
    static StringRef Retain(PluginString string)
    {
        HostLockString(string);
        return StringRef(string);
    }
    static StringRef FromText(const QString& text) { return StringRef(HostNewString(text)); }

    StringRef(const StringRef& other) : m_String(other.m_String) { HostLockString(m_String); }
    StringRef(StringRef&& other) noexcept : m_String(std::exchange(other.m_String, nullptr)) {}
    StringRef& operator=(StringRef other) noexcept
    {
        std::swap(m_String, other.m_String);
        return *this;
    }
    ~StringRef() { HostUnlockString(m_String); }

    PluginString Get() const { return m_String; }
    QString Text() const { return HostStringText(m_String); }
    explicit operator bool() const { return m_String != nullptr; }
    PluginString Release() { return std::exchange(m_String, nullptr); }

private:
    explicit StringRef(PluginString string) : m_String(string) {}
    PluginString m_String = nullptr;
};
