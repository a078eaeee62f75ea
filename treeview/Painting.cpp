// Layout, scrolling and painting of the control, and every redraw path.
#include "Painting.h"

#include "Columns.h"
#include "Containers.h"
#include "Header.h"
#include "HostLink.h"
#include "Registration.h"
#include "RowPainting.h"
#include "ScrollBar.h"
#include "ThemeLink.h"

#include <algorithm>

namespace {

// SetNodeHeight raises any smaller value to this and then rounds odd heights up to even: 13
// becomes 18, and 21 becomes 22.
constexpr int32_t kMinimumNodeHeight = 18;
// SetFontSize ignores a size below this rather than clamping it, so the old size stays.
constexpr int32_t kMinimumTextSize = 6;
constexpr int32_t kIndentPerLevel = 18;
constexpr int32_t kHeaderBandHeight = 17; // rows start below it; the band's picture is 16 high
constexpr int32_t kRowPictureDepth = 32;
constexpr int32_t kThemeStateActive = 1;

// There are no rows while there is no screen vector, so every measure below also works before the
// tree exists.
int32_t RowCount(const TreeViewData* data) { return data->ScreenVector ? IArray_Count(data->ScreenVector) : 0; }

// The product is taken in 64 bits so a large row count times the row height is not limited to the
// 32-bit range. For example, 20 rows of 18 give 360.
int64_t ContentHeight(const TreeViewData* data) { return int64_t(RowCount(data)) * data->NodeHeight; }

// Every row fits in the rows area: the view then never scrolls, so no row is cut at the top.
bool RowsFit(const TreeViewData* data) { return ContentHeight(data) <= data->VisibleHeight; }

PluginRect Inset(const PluginRect& r, int32_t by)
{
    return PluginRect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The field is cleared after unlocking, so the buffer no longer points at the released object.
template <typename T>
void Release(T*& field, void (*unlock)(T*))
{
    unlock(field);
    field = nullptr;
}

// The row buffer's erase procedure: rows paint every pixel themselves, so it draws nothing.
void MyThemeEraseProc() {}

// The row's vertical middle plus half the font ascent, less 2. With NodeHeight 18 and ascent 12
// this gives 9 + 6 - 2 = 13. It must be redone whenever the height or font changes, which
// ApplyFont and ResizeOffScreenBuffer do.
void ComputeBaseline(TreeViewData* data)
{
    data->RowBuffer.Baseline = data->NodeHeight / 2 + GraphicsTextAscent(data->RowBuffer.RowGraphics) / 2 - 2;
}

// The font and size went to the row buffer and the header.
void ApplyFont(TreeViewData* data)
{
    // Without a row buffer only the header is updated. ResizeOffScreenBuffer sets the font on the
    // buffer when it creates it.
    if (PluginObject g = data->RowBuffer.RowGraphics) {
        GraphicsTextFontSetter(g, data->TextFont);
        GraphicsTextSizeSetter(g, data->TextSize);
        ComputeBaseline(data);
    }
    TreeViewHeader_SetFont(&data->Header, data->TextFont, data->TextSize);
}

// Before the first paint, and while drawing is locked, a measure first brings the layout up to date;
// the next draw lays out again.
void LayoutBeforeMeasure(PluginControl instance, TreeViewData* data)
{
    // Once a scroll bar exists and drawing is unlocked, painting keeps the layout current, so no
    // work is done here.
    if (data->Scrollbar && !data->LockDrawing)
        return;
    TreeView_Resize(instance);
    data->LayoutDirty = true;
}

// ---- Scroll bar callbacks (the user value is the control instance)

TreeViewData* OwnerData(intptr_t user) { return GetTreeViewData(reinterpret_cast<PluginControl>(user)); }

// VerticalScroll always follows the bar's own value. The redraw does nothing before the first
// paint or while the tab panel is hidden.
void Scrollbar_ValueChanged(intptr_t user, int32_t)
{
    TreeViewData* data = OwnerData(user);
    if (!data || !data->Scrollbar)
        return;
    data->VerticalScroll = data->Scrollbar->GetValue();
    FlickerFreeUpdate(reinterpret_cast<PluginControl>(user), data, false);
}

void Refresh_Handler(intptr_t user) { Scrollbar_ValueChanged(user, 0); }

// Returns true when nothing moved (no data, no bar, or already at 0 or max). Otherwise it moves by
// one LineStep, which is kept equal to NodeHeight, reads the bar's value back into VerticalScroll,
// redraws and returns false.
bool Step(intptr_t user, int32_t direction)
{
    TreeViewData* data = OwnerData(user);
    if (!data || !data->Scrollbar)
        return true;
    CScrollbar* bar = data->Scrollbar;
    if (direction < 0 ? bar->GetValue() <= 0 : bar->GetValue() >= bar->GetMax())
        return true;
    bar->SetValue(bar->GetValue() + direction * bar->LineStep);
    data->VerticalScroll = bar->GetValue();
    FlickerFreeUpdate(reinterpret_cast<PluginControl>(user), data, false);
    return false;
}

bool Scrollbar_DecreaseOne(intptr_t user) { return Step(user, -1); }
bool Scrollbar_IncreaseOne(intptr_t user) { return Step(user, 1); }

// The bar exists only at run time. Without it, the scroll state lives only in VerticalScroll and
// ScrollRange, which the no-bar branches below handle. The bar starts from those values, so a
// scroll set before the first paint carries over. UserData carries the instance that the callbacks
// pass to GetTreeViewData.
void InitScrollBar(PluginControl instance, TreeViewData* data)
{
    if (!Host::InRuntime())
        return;
    const PluginRect bounds = TreeView_ScrollbarBounds(data, Host::GetControlBounds(instance));
    auto* bar = new CScrollbar(bounds, false, false, &Scrollbar_ValueChanged, &Scrollbar_IncreaseOne,
                               &Scrollbar_DecreaseOne, &Refresh_Handler, data->VerticalScroll, data->ScrollRange);
    bar->LineStep = data->NodeHeight;
    bar->UserData = reinterpret_cast<intptr_t>(instance);
    data->Scrollbar = bar;
}

// On OS X the ring goes one pixel inside the bounds. It draws into whatever graphics is currently
// selected on the host.
void DrawFocusRing(PluginControl instance, const TreeViewData* data, bool draw)
{
    if (!data->UseFocusRing)
        return;
    const PluginRect bounds = Host::GetControlBounds(instance);
    Theme::DrawFocusRect(g_RunningOnOS_X ? Inset(bounds, 1) : bounds, draw);
}

} // namespace

// ---- Redraw paths

void TreeView_RequestUpdate(PluginControl instance)
{
    // A locked control skips the redraw; SetLockDrawing(false) calls this to catch up.
    TreeViewData* data = GetTreeViewData(instance);
    if (data && !data->LockDrawing)
        FlickerFreeUpdate(instance, data, false);
}

// LayoutDirty is assigned, not ORed, so passing false also cancels a pending relayout.
void TreeView_RequestUpdate(PluginControl instance, bool relayout)
{
    if (TreeViewData* data = GetTreeViewData(instance))
        data->LayoutDirty = relayout;
    TreeView_RequestUpdate(instance);
}

// Draws nothing until TreeView_Paint has set Painted. On OS X it only asks the host to refresh, so
// the draw happens later through TreeView_Paint. Elsewhere it draws at once into the control's
// graphics and unlocks them. Draw ignores the flag.
void FlickerFreeUpdate(PluginControl instance, TreeViewData* data, bool flag)
{
    if (!data->Painted || !GetTabPanelVisible(instance))
        return;
    if (g_RunningOnOS_X) {
        RefreshControl(instance);
        return;
    }
    PluginObject graphics = Host::GetControlGraphics(instance);
    TreeView_Draw(instance, data, graphics, flag);
    UnlockObject(graphics);
}

void TreeView_Refresh(PluginControl instance)
{
    if (TreeViewData* data = GetTreeViewData(instance))
        FlickerFreeUpdate(instance, data, false);
}

void TreeView_SetLockDrawing(PluginControl instance, bool value)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    data->LockDrawing = value;
    if (!value)
        TreeView_RequestUpdate(instance);
}

