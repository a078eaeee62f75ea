/*
 * Holds the state behind the plug-in services: the service table by name, the registered classes,
 * a hash of member keys, and the loaded libraries. Construction makes this runtime current and
 * installs the host services and the RectControl class that every plug-in control derives from.
 * RegisterClass and RegisterControl check a definition, place its record in the object's data
 * block, give the class a factory, and publish its functions under "Class.member" keys. Class
 * lookup is a linear scan in registration order, and property lookup walks up the bases.
 */
#include "framework/plugin/HostRuntime.h"

#include "framework/plugin/DragItem.h"
#include "framework/plugin/HostControl.h"
#include "framework/plugin/HostServices.h"
#include "framework/plugin/PluginLibrary.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <cstddef>

namespace {
// Each constructor pushes onto this through m_Previous and each destructor pops it, so runtimes
// must be destroyed in the reverse order of their creation.
HostRuntime* g_Current = nullptr;

// The framework version the host reports: recent enough for the drag-and-drop events.
constexpr double kHostVersion = 2006.0;
// The system version the host reports to "Gestalt": a system with the modern drawing behaviour
// (asynchronous redraws, white text on the selection).
constexpr int32_t kSystemVersion = 0x1040;
constexpr size_t kRecordAlignment = alignof(std::max_align_t);

// Rounds up to a multiple of kRecordAlignment. Where that is 16, 20 becomes 32 and 32 stays 32.
size_t Aligned(size_t size) { return (size + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment; }

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// PLUGIN_FIELD_ACCESS marks a property reached through its field. It is not callable, so it gets
// no key.
bool IsRealFunction(PluginFunction function) { return function && function != PLUGIN_FIELD_ACCESS; }
} // namespace

HostRuntime::HostRuntime() : m_Previous(g_Current), m_HostVersion(kHostVersion), m_SystemVersion(kSystemVersion)
{
    g_Current = this;
    QElapsedTimer clock;
    clock.start();
    // Ticks run at 60 per second from the runtime's creation. For example, 1500 ms gives 1500 * 60
    // / 1000 = 90.
    m_TickSource = [clock] { return static_cast<uint32_t>(clock.elapsed() * 60 / 1000); };
    HostServices::InstallCore(*this);
    HostServices::InstallContainers(*this);
    HostServices::InstallGraphics(*this);
    // RectControl must exist before any library loads, because RegisterControl looks it up as the
    // base of every control.
    HostClass& rectControl = AddHostClass(QStringLiteral("RectControl"), QString(), nullptr);
    HostServices::InstallDragAndDrop(*this, rectControl);
}

HostRuntime::~HostRuntime()
{
    // Classes are cleared before libraries because their definitions and functions point into the
    // loaded libraries.
    m_Classes.clear();
    m_Libraries.clear();
    g_Current = m_Previous;
}

HostRuntime* HostRuntime::Current() { return g_Current; }

PluginFunction HostRuntime::Service(const char* name) const
{
    if (!name)
        return nullptr;
    auto it = m_Services.find(name);
    return it == m_Services.end() ? nullptr : it->second;
}

void HostRuntime::SetService(const std::string& name, PluginFunction function) { m_Services[name] = function; }

void HostRuntime::RemoveService(const std::string& name) { m_Services.erase(name); }

QString HostRuntime::LoadLibrary(const QString& path)
{
    auto library = std::make_unique<PluginLibrary>();
    QString error = library->Load(path);
    if (!error.isEmpty())
        return error;
    // Kept before PluginMain runs: its registrations point into the library.
    PluginLibrary& loaded = *m_Libraries.emplace_back(std::move(library));
    loaded.Start();
    return QString();
}

// Each class is held by unique_ptr, so its address survives vector growth. Other classes keep
// super pointers to it.
HostClass& HostRuntime::Add(std::unique_ptr<HostClass> cls) { return *m_Classes.emplace_back(std::move(cls)); }

HostClass& HostRuntime::AddHostClass(const QString& name, const QString& superName, HostClass::Factory factory)
{
    auto cls = std::make_unique<HostClass>();
    cls->name = name;
    // An empty superName finds nothing, which gives a root class.
    cls->super = FindClass(superName);
    cls->factory = std::move(factory);
    return Add(std::move(cls));
}

const HostClass* HostRuntime::AddPluginSubclass(const QString& name, const QString& superName)
{
    const HostClass* super = FindClass(superName);
    if (!super || !super->pluginClass)
        return nullptr;
    if (const HostClass* existing = FindClass(name))
        return existing != super && existing->DerivesFrom(*super) && !existing->pluginClass ? existing : nullptr;
    auto cls = std::make_unique<HostClass>();
    cls->name = name;
    cls->super = super;
    // The subclass adds no record of its own. Its objects get the base's block, and
    // ConstructRecords runs the plug-in constructors found up the chain.
    cls->dataSize = super->dataSize;
    cls->factory = [](const HostClass& c) {
        auto* object = new HostObject(c);
        object->ConstructRecords();
        return object;
    };
    return &Add(std::move(cls));
}

bool HostRuntime::RegisterClass(PluginClassDefinition* definition)
{
    // The definition is rejected before anything is written into it if its version differs, its
    // name is missing or its size is negative.
    if (!definition || definition->version != PLUGIN_RECORD_VERSION || !definition->name || definition->dataSize < 0)
        return false;
    const QString name = Text(definition->name);
    if (name.isEmpty() || FindClass(name))
        return false;
    const HostClass* super = nullptr;
    if (definition->superName) {
        super = FindClass(Text(definition->superName));
        // A base must already be registered, so a library has to register bases before their
        // subclasses.
        if (!super)
            return false;
    }
    auto cls = std::make_unique<HostClass>();
    cls->name = name;
    cls->super = super;
    cls->pluginClass = definition;
    // The record follows the base's block, aligned. Where alignment is 16, a 20-byte base and an
    // 8-byte record give offset 32 and dataSize 40.
    const size_t offset = super ? Aligned(super->dataSize) : 0;
    // This is written back into the plug-in's definition, and Property passes it to HostProperty
    // to locate fields.
    definition->dataOffset = static_cast<intptr_t>(offset);
    cls->dataSize = offset + static_cast<size_t>(definition->dataSize);
    cls->factory = [](const HostClass& c) {
        auto* object = new HostObject(c);
        object->ConstructRecords();
        return object;
    };
    // If a declaration is repeated in the list, the later function replaces the earlier one.
    for (int32_t i = 0; i < definition->methodCount && definition->methods; ++i)
        if (definition->methods[i].declaration)
            cls->methods[definition->methods[i].declaration] = definition->methods[i].function;
    AddMemberKeys(name, definition->properties, definition->propertyCount, definition->methods,
                  definition->methodCount);
    if (definition->constructor)
        AddKey(name + QStringLiteral(".__init"), definition->constructor);
    if (definition->destructor)
        AddKey(name + QStringLiteral(".__exit"), definition->destructor);
    Add(std::move(cls));
    return true;
}

bool HostRuntime::RegisterControl(PluginControlDefinition* definition)
{
    if (!definition || definition->version != PLUGIN_RECORD_VERSION || !definition->name || definition->dataSize < 0)
        return false;
    const QString name = Text(definition->name);
    if (name.isEmpty() || FindClass(name))
        return false;
    auto cls = std::make_unique<HostClass>();
    cls->name = name;
    cls->super = FindClass(QStringLiteral("RectControl"));
    cls->pluginControl = definition;
    // A control's record starts at offset 0, and its dataSize counts only its own record.
    definition->dataOffset = 0;
    cls->dataSize = static_cast<size_t>(definition->dataSize);
    // HostControl::Create runs the behaviour constructor instead of any plug-in class
    // constructors.
    cls->factory = [](const HostClass& c) -> HostObject* { return HostControl::Create(c); };
    for (int32_t i = 0; i < definition->methodCount && definition->methods; ++i)
        if (definition->methods[i].declaration)
            cls->methods[definition->methods[i].declaration] = definition->methods[i].function;
    AddMemberKeys(name, definition->properties, definition->propertyCount, definition->methods,
                  definition->methodCount);
    for (int32_t i = 0; i < definition->eventInstanceCount && definition->eventInstances; ++i)
        if (definition->eventInstances[i].name)
            AddKey(name + QStringLiteral(".Events.") + Text(definition->eventInstances[i].name),
                   definition->eventInstances[i].handler);
    Add(std::move(cls));
    return true;
}

void HostRuntime::AddMemberKeys(const QString& className, const PluginPropertyDefinition* properties,
                                int32_t propertyCount, const PluginMethodDefinition* methods, int32_t methodCount)
{
    for (int32_t i = 0; i < methodCount && methods; ++i) {
        if (!methods[i].declaration)
            continue;
        // The key keeps the declaration text as given, parameter list included, for example
        // "TreeView.AppendNode(node as TreeViewNode)".
        const QString key = className + u'.' + Text(methods[i].declaration);
        AddKey(key, methods[i].function);
        if (methods[i].setter)
            AddKey(key + QStringLiteral(".Set"), methods[i].setter);
    }
    for (int32_t i = 0; i < propertyCount && properties; ++i) {
        if (!properties[i].name)
            continue;
        const QString key = className + u'.' + Text(properties[i].name);
        if (IsRealFunction(properties[i].getter))
            AddKey(key + QStringLiteral(".Get"), properties[i].getter);
        if (IsRealFunction(properties[i].setter))
            AddKey(key + QStringLiteral(".Set"), properties[i].setter);
    }
}

void HostRuntime::AddKey(const QString& key, PluginFunction function)
{
    // A nil function gets no key, so Member answers nil for it. QHash::insert replaces the
    // function of an existing key.
    if (function)
        m_Keys.insert(key, function);
}

const HostClass* HostRuntime::FindClass(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& cls : m_Classes)
        if (cls->name == name)
            return cls.get();
    return nullptr;
}

