/*
 * Paints one tree row into a row-sized buffer, starting from TreeViewNode_Paint. That function
 * sets the row's text style and lays down the background or selection for column 0. It then draws
 * the expander, dotted tree lines, checkbox, image and text, and hands columns 1 onward to
 * PaintColumns. Host drawing goes to context->RowGraphics, while theme buttons and tree lines go
 * to context->QuartzContext. Horizontal positions come from hOffset plus 18 per level; vertical
 * ones come from NodeHeight, ExpanderCenter and the context's Baseline.
 */
#include "RowPainting.h"

#include "HostLink.h"
#include "Nodes.h"
#include "Registration.h"
#include "ThemeLink.h"

#include <algorithm>
#include <cmath>

namespace {

// Worked example: hOffset 0 and Level 2 give base 36 and x0 3. With no image, a plain node's text
// starts at 33 and a checkbox node's at 41.
constexpr int32_t kIndentPerLevel = 18;
// Image shift for checkbox nodes. It clears the box drawn from base - 16 to base + 4, so the image
// starts at base + 6.
constexpr int32_t kCheckboxShift = 18;
constexpr PluginColor kBlack = 0x000000;
constexpr PluginColor kExpanderFrame = 0x9694A2;
// DrawTreeLines walks ancestor columns only while the level is at least 3, and draws a horizontal
// line without an expander only above level 2. Levels below 3 therefore get no vertical dots.
constexpr int32_t kFirstLevelWithLines = 3;
constexpr int32_t kStyleBold = 1;
constexpr int32_t kStyleItalic = 2;
constexpr int32_t kStyleUnderline = 4;
// The Mac bit of SelectionSeparator; when set, selected rows leave their last pixel line for a
// separator.
constexpr int32_t kMacSeparatorBit = 1;

// The selection gradient: top edge, then bottom edge.
constexpr float kShadingStops[8] = {0.266f, 0.6f, 0.894f, 1.0f, 0.0f, 0.3725f, 0.8078f, 1.0f};

// Interior of the drawn expander box, rows y + 1 to y + 7, columns x + 1 to x + 7; 0 marks a pixel
// left for the sign.
constexpr PluginColor kSign = 0;
constexpr PluginColor kExpanderInterior[7][7] = {
    {0xFEFEFC, 0xFFFFFD, 0xFEFFFD, 0xFFFFFF, 0xFFFFFF, 0xFFFFFD, 0xFEFFFD},
    {0xFDFEFF, 0xFDFDFD, 0xFDFDFD, kSign, 0xFDFDFD, 0xFDFFFC, 0xF7F8FC},
    {0xF8FAF9, 0xF9FBF8, 0xF8F8F8, kSign, 0xF9F9FB, 0xF1F2F6, 0xE8ECEF},
    {0xF6F7FB, kSign, kSign, kSign, kSign, kSign, 0xE1E4EB},
    {0xF6F6F8, 0xF3F3F5, 0xF1F3F2, kSign, 0xECF0F3, 0xE5EAF0, 0xDDE2E8},
    {0xE6EBEF, 0xDDE5E8, 0xDBDFE8, kSign, 0xDADEE7, 0xD4DBE3, 0xD4D8E1},
    {0xD6DAE5, 0xCBD3DE, 0xC3D0D9, 0xC6D0DA, 0xC4CED8, 0xC6CED9, 0xC7CDDB},
};
// The sign column of an expanded box (rows y + 2, y + 3, y + 5, y + 6).
constexpr PluginColor kMinusColumn[4] = {0xFDFDFD, 0xF7F6FC, 0xEFF0F2, 0xDBDFE8};

// Clamps each channel to 0..1, rounds it to 0..255 and packs red, green and blue as 0xRRGGBB;
// alpha is dropped. For example, 0.6 becomes 153 (0x99).
PluginColor ToColor(const float* rgba)
{
    auto channel = [](float c) { return static_cast<PluginColor>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    return (channel(rgba[0]) << 16) | (channel(rgba[1]) << 8) | channel(rgba[2]);
}

void Fill(PluginObject graphics, PluginColor color, int32_t x, int32_t y, int32_t width, int32_t height)
{
    ForeColorSetter(graphics, color);
    GraphicsFillRect(graphics, x, y, width, height);
}

void Line(PluginObject graphics, PluginColor color, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ForeColorSetter(graphics, color);
    Host::GraphicsDrawLine(graphics, x1, y1, x2, y2);
}

// The selection of a cell: the gradient while the selection is shaded, else the selection colour.
void FillSelection(const TreeViewData& data, PluginObject graphics, bool shade, int32_t x, int32_t y, int32_t width,
                   int32_t height)
{
    if (shade)
        DrawShading(graphics, data.NodeHeight, x, y, width, height);
    else
        Fill(graphics, data.CurrentSelectionColor, x, y, width, height);
}

// False when the node has no record; otherwise the answer for this node under its parent.
bool IsLastChild(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    return record && TreeVideNode_IsLasChild(record->Parent, node);
}

void DrawTreeLines(PluginObject node, const TreeViewNodeRecord& record, const TreeViewData& data, PluginObject context,
                   bool hasExpander, int32_t x0)
{
    const int32_t h = data.NodeHeight;
    const int32_t m = data.ExpanderCenter;
    const bool checkbox = record.Kind == kNodeKindCheckbox;
    int32_t lineX = x0 + 7;
    PluginObject current = node;
    // The first pass draws this node's own column at x0 + 7. Each later pass moves one ancestor up
    // and 18 pixels left.
    for (int32_t level = record.Level; level >= kFirstLevelWithLines; --level) {
        if (current == node) {
            const bool last = IsLastChild(node);
            if (hasExpander) {
                // Leaves a 10-pixel gap for the expander box. With h = 20, c = 5: dots fall at y
                // 1, 3 and 5 above the box and, unless the node is the last child, at 16 and below
                // under it.
                const int32_t c = (h - 10) / 2;
                DrawVerticalDotedLine(context, lineX, 0, c);
                if (!last)
                    DrawVerticalDotedLine(context, lineX, c + 10, c);
            } else {
                // A last child without an expander stops at the centre, forming an elbow with the
                // horizontal line. Other nodes run the full height, so the line reaches the next
                // sibling.
                DrawVerticalDotedLine(context, lineX, 0, last ? m : h);
            }
        } else if (!IsLastChild(current)) {
            DrawVerticalDotedLine(context, lineX, 0, h);
        }
        const TreeViewNodeRecord* currentRecord = NodeRecord(current);
        current = currentRecord ? currentRecord->Parent : nullptr;
        lineX -= kIndentPerLevel;
    }
    if (hasExpander) {
        // The horizontal dots start right of the expander at x0 + 12 and are shorter for checkbox
        // nodes (8 against 16). When expanded, a vertical line at x0 + 25 drops into the
        // children's column, since a child's own column sits at its x0 + 7 = x0 + 18 + 7.
        DrawHorizontalDotedLine(context, x0 + 12, m - 1, checkbox ? 8 : 16);
        if (record.ExpandedFlag)
            DrawVerticalDotedLine(context, x0 + 25, checkbox ? m + 4 : m, h);
    } else if (record.Level > 2) {
        // Without an expander, the line starts at x0 + 8, one pixel right of this node's vertical
        // line at x0 + 7.
        DrawHorizontalDotedLine(context, x0 + 8, m - 1, checkbox ? 12 : 20);
    }
}

// Bits 1, 2 and 4 select bold, italic and underline. CurrentStyle caches the last style applied,
// so the three setters run only when the style differs; this works only while nothing else changes
// those settings on RowGraphics.
void SetStyle(GraphicsContext* context, int32_t style)
{
    if (style == context->CurrentStyle)
        return;
    GraphicsBoldSetter(context->RowGraphics, style & kStyleBold);
    GraphicsUnderlineSetter(context->RowGraphics, style & kStyleUnderline);
    GraphicsItalicSetter(context->RowGraphics, style & kStyleItalic);
    context->CurrentStyle = style;
}

// The cells of columns 1 and on, from x = the width of column 0, and the rest of the row after them.
void PaintColumns(const TreeViewNodeRecord& record, const TreeViewData& data, GraphicsContext* context, int32_t width,
                  PluginColor background, bool selectedFullRow, bool shade, int32_t separator)
{
    PluginObject g = context->RowGraphics;
    const int32_t h = data.NodeHeight;
    // Cells take the selected text colour only for a full-row selection while the selection is
    // active.
    const PluginColor textColor = selectedFullRow && data.SelectionActive ? data.SelectedTextColor : record.TextColor;
    // The separator pixel line is kept out of selected cells and drawn over afterwards in the
    // background colour.
    const int32_t cellHeight = selectedFullRow ? h - separator : h;
    int32_t x = data.Columns[0].Width;
    const TreeViewSubItem* item = record.SubItemsHead;
    // Stops at ColumnCount or when the sub-items run out, whichever comes first. For example, with
    // widths 100, 80 and 60 and one sub-item, a single cell covers 100 to 180 and the trailing
    // fill covers 180 to the row's end.
    for (int32_t j = 1; j < data.ColumnCount && item; ++j, item = item->Next) {
        const int32_t cellWidth = data.Columns[j].Width;
        if (selectedFullRow) {
            FillSelection(data, g, shade, x, 0, cellWidth, cellHeight);
            if (separator)
                Line(g, background, x, h - 1, x + cellWidth - 1, h - 1);
        } else {
            Fill(g, background, x, 0, cellWidth, h);
        }
        ForeColorSetter(g, textColor);
        GraphicsDrawString(g, item->Text, x + 2, context->Baseline, 0);
        x += cellWidth;
    }
    // The columns already reach the row's width, so nothing is left to fill.
    if (x >= width)
        return;
    if (selectedFullRow) {
        FillSelection(data, g, shade, x, 0, width - x, cellHeight);
        if (separator)
            Line(g, background, x, h - 1, width - 1, h - 1);
    } else {
        Fill(g, background, x, 0, width - x, h);
    }
}

} // namespace

// Reverses ToColor for 0xRRGGBB: 0x9694A2 gives red 150/255 ≈ 0.588, green 148/255, blue 162/255
// and alpha 1.
RGBAColor ColorToRGBA(PluginColor color)
{
    return RGBAColor{static_cast<float>(double(color / 0x10000) / 255),
                     static_cast<float>(double((color / 0x100) & 0xFF) / 255),
                     static_cast<float>(double(color & 0xFF) / 255), 1.0f};
}

RGBAColor MakeColor(float red, float green, float blue) { return RGBAColor{red, green, blue, 1.0f}; }

// info holds eight floats, the start colour followed by the end colour. in[0] is the position t,
// so t = 0.5 gives each channel's midpoint.
void interpolate(const float* info, const float* in, float* out)
{
    const float t = in[0];
    for (int i = 0; i < 4; ++i)
        out[i] = (1 - t) * info[i] + t * info[4 + i];
}

// Fills a vertical gradient from kShadingStops, one fill per pixel row, and draws nothing for an
// empty or negative rectangle.
void DrawShading(PluginObject graphics, int32_t, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    // One line per pixel row, the first in the top stop's colour and the last in the bottom stop's.
    for (int32_t row = 0; row < height; ++row) {
        // Height 5 gives t = 0, 0.25, 0.5, 0.75 and 1; height 1 uses only the top colour, avoiding
        // a division by zero.
        const float t = height > 1 ? float(row) / float(height - 1) : 0.0f;
        float colour[4];
        interpolate(kShadingStops, &t, colour);
        Fill(graphics, ToColor(colour), x, y + row, width, 1);
    }
}

// Sets every other pixel starting one below y: length 5 sets y + 1, y + 3 and y + 5.
void DrawVerticalDotedLine(PluginObject graphics, int32_t x, int32_t y, int32_t length)
{
    for (int32_t k = 0; k < length; k += 2)
        GraphicsPixelSetter(graphics, x, y + 1 + k, kBlack);
}

// Uses the same spacing along x on row y + 1, so a call at m - 1 dots row m.
void DrawHorizontalDotedLine(PluginObject graphics, int32_t x, int32_t y, int32_t length)
{
    for (int32_t k = 0; k < length; k += 2)
        GraphicsPixelSetter(graphics, x + k, y + 1, kBlack);
}

// Draws a 9-by-9 box at (x, y). The frame lines leave the four corner pixels out, the interior
// comes from kExpanderInterior, and the black sign is drawn last. width is the row's width: frame
// and interior columns past it are skipped, but the minus bar is always drawn.
void DrawEmulatedExpander(PluginObject graphics, int32_t x, int32_t y, int32_t width, bool collapsed)
{
    if (x + 1 < width) {
        ForeColorSetter(graphics, kExpanderFrame);
        Host::GraphicsDrawLine(graphics, x + 1, y, x + 7, y);
        Host::GraphicsDrawLine(graphics, x + 1, y + 8, x + 7, y + 8);
        Host::GraphicsDrawLine(graphics, x, y + 1, x, y + 7);
        Host::GraphicsDrawLine(graphics, x + 8, y + 1, x + 8, y + 7);
    }
    for (int32_t k = 1; k <= 7 && x + k + 1 < width; ++k)
        for (int32_t row = 1; row <= 7; ++row)
            if (const PluginColor color = kExpanderInterior[row - 1][k - 1]; color != kSign)
                GraphicsPixelSetter(graphics, x + k, y + row, color);
    // The sign's horizontal bar runs along row y + 4 from x + 2 to x + 6; a collapsed node adds
    // the vertical bar to make a plus.
    Line(graphics, kBlack, x + 2, y + 4, x + 6, y + 4);
    if (collapsed) {
        Line(graphics, kBlack, x + 4, y + 2, x + 4, y + 6);
    } else if (x + 5 < width) {
        const int32_t rows[4] = {2, 3, 5, 6};
        for (int i = 0; i < 4; ++i)
            GraphicsPixelSetter(graphics, x + 4, y + rows[i], kMinusColumn[i]);
    }
}

void TreeViewNode_PaintExpander(PluginObject node, GraphicsContext* context, int32_t x0,
                                const TreeViewSettings& settings, int32_t width)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    const TreeViewData* data = record ? GetTreeViewData(record->Owner) : nullptr;
    if (!data)
        return;
    const int32_t m = data->ExpanderCenter;
    // Style 0 uses the theme's disclosure button in a 13-by-16 box whose top is 9 above
    // ExpanderCenter, with value 1 when expanded. Other styles draw the emulated box in
    // RowGraphics at (x0 + 3, ExpanderCenter - 5).
    if (settings.ExpanderStyle == 0) {
        const PluginRect rect{x0 + 1, m - 9, x0 + 1 + 13, m - 9 + 16};
        Theme::DrawButton(context->QuartzContext, rect, PLUGIN_BUTTON_DISCLOSURE, record->ExpandedFlag ? 1 : 0,
                          record->ExpanderPressed ? PLUGIN_BUTTON_STATE_PRESSED : PLUGIN_BUTTON_STATE_ACTIVE);
    } else {
        DrawEmulatedExpander(context->RowGraphics, x0 + 3, m - 5, width, !record->ExpandedFlag);
    }
}

