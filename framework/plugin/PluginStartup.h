#pragma once
#include <QString>

class HostRuntime;

// Start-up of the plug-ins: loads the tree-view library into the runtime (PluginMain registers its
// classes) and binds every member the application uses. Answers a message naming what is missing,
// empty on success.
QString StartPlugins(HostRuntime& runtime);
