/*
 * Locates and loads the tree-view library, then binds the node, checkbox-node and tree-view
 * members in that order. It stops at the first class that reports a missing key and turns each
 * failure into a message naming the path.
 */
#include "framework/plugin/PluginStartup.h"

#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginLibrary.h"
#include "framework/plugin/TreeView.h"
#include "framework/plugin/TreeViewCheckboxNode.h"
#include "framework/plugin/TreeViewNode.h"

QString StartPlugins(HostRuntime& runtime)
{
    const QString path = PluginLibrary::LocateArborlet();
    if (path.isEmpty())
        return QStringLiteral("The tree-view plug-in libarborlet.so was not found.");
    const QString error = runtime.LoadLibrary(path);
    if (!error.isEmpty())
        return QStringLiteral("The tree-view plug-in %1 could not be loaded: %2").arg(path, error);
    // Binding comes after loading because the members are looked up among the classes PluginMain
    // registered.
    QString missing = TreeViewNode::BindMembers(runtime);
    if (missing.isEmpty())
        missing = TreeViewCheckboxNode::BindMembers(runtime);
    if (missing.isEmpty())
        missing = TreeView::BindMembers(runtime);
    if (!missing.isEmpty())
        return QStringLiteral("The tree-view plug-in %1 lacks the member \"%2\".").arg(path, missing);
    return QString();
}