// The first paint creates the scroll bar and marks the layout dirty, so Draw lays out again with
// the bar in place. Painted enables FlickerFreeUpdate from here on. The graphics are unlocked even
// when the tab panel is hidden.
void TreeView_Paint(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    PluginObject graphics = Host::GetControlGraphics(instance);
    if (!data->Scrollbar) {
        InitScrollBar(instance, data);
        data->LayoutDirty = true;
    }
    data->Painted = true;
    if (GetTabPanelVisible(instance))
        TreeView_Draw(instance, data, graphics, false);
    UnlockObject(graphics);
}

// Draw works in control coordinates, so the origin is shifted by the control's top-left and
// restored afterwards. With bounds at (40,10), the frame drawn at (41,11) lands at (1,1) of the
// given graphics.
void TreeView_OffScreenPaint(PluginControl instance, PluginObject graphics)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || !graphics)
        return;
    const PluginRect bounds = Host::GetControlBounds(instance);
    TreeView_Resize(instance);
    int32_t x = 0;
    int32_t y = 0;
    GetGraphicsOrigin(graphics, &x, &y);
    SetGraphicsOrigin(graphics, -bounds.left, -bounds.top);
    TreeView_Draw(instance, data, graphics, false);
    SetGraphicsOrigin(graphics, x, y);
}

