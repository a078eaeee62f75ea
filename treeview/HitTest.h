#pragma once
// Hit testing in control coordinates: the header band, the rows as last drawn and the parts of a row.
// A row-relative point counts x from RowsLeft with the horizontal offset removed and y from the
// row's top.
#include "NodeAccess.h"
#include "TreeViewData.h"

struct RowPoint {
    int32_t x;
    int32_t y;
};

// The header column (part kPartHeader, -1 outside the columns) or the row (part kPartRows) under the
// point; -1 with the part left as it was when no row lies under it.
int32_t TreeView_HitTestPoint(const TreeViewData* data, int32_t x, int32_t y, int32_t* part);
// The part of the node's row under a row-relative point: kPartExpander, kPartCheckbox, kPartRow or
// kPartNone.
int32_t TreeViewNode_HitTest(PluginObject node, const TreeViewData* data, int32_t x, int32_t y);
// kPartCheckbox when a row-relative point lies on the check box of a check-box node whose expander
// column starts at x0, else kPartNone.
int32_t TreeViewCheckBoxNode_HitTest(PluginObject node, int32_t x, int32_t y, int32_t x0, const TreeViewData* data);

RowPoint RowRelative(const TreeViewData* data, int32_t row, int32_t x, int32_t y);
// The node on a row, held; nil when there is no such row.
NodeRef NodeOnRow(const TreeViewData* data, int32_t row);
