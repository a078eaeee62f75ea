/*
 * Walks b's parent chain up to the top looking for a, after ruling out any b that is no deeper
 * than a.
 */
#include "TreeViewExtensions.h"

#include "framework/plugin/TreeView.h"

namespace TreeViewExtensions {

bool IsAncestor(TreeView& tree, const TreeViewNode& a, const TreeViewNode& b)
{
    if (a == b)
        return true;
    if (b.Depth() <= a.Depth())
        return false;
    for (TreeViewNode p = tree.GetNodeParent(b); p; p = tree.GetNodeParent(p))
        if (p == a)
            return true;
    return false;
}

} // namespace TreeViewExtensions
