/*
 * Keeps a TreeView's columns in an array owned by its TreeViewData, ColumnCount long, each with a
 * width and a locked title. The setters change one column, mark the header dirty and request an
 * update. Changing the count rebuilds every column from the control's width.
 */
#include "Columns.h"

#include "HostLink.h"
#include "Painting.h"
#include "Registration.h"

namespace {

TreeViewColumn* ColumnAt(TreeViewData* data, int32_t index)
{
    // Null data, a missing array or an index outside 0..ColumnCount-1 give nullptr, so each
    // accessor falls back to 0 or nil.
    return data && data->Columns && index >= 0 && index < data->ColumnCount ? &data->Columns[index] : nullptr;
}

} // namespace

void TreeView_SetupColumns(PluginControl instance, int32_t count)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || count < 1)
        return;
    const PluginRect bounds = Host::GetControlBounds(instance);
    const int32_t width = bounds.right - bounds.left;
    auto* columns = new TreeViewColumn[static_cast<size_t>(count)]{}; // every Title nil
    // The old columns are freed while ColumnCount still gives their length, so each old title gets
    // unlocked.
    TreeView_DeleteColumns(data);
    data->ColumnCount = count;
    data->Columns = columns;
    const int32_t half = width / 2;
    // The first column takes half the bounds width and the rest share the other half: width 400
    // with 3 columns gives 200, 100 and 100.
    columns[0].Width = count == 1 ? data->VisibleWidth : half;
    for (int32_t i = 1; i < count; ++i)
        columns[i].Width = half / (count - 1);
    TreeView_EnsureColumnWidth(data);
}

void TreeView_EnsureColumnWidth(TreeViewData* data)
{
    if (!data || !data->Columns || data->ColumnCount < 1 || data->VisibleWidth == 0)
        return;
    // The sum is kept in 64 bits so that many large widths cannot overflow.
    int64_t total = 0;
    for (int32_t i = 0; i < data->ColumnCount; ++i)
        total += data->Columns[i].Width;
    if (total < data->VisibleWidth)
        data->Columns[data->ColumnCount - 1].Width += static_cast<int32_t>(data->VisibleWidth - total);
}

void TreeView_DeleteColumns(TreeViewData* data)
{
    if (!data || !data->Columns)
        return;
    for (int32_t i = 0; i < data->ColumnCount; ++i)
        UnlockString(data->Columns[i].Title);
    delete[] data->Columns;
    data->Columns = nullptr;
}

int32_t TreeView_GetColumnCount(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    return data ? data->ColumnCount : 0;
}

void TreeView_SetColumnCount(PluginControl instance, int32_t value)
{
    TreeViewData* data = GetTreeViewData(instance);
    // An unchanged count returns early, which keeps the widths and titles a rebuild would clear.
    if (!data || value < 1 || value > kMaxColumns || value == data->ColumnCount)
        return;
    TreeView_SetupColumns(instance, value);
}

int32_t TreeView_GetColumnWidth(PluginControl instance, int32_t index)
{
    TreeViewColumn* column = ColumnAt(GetTreeViewData(instance), index);
    return column ? column->Width : 0;
}

void TreeView_SetColumnWidth(PluginControl instance, int32_t index, int32_t value)
{
    TreeViewData* data = GetTreeViewData(instance);
    TreeViewColumn* column = ColumnAt(data, index);
    if (!column)
        return;
    column->Width = value;
    TreeView_EnsureColumnWidth(data);
    data->Header.Dirty = true;
    TreeView_RequestUpdate(instance);
}

PluginString TreeView_GetColumnText(PluginControl instance, int32_t index)
{
    TreeViewColumn* column = ColumnAt(GetTreeViewData(instance), index);
    if (!column)
        return nullptr;
    LockString(column->Title);
    return column->Title;
}

void TreeView_SetColumnText(PluginControl instance, int32_t index, PluginString text)
{
    TreeViewData* data = GetTreeViewData(instance);
    TreeViewColumn* column = ColumnAt(data, index);
    if (!column)
        return;
    // The new title is locked before the old one is unlocked, so setting the current title again
    // never drops it in between.
    LockString(text);
    UnlockString(column->Title);
    column->Title = text;
    data->Header.Dirty = true;
    TreeView_RequestUpdate(instance);
}

void TreeView_SetHasHeader(PluginControl instance, bool value)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    data->HasHeader = value;
    data->Header.Dirty = true;
    if (data->Opened)
        TreeView_StateChanged(instance, PLUGIN_STATE_BOUNDS);
}
