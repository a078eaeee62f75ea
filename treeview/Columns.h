#pragma once
// The columns of a TreeView: count, widths and titles.
#include "TreeViewData.h"

int32_t TreeView_GetColumnCount(PluginControl instance);
void TreeView_SetColumnCount(PluginControl instance, int32_t value);
int32_t TreeView_GetColumnWidth(PluginControl instance, int32_t index);
void TreeView_SetColumnWidth(PluginControl instance, int32_t index, int32_t value);
// The title with a reference for the caller; nil out of range.
PluginString TreeView_GetColumnText(PluginControl instance, int32_t index);
void TreeView_SetColumnText(PluginControl instance, int32_t index, PluginString text);
void TreeView_SetHasHeader(PluginControl instance, bool value);

// Rebuilds n columns for the control's current width; every title cleared.
void TreeView_SetupColumns(PluginControl instance, int32_t count);
// Widens the last column so the columns fill VisibleWidth; never narrows one.
void TreeView_EnsureColumnWidth(TreeViewData* data);
// Drops every title and frees the columns.
void TreeView_DeleteColumns(TreeViewData* data);
