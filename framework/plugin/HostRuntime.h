#pragma once
#include "framework/plugin/HostClass.h"
#include "framework/plugin/HostProperty.h"
#include "framework/plugin/ObjectRef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PluginLibrary;

// The host side of the plug-in boundary: the services a library resolves by name, the classes and
// controls registered by the host and by libraries, the member keys the application binds
// ("TreeView.AppendNode(node as TreeViewNode)", "TreeView.NodeHeight.Get", "TreeViewNode.__init",
// "TreeView.Events.MouseMove"), and the loaded libraries. One runtime is current at a time; the C
// services reach it through Current(). Tests make a runtime of their own for each case.
class HostRuntime {
public:
    HostRuntime();
    ~HostRuntime();
    HostRuntime(const HostRuntime&) = delete;
    HostRuntime& operator=(const HostRuntime&) = delete;

    static HostRuntime* Current();

    // Services by name (the resolver handed to PluginMain answers from here).
    PluginFunction Service(const char* name) const;
    void SetService(const std::string& name, PluginFunction function);
    void RemoveService(const std::string& name);

    // Loads a plug-in library and runs its PluginMain; the runtime keeps it loaded. Answers an
    // error message, empty on success.
    QString LoadLibrary(const QString& path);

    // Registration (the services "PluginRegisterClass" and "PluginRegisterControl").
    bool RegisterClass(PluginClassDefinition* definition);
    bool RegisterControl(PluginControlDefinition* definition);
    // A class of the host itself (containers, pictures, graphics, controls).
    HostClass& AddHostClass(const QString& name, const QString& superName, HostClass::Factory factory);
    // A class of the application derived from a plug-in class (an application's kind of node):
    // its objects carry the plug-in records of its bases and run their constructors and
    // destructors. Answers the class, the one already registered under that name when it derives
    // from superName, nil when superName is no plug-in class or the name is taken otherwise.
    const HostClass* AddPluginSubclass(const QString& name, const QString& superName);

    const HostClass* FindClass(const QString& name) const;
    const PluginClassDefinition* PluginClass(const QString& name) const;
    const PluginControlDefinition* PluginControl(const QString& name) const;
    // A new instance by class name with one reference for the caller; nil for an unknown class.
    ObjectRef NewInstance(const QString& className);
    // The same for a class already found (FindClass, AddPluginSubclass).
    ObjectRef NewInstance(const HostClass& cls);

    // The entry registered under a member key; nil when there is none.
    PluginFunction Member(const QString& key) const;
    QStringList MemberKeys() const;
    // A property by class and name, searched up the class's bases; empty when there is none.
    HostProperty Property(const QString& className, const QString& propertyName) const;

    // Host facts the plug-in asks for.
    double HostVersion() const { return m_HostVersion; }
    void SetHostVersion(double version) { m_HostVersion = version; }
    uint32_t TickCount() const;
    void SetTickSource(std::function<uint32_t()> source) { m_TickSource = std::move(source); }
    uint32_t DoubleClickTicks() const;
    void SetDoubleClickTicks(uint32_t ticks) { m_DoubleClickTicks = ticks; }
    int32_t SystemVersion() const { return m_SystemVersion; }
    void SetSystemVersion(int32_t version) { m_SystemVersion = version; }
    // Whether the press being handled asks for a contextual menu (set by the control widget).
    bool IsContextualClick() const { return m_ContextualClick; }
    void SetContextualClick(bool contextual) { m_ContextualClick = contextual; }
    // The graphics that theme drawing goes to ("SelectGraphics"); not held.
    PluginObject CurrentPort() const { return m_CurrentPort; }
    void SetCurrentPort(PluginObject graphics) { m_CurrentPort = graphics; }

private:
    void AddMemberKeys(const QString& className, const PluginPropertyDefinition* properties, int32_t propertyCount,
                       const PluginMethodDefinition* methods, int32_t methodCount);
    void AddKey(const QString& key, PluginFunction function);
    HostClass& Add(std::unique_ptr<HostClass> cls);

    HostRuntime* m_Previous = nullptr;
    std::unordered_map<std::string, PluginFunction> m_Services;
    // Libraries outlive the classes that point into them: declared first, destroyed last.
    std::vector<std::unique_ptr<PluginLibrary>> m_Libraries;
    std::vector<std::unique_ptr<HostClass>> m_Classes;
    QHash<QString, PluginFunction> m_Keys;
    double m_HostVersion;
    std::function<uint32_t()> m_TickSource;
    uint32_t m_DoubleClickTicks = 0;
    int32_t m_SystemVersion;
    bool m_ContextualClick = false;
    PluginObject m_CurrentPort = nullptr;
};
