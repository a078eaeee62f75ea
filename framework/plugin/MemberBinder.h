#pragma once
#include "framework/plugin/HostRuntime.h"

#include <QString>

// Binds plug-in members by their keys at start-up and remembers the first key it could not find.
class MemberBinder {
public:
    explicit MemberBinder(const HostRuntime& runtime) : m_Runtime(runtime) {}

    template <typename Fn>
    void Bind(Fn& slot, const QString& key)
    {
        slot = reinterpret_cast<Fn>(m_Runtime.Member(key));
        if (!slot)
            Miss(key);
    }
    // A property of the class, of the given type ("Boolean", "Integer", "Color", "String", ...).
    void Bind(HostProperty& slot, const QString& className, const QString& name, const char* type);

    // The first key that was missing, empty when every member was found.
    const QString& Missing() const { return m_Missing; }

private:
    void Miss(const QString& key)
    {
        if (m_Missing.isEmpty())
            m_Missing = key;
    }

    const HostRuntime& m_Runtime;
    QString m_Missing;
};
