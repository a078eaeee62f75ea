#include "framework/plugin/HostObject.h"

#include "framework/plugin/HostClass.h"

namespace {
int g_LiveObjects = 0;
int g_LiveStrings = 0;

using ObjectFunction = void (*)(PluginObject);

// Runs the constructors of the plug-in classes of cls and its bases, the base first. No list of the
// classes is made: the nodes of a tree are made so by the thousand.
void Construct(const HostClass* cls, PluginObject object)
{
    if (!cls)
        return;
    Construct(cls->super, object);
    if (cls->pluginClass && cls->pluginClass->constructor)
        reinterpret_cast<ObjectFunction>(cls->pluginClass->constructor)(object);
}
} // namespace

PluginFunction HostClass::FindMethod(const std::string& declaration) const
{
    for (const HostClass* c = this; c; c = c->super) {
        auto it = c->methods.find(declaration);
        if (it != c->methods.end())
            return it->second;
    }
    return nullptr;
}

HostObject::HostObject(const HostClass& cls) : m_Class(cls)
{
    if (cls.dataSize > 0)
        m_Data = std::make_unique<unsigned char[]>(cls.dataSize); // zero-filled
    ++g_LiveObjects;
}

HostObject::~HostObject() { --g_LiveObjects; }

int HostObject::LiveCount() { return g_LiveObjects; }

bool HostObject::IsA(const HostClass& cls) const { return m_Class.DerivesFrom(cls); }

void HostObject::ConstructRecords() { Construct(&m_Class, this); }

void HostObject::Dispose()
{
    // The destructors run the other way round, the object's own class first.
    for (const HostClass* c = &m_Class; c; c = c->super)
        if (c->pluginClass && c->pluginClass->destructor)
            reinterpret_cast<ObjectFunction>(c->pluginClass->destructor)(this);
}

void HostObject::Unlock() noexcept
{
    if (--m_RefCount > 0 || m_Disposing)
        return;
    // A destructor may lock and unlock the object again; it is disposed and deleted once.
    m_Disposing = true;
    Dispose();
    delete this;
}

HostString::HostString(QString value) : text(std::move(value)) { ++g_LiveStrings; }

HostString::~HostString() { --g_LiveStrings; }

int HostString::LiveCount() { return g_LiveStrings; }

void HostLockObject(PluginObject object) noexcept
{
    if (object)
        object->Lock();
}

void HostUnlockObject(PluginObject object) noexcept
{
    if (object)
        object->Unlock();
}

void HostLockString(PluginString string) noexcept
{
    if (string)
        ++string->refCount;
}

void HostUnlockString(PluginString string) noexcept
{
    if (string && --string->refCount == 0)
        delete string;
}

PluginString HostNewString(const QString& text) { return new HostString(text); }

QString HostStringText(PluginString string) { return string ? string->text : QString(); }
