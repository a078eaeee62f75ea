#pragma once
#include "framework/plugin/TreeView.h"

// The working-copy folder tree of the main window, on the plug-in's tree-view control.
class SubversionTree : public TreeView {
public:
    explicit SubversionTree(QWidget* parent = nullptr);
};
