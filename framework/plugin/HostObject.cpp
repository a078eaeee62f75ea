#include "framework/plugin/HostObject.h"

#include "framework/plugin/HostClass.h"

#include <vector>

namespace {
int g_LiveObjects = 0;
int g_LiveStrings = 0;

using ObjectFunction = void (*)(PluginObject);

// The plug-in classes of an object, base first.
std::vector<const PluginClassDefinition*> PluginChain(const HostClass& cls)
{
    std::vector<const PluginClassDefinition*> chain;
    for (const HostClass* c = &cls; c; c = c->super)
        if (c->pluginClass)
            chain.insert(chain.begin(), c->pluginClass);
    return chain;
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

void HostObject::ConstructRecords()
{
    for (const PluginClassDefinition* def : PluginChain(m_Class))
        if (def->constructor)
            reinterpret_cast<ObjectFunction>(def->constructor)(this);
}

void HostObject::Dispose()
{
    auto chain = PluginChain(m_Class);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->destructor)
            reinterpret_cast<ObjectFunction>((*it)->destructor)(this);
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