void TreeViewCheckBoxNode_PaintCheckBox(PluginObject node, GraphicsContext* context, int32_t x, int32_t height)
{
    const TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
    if (!checkbox)
        return;
    // Pressed takes priority over disabled. checkbox->State is passed through as the button's
    // value.
    const int32_t state = checkbox->CheckboxPressed ? PLUGIN_BUTTON_STATE_PRESSED
        : checkbox->Enabled                         ? PLUGIN_BUTTON_STATE_ACTIVE
                                                    : PLUGIN_BUTTON_STATE_INACTIVE;
    // The box is 20 pixels wide from x - 2 and spans the full row height. Called with base - 14,
    // it covers base - 16 to base + 4.
    const PluginRect rect{x - 2, 0, x - 2 + 20, height};
    Theme::DrawButton(context->QuartzContext, rect, PLUGIN_BUTTON_CHECKBOX, checkbox->State, state);
}

void TreeViewNode_Paint(PluginObject node, GraphicsContext* context, int32_t width, int32_t hOffset,
                        PluginColor background)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    const TreeViewData* data = record ? GetTreeViewData(record->Owner) : nullptr;
    // Without the owner's data, a column 0 or a row graphics, nothing is painted, not even the
    // background.
    if (!data || !data->Columns || data->ColumnCount < 1 || !context->RowGraphics)
        return;
    PluginObject g = context->RowGraphics;
    const int32_t h = data->NodeHeight;
    const bool checkbox = record->Kind == kNodeKindCheckbox;
    const int32_t base = hOffset + kIndentPerLevel * record->Level;
    const int32_t x0 = base - 33;
    const int32_t s = checkbox ? kCheckboxShift : 0;
    // Text starts after the image. For a plain node at base 36 with a 16-pixel image, the image
    // sits at x0 + 21 = 24 to 40 and the text at 36 + 16 - 9 = 43, three pixels after the image
    // ends.
    const int32_t textX = record->Image ? base + record->ImageWidth + (checkbox ? 8 : -9) : base + (checkbox ? 5 : -3);
    const int32_t c0 = data->Columns[0].Width;

    // The row's text style first, so that a selection box behind the text is measured in it.
    SetStyle(context, record->StyleBits);
    // Only MacSettings are read in this file, for full-row highlight, expander style and tree
    // lines alike.
    const bool selectedFullRow = record->SelectedFlag && data->MacSettings.HighlightFullRow;
    // The gradient is used only while the selection is active; an inactive selection falls back to
    // a flat CurrentSelectionColor.
    const bool shade = data->QuartzShading && data->SelectionActive;
    const int32_t separator = data->SelectionSeparator & kMacSeparatorBit ? 1 : 0;
    if (!record->SelectedFlag) {
        Fill(g, background, 0, 0, c0, h);
    } else if (selectedFullRow) {
        FillSelection(*data, g, shade, 0, 0, c0, h - separator);
        // The row's last pixel line, which the selection leaves out, separates it from the next.
        if (separator)
            Line(g, background, 0, h - 1, width - 1, h - 1);
    } else {
        Fill(g, background, 0, 0, c0, h);
        // Text-only selection: a box from one pixel before the text to one past its measured
        // width, inset 2 pixels at top and bottom.
        Fill(g, data->CurrentSelectionColor, textX - 1, 2, GraphicsStringWidth(g, record->Text) + 2, h - 4);
    }

    // The expander is drawn only when the record has a Children list.
    const bool hasExpander = record->Children != nullptr;
    if (hasExpander)
        TreeViewNode_PaintExpander(node, context, x0, data->MacSettings, width);
    if (data->MacSettings.DrawTreeLines)
        DrawTreeLines(node, *record, *data, context->QuartzContext, hasExpander, x0);
    if (checkbox)
        TreeViewCheckBoxNode_PaintCheckBox(node, context, base - 14, h);
    if (record->Image)
        GraphicsDrawPicture(g, record->Image, x0 + 21 + s, h / 2 - record->ImageHeight / 2, record->ImageWidth,
                            record->ImageHeight, 0, 0, record->ImageWidth, record->ImageHeight);

    // Selected text switches colour only while the selection is active; otherwise it keeps the
    // node's TextColor.
    ForeColorSetter(g, data->SelectionActive && record->SelectedFlag ? data->SelectedTextColor : record->TextColor);
    // The old renderer is switched off for the row text and column text, then switched back on at
    // the end.
    graphicsUseOldRendererSetter(g, false);
    GraphicsDrawString(g, record->Text, textX, context->Baseline, 0);
    if (data->ColumnCount > 1)
        PaintColumns(*record, *data, context, width, background, selectedFullRow, shade, separator);
    graphicsUseOldRendererSetter(g, true);
}
