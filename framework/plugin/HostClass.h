#pragma once
#include "framework/plugin/plugin_abi.h"

#include <QString>
#include <functional>
#include <map>
#include <string>

struct HostObject;

// A class known to the host: one of its own (ObjectArray, Picture, ...), a plug-in class, or a
// plug-in control. Plug-in classes place their records in the object's data block.
class HostClass {
public:
    using Factory = std::function<HostObject*(const HostClass&)>;

    QString name;
    const HostClass* super = nullptr;
    const PluginClassDefinition* pluginClass = nullptr;     // set for plug-in classes
    const PluginControlDefinition* pluginControl = nullptr; // set for plug-in controls
    size_t dataSize = 0;                                    // size of the whole record block
    Factory factory;                                        // creates an instance (one reference)
    std::map<std::string, PluginFunction> methods;          // host methods by declaration

    bool DerivesFrom(const HostClass& other) const
    {
        for (const HostClass* c = this; c; c = c->super)
            if (c == &other)
                return true;
        return false;
    }
    // The entry of a method by its declaration, searched from this class up its bases.
    PluginFunction FindMethod(const std::string& declaration) const;
};
