#pragma once
// Painting one row into the control's one-row buffer: background or selection, expander, tree lines,
// check box, icon, styled text and the further columns. Row coordinates: x from the left edge of
// the rows area, y downward from the row's top.
#include "NodeRecords.h"
#include "TreeViewData.h"

// Paints the node's whole row, width pixels wide, moved right by hOffset, on the background colour.
void TreeViewNode_Paint(PluginObject node, GraphicsContext* context, int32_t width, int32_t hOffset,
                        PluginColor background);
// The expander in the style of the settings; x0 is the expander column.
void TreeViewNode_PaintExpander(PluginObject node, GraphicsContext* context, int32_t x0,
                                const TreeViewSettings& settings, int32_t width);
// The 9 x 9 plus (collapsed) or minus box with its top-left at (x, y); columns at or beyond
// width - 1 are left out.
void DrawEmulatedExpander(PluginObject graphics, int32_t x, int32_t y, int32_t width, bool collapsed);
// The check box of a check-box node, its rectangle starting at x - 2.
void TreeViewCheckBoxNode_PaintCheckBox(PluginObject node, GraphicsContext* context, int32_t x, int32_t height);
// The selection gradient over the rectangle.
void DrawShading(PluginObject graphics, int32_t rowHeight, int32_t x, int32_t y, int32_t width, int32_t height);
// Dotted lines (one pixel on, one off): both start one pixel below the y given.
void DrawVerticalDotedLine(PluginObject graphics, int32_t x, int32_t y, int32_t length);
void DrawHorizontalDotedLine(PluginObject graphics, int32_t x, int32_t y, int32_t length);

// A colour as four components from 0 to 1.
struct RGBAColor {
    float red, green, blue, alpha;
};
RGBAColor ColorToRGBA(PluginColor color);
RGBAColor MakeColor(float red, float green, float blue);
// The gradient's evaluation: info holds two colours (eight floats), out the colour at in[0].
void interpolate(const float* info, const float* in, float* out);
