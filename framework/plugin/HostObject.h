#pragma once
#include "framework/plugin/plugin_abi.h"

#include <QString>
#include <cstddef>
#include <memory>

class HostClass;

// Application-side C++ state attached to one object and destroyed with it (for example the fields of
// an application subclass of a plug-in class).
class ObjectExtension {
public:
    virtual ~ObjectExtension() = default;
};

// A reference-counted object of the host. Plug-in class records live in one zero-filled block, base
// class first, each at the offset its definition was given at registration. The object is deleted
// when its last reference goes; disposal runs the plug-in destructors (derived first) before that.
struct HostObject {
public:
    explicit HostObject(const HostClass& cls);
    virtual ~HostObject();
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    void Lock() noexcept { ++m_RefCount; }
    void Unlock() noexcept;
    int RefCount() const { return m_RefCount; }

    const HostClass& Class() const { return m_Class; }
    bool IsA(const HostClass& cls) const;
    // The block that holds the plug-in records of the object's classes (nil when it has none).
    unsigned char* Data() { return m_Data.get(); }

    ObjectExtension* Extension() const { return m_Extension.get(); }
    void SetExtension(std::unique_ptr<ObjectExtension> extension) { m_Extension = std::move(extension); }

    // Objects alive in the process, to catch leaks in tests.
    static int LiveCount();

protected:
    // Runs before the object is deleted, with the object still whole.
    virtual void Dispose();
    // Runs the constructors of the plug-in classes, base first; called once by whoever creates it.
    void ConstructRecords();

private:
    friend class HostRuntime;

    const HostClass& m_Class;
    int m_RefCount = 1;
    bool m_Disposing = false;
    std::unique_ptr<unsigned char[]> m_Data;
    std::unique_ptr<ObjectExtension> m_Extension;
};

// A reference-counted string of the host; nil stands for the empty string.
struct HostString {
    explicit HostString(QString text);
    ~HostString();
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;

    QString text;
    int refCount = 1;

    // Strings alive in the process, to catch leaks in tests.
    static int LiveCount();
};

// Reference counting for both kinds; each accepts nil.
void HostLockObject(PluginObject object) noexcept;
void HostUnlockObject(PluginObject object) noexcept;
void HostLockString(PluginString string) noexcept;
void HostUnlockString(PluginString string) noexcept;
// A new string holding one reference for the caller.
PluginString HostNewString(const QString& text);
QString HostStringText(PluginString string);
