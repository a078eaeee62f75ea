#pragma once
#include "framework/plugin/plugin_abi.h"

#include <QString>

// One plug-in library loaded with dlopen. Start() calls its PluginMain with the host's resolver,
// which answers from the current HostRuntime. The library is unloaded when this object goes.
class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads the file and finds PluginMain; answers an error message, empty on success.
    QString Load(const QString& path);
    void Start();

    // Where the tree-view plug-in is: $ARBORLET_PATH when set, else libarborlet.so next to the
    // executable, else in the installed library folder. Empty when none exists.
    static QString LocateArborlet();

private:
    void* m_Handle = nullptr;
    PluginMainFunction m_Main = nullptr;
};

// The resolver handed to every PluginMain.
extern "C" PluginFunction HostResolveService(const char* name);
