/*
 * Sets up, opens, closes and tears down the TreeViewData of a TreeView instance. TreeView_Init
 * writes defaults and the theme's selection colours. TreeView_Open refills the event-handler
 * cache, creates the root node and resets layout, header and scroll state. TreeView_Close releases
 * the row buffer, header and scroll bar, and TreeView_Destroy drops the tree, font, columns and
 * drop targets. Each of them returns at once when the instance has no data.
 */
#include "Lifecycle.h"

#include "Columns.h"
#include "Header.h"
#include "HostLink.h"
#include "Input.h"
#include "Nodes.h"
#include "Painting.h"
#include "Registration.h"
#include "ScrollBar.h"

namespace {

// This is compared with Host::HostVersion. A host without that service answers 0.0, so it gets no
// drag-and-drop handlers.
constexpr double kFirstHostWithDragAndDrop = 2006.0;
constexpr int32_t kDefaultNodeHeight = 18;
constexpr int32_t kScrollbarWidth = 16;
constexpr PluginColor kWhite = 0xFFFFFF;
constexpr PluginColor kBlack = 0x000000;

// A theme brush as 0xRRGGBB (each 16-bit component divided by 257); black when the host has none.
PluginColor ThemeColor(int16_t brush)
{
    // Each 16-bit component is divided by 257, which maps 0 to 65535 onto 0 to 255. For example,
    // 0xFFFF becomes 255 and 0x8000 becomes 127.
    constexpr int16_t kDepth = 32;
    PluginRGBColor rgb{0, 0, 0};
    // When the host cannot give a brush's colour, black is used.
    if (!Host::GetThemeBrushAsColor(brush, kDepth, true, &rgb))
        return kBlack;
    return (static_cast<PluginColor>(rgb.red / 257) << 16) | (static_cast<PluginColor>(rgb.green / 257) << 8) |
        static_cast<PluginColor>(rgb.blue / 257);
}

template <typename T>
void Release(T*& field, void (*unlock)(T*))
{
    // The field is set to nil after unlocking, so it no longer refers to the released value.
    unlock(field);
    field = nullptr;
}

} // namespace

void TreeView_Init(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    TreeViewHeader_Init(&data->Header);

    data->MultiSelection = false;
    data->HasSelectionColor = false;
    data->HasInactiveSelectionColor = false;
    data->MacSettings = TreeViewSettings{true, false, 0};
    data->WinSettings = TreeViewSettings{false, true, 0};
    data->LinuxSettings = TreeViewSettings{true, false, 0};
    data->TextFont = PluginDefaultControlFont(); // the host's reference becomes the field's
    data->TextSize = PluginDefaultControlFontSize();
    data->HasHeader = false;
    data->UseFocusRing = true;
    data->NodeHeight = kDefaultNodeHeight;
    // 18 / 2 + 1 = 10. TreeViewNode_HitTest uses this centre, so the expander answers for y 2 to
    // 14 in a row.
    data->ExpanderCenter = kDefaultNodeHeight / 2 + 1;
    // -1 means no rows have been drawn yet, so TreeView_HitTestPoint finds no row until drawing
    // sets this field.
    data->FirstVisibleRow = -1;
    // -1 means no expander or check-box press is being tracked.
    data->PressedRow = -1;
    // No click yet: the first click can never count as the second of a double click.
    data->LastClickRow = -1;
    data->BackColor = kWhite;
    data->NodeEvenColor = kWhite;
    data->NodeOddColor = kWhite;
    data->HorizontalScroll = 0;
    data->HasFocus = false;
    data->LockDrawing = false;
    data->PressedPart = 0;
    data->Painted = false;
    data->ScrollRange = 0;

    TreeView_SetupColumns(instance, 1);

    // Both the active highlight brush and the selected text colour depend on gPantherOrNewer:
    // white text goes with the alternate brush, black with the primary one.
    data->ThemeSelectionColor =
        ThemeColor(gPantherOrNewer ? PLUGIN_BRUSH_ALTERNATE_PRIMARY_HIGHLIGHT : PLUGIN_BRUSH_PRIMARY_HIGHLIGHT);
    data->ThemeInactiveSelectionColor = ThemeColor(PLUGIN_BRUSH_SECONDARY_HIGHLIGHT);
    // The theme colours are kept apart from the ones in use, so the current colours can later
    // change while the theme's values stay available.
    data->SelectionColor = data->ThemeSelectionColor;
    data->InactiveSelectionColor = data->ThemeInactiveSelectionColor;

    data->SelectedTextColor = gPantherOrNewer ? kWhite : kBlack;
    data->ScrollbarWidth = kScrollbarWidth;
}

void TreeView_PreLoadEvents(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // Handlers at index kEventsBeforeDragAndDrop and above are looked up only on hosts at or past
    // kFirstHostWithDragAndDrop. On older hosts their slots stay nil.
    const bool dragAndDrop = Host::HostVersion() >= kFirstHostWithDragAndDrop;
    for (int i = 0; i < kEventCount; ++i)
        data->EventHandlers[i] = i < kEventsBeforeDragAndDrop || dragAndDrop
            ? Host::GetEventInstance(instance, &TreeViewControl.events[i])
            : nullptr;
}

void TreeView_Open(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // The cache is refilled on every open, so it reflects the handlers the instance has at that
    // time.
    TreeView_PreLoadEvents(instance);
    TreeView_CreateRootNode(instance);

    // LayoutDirty, together with the released row buffer, means the next drawing rebuilds layout
    // from scratch.
    data->LayoutDirty = true;
    data->RowsLeft = 1;
    data->RowsTop = 1;
    TreeView_ReleaseRowBuffer(data->RowBuffer);
    data->LastClickTime = 0;
    // Disposing and re-initialising the header clears any header state left from before the open.
    TreeViewHeader_Dispose(&data->Header);
    TreeViewHeader_Init(&data->Header);
    data->VerticalScroll = 0;

    TreeView_CalculateSelectionColor(instance);
    // A design-time column count arrived before the control knew its final width.
    if (data->ColumnCount > 1)
        TreeView_SetupColumns(instance, data->ColumnCount);
    data->Opened = true;
}

void TreeView_Close(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // Dropping the row buffer and clearing Painted means the next open starts with nothing drawn.
    TreeView_ReleaseRowBuffer(data->RowBuffer);
    TreeViewHeader_Dispose(&data->Header);
    data->Painted = false;
    if (data->Scrollbar) {
        // The reference is dropped and the field set to nil, so a later close does not drop it
        // twice.
        data->Scrollbar->RemoveReference();
        data->Scrollbar = nullptr;
    }
    data->Opened = false;
}

void TreeView_Destroy(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // The tree goes first, then the font, the columns, and the references on drop targets.
    TreeView_ReleaseTree(instance);
    Release(data->TextFont, UnlockString);
    TreeView_DeleteColumns(data);
    TreeView_ReleaseDropTargets(data);
}