const PluginClassDefinition* HostRuntime::PluginClass(const QString& name) const
{
    const HostClass* cls = FindClass(name);
    return cls ? cls->pluginClass : nullptr;
}

const PluginControlDefinition* HostRuntime::PluginControl(const QString& name) const
{
    const HostClass* cls = FindClass(name);
    return cls ? cls->pluginControl : nullptr;
}

ObjectRef HostRuntime::NewInstance(const QString& className)
{
    const HostClass* cls = FindClass(className);
    return cls ? NewInstance(*cls) : ObjectRef();
}

ObjectRef HostRuntime::NewInstance(const HostClass& cls)
{
    if (!cls.factory)
        return ObjectRef();
    // Adopt takes over the factory's single reference, so the caller ends with exactly one.
    return PluginBoundary::Call([&] { return ObjectRef::Adopt(cls.factory(cls)); });
}

PluginFunction HostRuntime::Member(const QString& key) const { return m_Keys.value(key, nullptr); }

QStringList HostRuntime::MemberKeys() const { return m_Keys.keys(); }

HostProperty HostRuntime::Property(const QString& className, const QString& propertyName) const
{
    // The name is compared as UTF-8 bytes against the plug-in's C strings.
    const QByteArray wanted = propertyName.toUtf8();
    // The derived class is searched first, so a property name there shadows the same name in a
    // base.
    for (const HostClass* cls = FindClass(className); cls; cls = cls->super) {
        const PluginPropertyDefinition* properties = nullptr;
        int32_t count = 0;
        intptr_t offset = 0;
        // Host classes and application subclasses have neither definition, so count stays 0 and
        // the search moves on to the base.
        if (cls->pluginClass) {
            properties = cls->pluginClass->properties;
            count = cls->pluginClass->propertyCount;
            // Each class uses its own record offset, so a property found on a base reaches that
            // base's record.
            offset = cls->pluginClass->dataOffset;
        } else if (cls->pluginControl) {
            properties = cls->pluginControl->properties;
            count = cls->pluginControl->propertyCount;
            offset = cls->pluginControl->dataOffset;
        }
        for (int32_t i = 0; i < count && properties; ++i)
            if (properties[i].name && wanted == properties[i].name)
                return HostProperty(&properties[i], offset);
    }
    return HostProperty();
}

uint32_t HostRuntime::TickCount() const { return m_TickSource(); }

uint32_t HostRuntime::DoubleClickTicks() const
{
    // A value set through SetDoubleClickTicks takes precedence over the system setting.
    if (m_DoubleClickTicks > 0)
        return m_DoubleClickTicks;
    // Without a QGuiApplication, 400 ms is used. For example, 500 ms becomes 500 * 60 / 1000 = 30
    // ticks.
    const int ms = qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400;
    return static_cast<uint32_t>(ms * 60 / 1000);
}
