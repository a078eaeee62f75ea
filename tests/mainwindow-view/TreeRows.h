#pragma once
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/TreeView.h"

#include <QStringList>

// The rows of a tree as "name:level" texts, top to bottom (level 0 for a working copy).
inline QStringList TreeRows(TreeView& tree)
{
    QStringList rows;
    const ObjectRef onScreen = tree.NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(onScreen.Get());
    for (int i = 0; array && i < array->Count(); ++i) {
        const TreeViewNode node = TreeViewNode::Retain(array->At(i).Get());
        rows << QStringLiteral("%1:%2").arg(node.Text()).arg(node.Depth() - 1);
    }
    return rows;
}
