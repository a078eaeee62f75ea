#include "mainwindow/SubversionTree.h"

SubversionTree::SubversionTree(QWidget* parent) : TreeView(parent) {}