// ---- Drawing

void TreeView_Draw(PluginControl instance, TreeViewData* data, PluginObject graphics, bool)
{
    const PluginRect bounds = Host::GetControlBounds(instance);
    if (data->LayoutDirty)
        TreeView_Resize(instance);
    // A zero VisibleWidth means Resize found no room for rows, so nothing at all is drawn.
    if (data->VisibleWidth == 0 || !graphics)
        return;
    Host::SelectGraphics(graphics);
    Theme::DrawListBoxFrame(Inset(bounds, 1), kThemeStateActive);
    graphicsUseOldRendererSetter(graphics, true);

    // The header picture is rebuilt only when marked dirty and is copied to RowsLeft, one pixel
    // below the top frame line.
    if (data->HasHeader) {
        TreeViewHeaderData& header = data->Header;
        if (header.Dirty)
            TreeViewHeader_Paint(&header, data->ColumnCount, data->Columns);
        GraphicsDrawPicture(graphics, header.HeaderPicture, data->RowsLeft, 1, header.HeaderWidth, kHeaderPictureHeight,
                            0, 0, header.HeaderWidth, kHeaderPictureHeight);
    }

    // With NodeHeight 18 and VerticalScroll 40, the first row is 2 at offset 36 - 40 = -4, so its
    // top 4 pixels are cut off.
    data->FirstVisibleRow = data->VerticalScroll / data->NodeHeight;
    data->FirstRowOffset = data->FirstVisibleRow * data->NodeHeight - data->VerticalScroll;
    int32_t y = data->FirstRowOffset;
    const int32_t rows = RowCount(data);
    // PaintNode advances y by one row each time; the loop stops at the last row or once y passes
    // the rows area.
    for (int32_t row = data->FirstVisibleRow; row < rows && y < data->VisibleHeight; ++row) {
        PluginObject node = IArray_GetAt(data->ScreenVector, row);
        TreeView_PaintNode(instance, data, graphics, row, node, y);
        UnlockObject(node);
    }
    // Fills below the last row with BackColor. Clamping top to 0 keeps the fill from starting
    // above the rows area.
    if (y < data->VisibleHeight) {
        const int32_t top = std::max(y, 0);
        ForeColorSetter(graphics, data->BackColor);
        GraphicsFillRect(graphics, data->RowsLeft, data->RowsTop + top, data->VisibleWidth, data->VisibleHeight - top);
    }

    // The scroll bar and focus ring draw through the host's selected graphics, so it is selected
    // again before them.
    Host::SelectGraphics(graphics);
    if (data->Scrollbar)
        data->Scrollbar->Draw();
    if (data->HasFocus)
        DrawFocusRing(instance, data, true);
}

// Each row is composed in the one-row buffer and then copied. A row wholly above the rows area
// only advances y. The drop target gets the current selection colour; other rows alternate on row
// % 2. A row cut at the top copies from source y -y: with h 18 and y -4, 14 pixels are copied from
// 4. The last row is clipped to VisibleHeight - y.
void TreeView_PaintNode(PluginControl, TreeViewData* data, PluginObject graphics, int32_t row, PluginObject node,
                        int32_t& y)
{
    const int32_t h = data->NodeHeight;
    if (y + h <= 0) {
        y += h;
        return;
    }
    const PluginColor background = node && node == data->DropTarget ? data->CurrentSelectionColor
        : row % 2                                                   ? data->NodeEvenColor
                                                                    : data->NodeOddColor;
    TreeViewNode_Paint(node, &data->RowBuffer, data->VisibleWidth, data->HorizontalScroll, background);
    PluginObject picture = data->RowBuffer.RowPicture;
    const int32_t width = data->VisibleWidth;
    if (y < 0) {
        GraphicsDrawPicture(graphics, picture, data->RowsLeft, data->RowsTop, width, h + y, 0, -y, width, h + y);
    } else {
        const int32_t height = std::min(h, data->VisibleHeight - y);
        GraphicsDrawPicture(graphics, picture, data->RowsLeft, data->RowsTop + y, width, height, 0, 0, width, height);
    }
    y += h;
}

