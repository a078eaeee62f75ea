#pragma once
#include "framework/plugin/TreeViewNode.h"

class TreeView;

// Operations on a tree-view control's nodes.
namespace TreeViewExtensions {

// Whether `a` is `b` or one of its ancestors in `tree` (`a` not nil).
bool IsAncestor(TreeView& tree, const TreeViewNode& a, const TreeViewNode& b);

} // namespace TreeViewExtensions
