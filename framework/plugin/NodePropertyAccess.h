#pragma once
#include "framework/plugin/HostProperty.h"
#include "framework/plugin/PluginBoundary.h"

// A node's field property read or written across the plug-in boundary. A nil node or an unbound
// property reads as T() and writes nothing; an exception a handler raised comes back here.
template <typename T>
T ReadNodeProperty(const HostProperty& property, PluginObject node)
{
    return property && node ? PluginBoundary::Call([&] { return property.Get<T>(node); }) : T();
}

template <typename T>
void WriteNodeProperty(const HostProperty& property, PluginObject node, T value)
{
    if (property && node)
        PluginBoundary::Call([&] { property.Set<T>(node, value); });
}