// Draws only the ring, outside a full draw.
void DrawFocus(PluginControl instance, bool draw)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    // Outside a draw the ring goes straight onto the control.
    PluginObject graphics = Host::GetControlGraphics(instance);
    Host::SelectGraphics(graphics);
    DrawFocusRing(instance, data, draw);
    UnlockObject(graphics);
}

// ---- Layout

PluginRect TreeView_ScrollbarBounds(const TreeViewData* data, const PluginRect& bounds)
{
    // Sits at the right edge, ScrollbarWidth wide, below the header band (or the 1-pixel frame),
    // ending one pixel above the bottom frame line.
    return PluginRect{bounds.right - data->ScrollbarWidth, bounds.top + (data->HasHeader ? kHeaderBandHeight : 1),
                      bounds.right, bounds.bottom - 1};
}

// The frame takes one pixel on each side. With a header 200 pixels high, VisibleHeight is 200 - 17
// - 1 = 182 and RowsTop is 17. The scroll bar must be recalculated after VisibleHeight is known,
// because it reads it.
void TreeView_Resize(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    const PluginRect bounds = Host::GetControlBounds(instance);
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        data->VisibleWidth = 0;
        return;
    }
    // The one-row buffer is rebuilt only when the rows area changes size or there is no picture
    // yet.
    const int32_t oldWidth = data->VisibleWidth;
    const int32_t oldHeight = data->VisibleHeight;
    if (data->HasHeader) {
        data->VisibleHeight = height - kHeaderBandHeight - 1;
        data->RowsTop = kHeaderBandHeight;
        TreeViewHeader_Resize(&data->Header, width - 2, data->TextFont, data->TextSize);
    } else {
        data->VisibleHeight = height - 2;
        data->RowsTop = 1;
    }
    if (data->VisibleHeight <= 0) {
        data->VisibleWidth = 0;
        return;
    }
    const bool overflow = TreeView_RecalculateScrollbar(instance);
    // The bar overlaps the right frame pixel, hence the -1. A width of 200 with ScrollbarWidth 16
    // gives 200 - 2 - 15 = 183.
    data->VisibleWidth = width - 2 - (overflow ? data->ScrollbarWidth - 1 : 0);
    if (data->VisibleWidth <= 0) {
        data->VisibleWidth = 0;
        return;
    }
    if (data->VisibleWidth != oldWidth || data->VisibleHeight != oldHeight || !data->RowBuffer.RowPicture)
        TreeView_ResizeOffScreenBuffer(instance);
    TreeView_EnsureColumnWidth(data);
}

// Clears LayoutDirty and returns whether the rows overflow the rows area. Without a bar, the range
// is stored directly, with 1 when the rows fit. For example, 20 rows of 18 against 182 visible
// give a maximum of 360 - 182 = 178.
bool TreeView_RecalculateScrollbar(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return false;
    data->LayoutDirty = false;
    const int64_t content = ContentHeight(data);
    const bool fits = content <= data->VisibleHeight;
    CScrollbar* bar = data->Scrollbar;
    if (!bar) {
        data->ScrollRange = fits ? 1 : static_cast<int32_t>(content - data->VisibleHeight);
        if (fits)
            data->VerticalScroll = 0;
        return !fits;
    }
    if (fits) {
        bar->SetVisible(false);
        TreeView_SetScrollbarMax(instance, 1, 1);
        // The range stays 1 as callers read it, but the view itself goes back to the top.
        bar->SetValue(0);
        data->VerticalScroll = 0;
        return false;
    }
    TreeView_SetScrollbarMax(instance, static_cast<int32_t>(content - data->VisibleHeight), data->VisibleHeight);
    bar->SetVisible(true);
    if (bar->GetValue() != data->VerticalScroll)
        bar->SetValue(data->VerticalScroll);
    return true;
}

void TreeView_SetScrollbarMax(PluginControl instance, int32_t max, int32_t visibleHeight)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || !data->Scrollbar)
        return;
    CScrollbar* bar = data->Scrollbar;
    // The current value is pulled down to a smaller max first, so the view never stays beyond the
    // new end.
    if (data->VerticalScroll > max) {
        bar->SetValue(max);
        data->VerticalScroll = max;
    }
    // One page is the visible height less one row, so the row at the edge stays in view; a rows
    // area lower than one row still pages forward by one pixel.
    bar->SetMax(max, std::max(1, visibleHeight - data->NodeHeight));
}

