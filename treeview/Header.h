#pragma once
// The column header band. Header coordinates: x from the left edge of the rows area (control x -
// RowsLeft), y from the top of the band (control y - 1).
#include "TreeViewData.h"

void TreeViewHeader_Init(TreeViewHeaderData* header);
void TreeViewHeader_Dispose(TreeViewHeaderData* header);
void TreeViewHeader_SetFont(TreeViewHeaderData* header, PluginString font, int32_t size);
void TreeViewHeader_Resize(TreeViewHeaderData* header, int32_t width, PluginString font, int32_t size);
void TreeViewHeader_Paint(TreeViewHeaderData* header, int32_t count, const TreeViewColumn* columns);
// The column under the point, -1 for none.
int32_t TreeViewHeader_HitTest(const TreeViewHeaderData* header, int32_t count, const TreeViewColumn* columns,
                               int32_t x, int32_t y);
// Press tracking: true while a column is pressed.
bool TreeViewHeader_WantsDrag(const TreeViewHeaderData* header);
// True when the pressed look changed.
bool TreeViewHeader_MouseDrag(TreeViewHeaderData* header, int32_t count, const TreeViewColumn* columns, int32_t x,
                              int32_t y);
// The column released on, -1 none; ends the press.
int32_t TreeViewHeader_MouseUp(TreeViewHeaderData* header);
