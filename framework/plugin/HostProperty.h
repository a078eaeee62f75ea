#pragma once
#include "framework/plugin/HostObject.h"

#include <cstring>
#include <type_traits>

// A property of a plug-in class or control as the application reaches it: through the field of the
// owner's record when the plug-in registered field access, else through its getter and setter.
// Values travel as in plugin_abi.h: bool, int32_t, PluginColor, PluginString, PluginObject.
class HostProperty {
public:
    HostProperty() = default;
    HostProperty(const PluginPropertyDefinition* definition, intptr_t recordOffset)
        : m_Definition(definition), m_RecordOffset(recordOffset)
    {}

    explicit operator bool() const { return m_Definition != nullptr; }
    const PluginPropertyDefinition& Definition() const { return *m_Definition; }
    bool IsReadOnly() const { return !m_Definition->setter; }

    // A string or object result carries one reference for the caller.
    template <typename T>
    T Get(PluginObject owner) const
    {
        if (!owner)
            return T{};
        if (m_Definition->getter == PLUGIN_FIELD_ACCESS) {
            T value{};
            std::memcpy(&value, FieldAddress(owner), sizeof(T));
            Retain(value);
            return value;
        }
        if (!m_Definition->getter)
            return T{};
        return reinterpret_cast<T (*)(PluginObject)>(m_Definition->getter)(owner);
    }

    // The value is borrowed; a field of string or object type keeps its own reference.
    template <typename T>
    void Set(PluginObject owner, T value) const
    {
        if (!owner)
            return;
        if (m_Definition->setter == PLUGIN_FIELD_ACCESS) {
            T old{};
            void* field = FieldAddress(owner);
            std::memcpy(&old, field, sizeof(T));
            Retain(value);
            std::memcpy(field, &value, sizeof(T));
            Release(old);
            return;
        }
        if (m_Definition->setter)
            reinterpret_cast<void (*)(PluginObject, T)>(m_Definition->setter)(owner, value);
    }

private:
    void* FieldAddress(PluginObject owner) const { return owner->Data() + m_RecordOffset + m_Definition->field; }
    template <typename T>
    static void Retain(T value)
    {
        if constexpr (std::is_same_v<T, PluginString>)
            HostLockString(value);
        else if constexpr (std::is_same_v<T, PluginObject>)
            HostLockObject(value);
    }
    template <typename T>
    static void Release(T value)
    {
        if constexpr (std::is_same_v<T, PluginString>)
            HostUnlockString(value);
        else if constexpr (std::is_same_v<T, PluginObject>)
            HostUnlockObject(value);
    }

    const PluginPropertyDefinition* m_Definition = nullptr;
    intptr_t m_RecordOffset = 0;
};
