// Layout, scrolling and painting. The redraw-request paths and the selection colour are complete;
// the drawing, layout and scrolling entries are placeholders (nothing drawn, nothing changed) until
// the control's painting lands here. Before a first paint every redraw request is dropped anyway.
#include "Painting.h"

#include "HostLink.h"
#include "Registration.h"

void TreeView_RequestUpdate(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (data && !data->LockDrawing)
        FlickerFreeUpdate(instance, data, false);
}

void TreeView_RequestUpdate(PluginControl instance, bool relayout)
{
    if (TreeViewData* data = GetTreeViewData(instance))
        data->LayoutDirty = relayout;
    TreeView_RequestUpdate(instance);
}

void FlickerFreeUpdate(PluginControl instance, TreeViewData* data, bool)
{
    if (!data->Painted || !GetTabPanelVisible(instance))
        return;
    RefreshControl(instance);
}

void TreeView_CalculateSelectionColor(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    data->SelectionActive = GetControlIsActive(instance) && data->HasFocus;
    if (data->SelectionActive)
        data->CurrentSelectionColor = data->HasSelectionColor ? data->SelectionColor : data->ThemeSelectionColor;
    else
        data->CurrentSelectionColor =
            data->HasInactiveSelectionColor ? data->InactiveSelectionColor : data->ThemeInactiveSelectionColor;
}

int32_t TreeView_GetNodeHeight(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    return data ? data->NodeHeight : 0;
}

int32_t TreeView_GetHScrollValue(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    return data ? -data->HorizontalScroll : 0;
}

// ---- Placeholders of the painting ---------------------------------------------------------------

void TreeView_Paint(PluginControl) {}
void TreeView_OffScreenPaint(PluginControl, PluginObject) {}
void TreeView_StateChanged(PluginControl, uint32_t) {}
void TreeView_SetNodeHeight(PluginControl, int32_t) {}
void TreeView_SetFontName(PluginControl, PluginString) {}
void TreeView_SetFontSize(PluginControl, int32_t) {}
void TreeView_SetSelectionColor(PluginControl, PluginColor) {}
void TreeView_SetHasSelectionColor(PluginControl, bool) {}
void TreeView_SetInactiveSelectionColor(PluginControl, PluginColor) {}
void TreeView_SetHasInactiveSelectionColor(PluginControl, bool) {}
void TreeView_SetLockDrawing(PluginControl, bool) {}
int32_t TreeView_GetVScrollValue(PluginControl) { return 0; }
void TreeView_SetVScrollValue(PluginControl, int32_t) {}
int32_t TreeView_GetVScrollMax(PluginControl) { return 0; }
void TreeView_SetHScrollValue(PluginControl, int32_t) {}
int32_t TreeView_GetMeasures(PluginControl, int32_t) { return 0; }
void TreeView_ScrollNodeToView(PluginControl, int32_t) {}
void TreeView_Refresh(PluginControl) {}
void TreeView_Resize(PluginControl) {}
void DrawFocus(PluginControl, bool) {}
void TreeViewHeader_Paint(TreeViewHeaderData*, int32_t, const TreeViewColumn*) {}
