#pragma once
// Construction, opening, closing and destruction of a TreeView instance (behaviour slots 0, 9, 10, 1).
#include "TreeViewData.h"

void TreeView_Init(PluginControl instance);
void TreeView_Open(PluginControl instance);
void TreeView_Close(PluginControl instance);
void TreeView_Destroy(PluginControl instance);
// Fills the event-handler cache from the instance's owner (run by opening).
void TreeView_PreLoadEvents(PluginControl instance);
