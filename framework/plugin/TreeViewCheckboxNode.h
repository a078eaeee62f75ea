#pragma once
#include "framework/plugin/TreeViewNode.h"

// A check-box node of the tree-view plug-in: a TreeViewNode whose row shows a check box. State is
// 0 unchecked, 1 checked, 2 mixed; Checked is State other than 0. Setting them does not redraw.
class TreeViewCheckboxNode : public TreeViewNode {
public:
    TreeViewCheckboxNode() = default;
    // Constructor "TreeViewCheckboxNode(text as String,image as Picture,hasExpander as Boolean,
    // checked as Boolean)"; a null image is no image.
    static TreeViewCheckboxNode Create(const QString& text, const QImage& image = QImage(), bool hasExpander = false,
                                       bool checked = false);
    // The node as a check-box node, nil when it is a plain one (or nil).
    static TreeViewCheckboxNode From(const TreeViewNode& node);

    // Binds the check-box node members; answers the first missing key, empty when all exist.
    static QString BindMembers(const HostRuntime& runtime);

    int State() const;
    // 0, 1 or 2; any other value is ignored.
    void SetState(int value);
    bool Checked() const;
    void SetChecked(bool value);
    bool Enabled() const;
    void SetEnabled(bool value);
};