// Also drops the erase procedure, so a released buffer holds no references at all.
void TreeView_ReleaseRowBuffer(GraphicsContext& buffer)
{
    Release(buffer.RowPicture, UnlockObject);
    Release(buffer.RowGraphics, UnlockObject);
    Release(buffer.QuartzContext, UnlockObject);
    buffer.EraseProc = nullptr;
}

// The picture is one row high (VisibleWidth × NodeHeight); every row is painted into it in turn.
// The port is locked while the buffer holds it, and ReleaseRowBuffer unlocks it again.
void TreeView_ResizeOffScreenBuffer(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    GraphicsContext& buffer = data->RowBuffer;
    TreeView_ReleaseRowBuffer(buffer);
    buffer.RowPicture = Host::NewPicture(data->VisibleWidth, data->NodeHeight, kRowPictureDepth);
    buffer.RowGraphics = Host::PictureGraphics(buffer.RowPicture);
    buffer.CurrentStyle = 0;
    GraphicsTextFontSetter(buffer.RowGraphics, data->TextFont);
    GraphicsTextSizeSetter(buffer.RowGraphics, data->TextSize);
    PluginPictureDescription description{0, 0, 0, nullptr};
    if (Host::LockPictureDescription(buffer.RowPicture, &description)) {
        Host::UnlockPictureDescription(buffer.RowPicture);
        LockObject(description.port);
        buffer.QuartzContext = description.port;
    }
    ComputeBaseline(data);
    buffer.EraseProc = reinterpret_cast<void*>(&MyThemeEraseProc);
    graphicsUseOldRendererSetter(buffer.RowGraphics, true);
}

// ---- Appearance properties

int32_t TreeView_GetNodeHeight(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    return data ? data->NodeHeight : 0;
}

// The expander centre is half the height plus one: 18 gives 10. LineStep follows, so an arrow step
// moves one row. The buffer is rebuilt only if it exists. No relayout or redraw is requested here.
void TreeView_SetNodeHeight(PluginControl instance, int32_t value)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    if (value < kMinimumNodeHeight)
        value = kMinimumNodeHeight;
    if (value % 2)
        ++value;
    if (value == data->NodeHeight)
        return;
    data->NodeHeight = value;
    data->ExpanderCenter = value / 2 + 1;
    if (data->Scrollbar)
        data->Scrollbar->LineStep = value;
    if (data->RowBuffer.RowPicture)
        TreeView_ResizeOffScreenBuffer(instance);
}

// A null name is ignored. The new name is locked before the old one is unlocked, so setting the
// same string again keeps it alive.
void TreeView_SetFontName(PluginControl instance, PluginString name)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || !name)
        return;
    LockString(name);
    UnlockString(data->TextFont);
    data->TextFont = name;
    ApplyFont(data);
}

void TreeView_SetFontSize(PluginControl instance, int32_t size)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || size < kMinimumTextSize)
        return;
    data->TextSize = size;
    ApplyFont(data);
}

// The selection counts as active only when the control is active and has focus. Each state then
// uses its custom colour when its Has flag is set, and the theme colour otherwise.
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

// Every selection-colour setter recomputes CurrentSelectionColor right away, but none of them
// redraws.
template <typename T, T TreeViewData::*Field>
void SetColourField(PluginControl instance, T value)
{
    if (TreeViewData* data = GetTreeViewData(instance)) {
        data->*Field = value;
        TreeView_CalculateSelectionColor(instance);
    }
}

void TreeView_SetSelectionColor(PluginControl instance, PluginColor color)
{
    SetColourField<PluginColor, &TreeViewData::SelectionColor>(instance, color);
}

void TreeView_SetHasSelectionColor(PluginControl instance, bool value)
{
    SetColourField<bool, &TreeViewData::HasSelectionColor>(instance, value);
}

void TreeView_SetInactiveSelectionColor(PluginControl instance, PluginColor color)
{
    SetColourField<PluginColor, &TreeViewData::InactiveSelectionColor>(instance, color);
}

void TreeView_SetHasInactiveSelectionColor(PluginControl instance, bool value)
{
    SetColourField<bool, &TreeViewData::HasInactiveSelectionColor>(instance, value);
}

