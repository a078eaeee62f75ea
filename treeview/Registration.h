#pragma once
// The records the library registers: the TreeViewNode and TreeViewCheckboxNode classes and the
// TreeView control with its property, method, event and event-instance tables. The host keeps
// pointers to them and fills in their data offsets.
#include "plugin_abi.h"

extern PluginClassDefinition TreeViewNodeClass;
extern PluginClassDefinition TreeViewCheckboxNodeClass;
extern PluginControlDefinition TreeViewControl;

// Declares the drag-and-drop events (18 to 22) and the drag event instances only for a host that
// has them: below version 2006, except a host reporting exactly 100.
void AdaptControlToHostVersion(double hostVersion);
// Registers the two classes, then the control.
void RegisterTreeViewClasses();