// Before the first paint there is no bar, so only a bounds change is handled. Disabling the
// control also drops focus, which switches to the inactive colour.
void TreeView_StateChanged(PluginControl instance, uint32_t flags)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    if (!data->Scrollbar) {
        if (flags & PLUGIN_STATE_BOUNDS)
            TreeView_Resize(instance);
        return;
    }
    if (flags & PLUGIN_STATE_ACTIVATION)
        TreeView_CalculateSelectionColor(instance);
    if (flags & PLUGIN_STATE_ENABLED) {
        const bool enabled = Host::GetControlEnabled(instance);
        data->Scrollbar->SetEnabled(enabled);
        if (!enabled) {
            data->HasFocus = false;
            TreeView_CalculateSelectionColor(instance);
        }
    }
    if (flags & PLUGIN_STATE_BOUNDS) {
        data->Scrollbar->SetBounds(TreeView_ScrollbarBounds(data, Host::GetControlBounds(instance)));
        TreeView_Resize(instance);
    }
}

// ---- Scrolling and measures

int32_t TreeView_GetVScrollValue(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return 0;
    return data->Scrollbar ? data->Scrollbar->GetValue() : data->VerticalScroll;
}

// When every row fits, the value becomes 0 whatever was asked. Otherwise it is clamped to [0,
// ScrollRange] without a bar, or to the bar's min..max with one. A redraw happens only while the
// bar is visible.
void TreeView_SetVScrollValue(PluginControl instance, int32_t value)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    LayoutBeforeMeasure(instance, data);
    const bool fits = RowsFit(data);
    CScrollbar* bar = data->Scrollbar;
    if (!bar) {
        data->VerticalScroll = fits ? 0 : std::clamp(value, 0, std::max(0, data->ScrollRange));
        return;
    }
    const int32_t clamped = fits ? 0 : std::clamp(value, bar->GetMin(), std::max(bar->GetMin(), bar->GetMax()));
    data->VerticalScroll = clamped;
    bar->SetValue(clamped);
    if (bar->IsVisible())
        FlickerFreeUpdate(instance, data, false);
}

int32_t TreeView_GetVScrollMax(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return 0;
    LayoutBeforeMeasure(instance, data);
    return data->Scrollbar ? data->Scrollbar->GetMax() : data->ScrollRange;
}

// HorizontalScroll is stored negated; the public value is its positive form.
int32_t TreeView_GetHScrollValue(PluginControl instance)
{
    TreeViewData* data = GetTreeViewData(instance);
    return data ? -data->HorizontalScroll : 0;
}

// This acts only with exactly one column, and skips a value that is already set.
void TreeView_SetHScrollValue(PluginControl instance, int32_t value)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data || data->ColumnCount != 1 || value == -data->HorizontalScroll)
        return;
    data->HorizontalScroll = -value;
    FlickerFreeUpdate(instance, data, false);
}

// The visible measures bring the layout up to date first, so they are correct even before the
// first paint.
int32_t TreeView_GetMeasures(PluginControl instance, int32_t part)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return 0;
    switch (part) {
    case kMeasureScrollbarWidth:
        return GetPlatformScrollBarWidth();
    case kMeasureVisibleHeight:
        LayoutBeforeMeasure(instance, data);
        return data->VisibleHeight;
    case kMeasureVisibleWidth:
        LayoutBeforeMeasure(instance, data);
        return data->VisibleWidth;
    case kMeasureNodeHeight:
        return data->NodeHeight;
    case kMeasureIndent:
        return kIndentPerLevel;
    default:
        return 0;
    }
}

// This scrolls just far enough to show the row. With NodeHeight 18, 182 visible, scroll 0 and
// index 12, the bottom 234 is past 182, so the scroll becomes 52 and the row is bottom-aligned. A
// row above the view is top-aligned, and a row already shown leaves the scroll as it is.
void TreeView_ScrollNodeToView(PluginControl instance, int32_t index)
{
    TreeViewData* data = GetTreeViewData(instance);
    if (!data)
        return;
    const int32_t top = index * data->NodeHeight;
    const int32_t bottom = top + data->NodeHeight;
    const int32_t value = TreeView_GetVScrollValue(instance);
    const int32_t visible = TreeView_GetMeasures(instance, kMeasureVisibleHeight);
    if (bottom > value + visible)
        TreeView_SetVScrollValue(instance, bottom - visible);
    else if (top < value)
        TreeView_SetVScrollValue(instance, top);
}
