/*
 * Draws one ListContextBar button and tests hits on it. Draw paints the separator at the button's
 * right edge, then a translucent dark layer when pressed, then the glyph chosen by ButtonType. The
 * glyph comes from a fixed pixel table, each pixel a 1×1 rectangle shifted by StartOffset. The bar
 * sets IsDown through MouseDown and its own move and release handling, and calls Draw in its paint
 * pass.
 */
#include "mainwindow/ListContextBarButton.h"

#include <QColor>
#include <QPainter>
#include <span>

namespace {
// One pixel of a glyph: x relative to the button's left edge, y from the bar's top.
struct GlyphPixel {
    // Relative to the button's left edge, so one table serves a button at any StartOffset.
    int x;
    int y;
    QRgb colour;
};

// Only the listed pixels are painted; everything else in the button keeps the background or
// pressed layer beneath.
constexpr GlyphPixel kCross[] = {
    {13, 7, 0x535353},  {14, 7, 0x4C4C4C},  {13, 8, 0x515151},  {14, 8, 0x4A4A4A},  {13, 9, 0x525252},
    {14, 9, 0x4A4A4A},  {10, 10, 0x4F4F4F}, {11, 10, 0x585858}, {12, 10, 0x484848}, {13, 10, 0x484848},
    {14, 10, 0x484848}, {15, 10, 0x484848}, {16, 10, 0x484848}, {17, 10, 0x484848}, {10, 11, 0x545454},
    {11, 11, 0x4D4D4D}, {12, 11, 0x4D4D4D}, {13, 11, 0x484848}, {14, 11, 0x484848}, {15, 11, 0x4D4D4D},
    {16, 11, 0x4D4D4D}, {17, 11, 0x4D4D4D}, {10, 12, 0xEDEDED}, {11, 12, 0xEDEDED}, {12, 12, 0xEDEDED},
    {13, 12, 0x4F4F4F}, {14, 12, 0x484848}, {15, 12, 0xEDEDED}, {16, 12, 0xEDEDED}, {17, 12, 0xEDEDED},
    {13, 13, 0x505050}, {14, 13, 0x484848}, {13, 14, 0x555555}, {14, 14, 0x4D4D4D}, {13, 15, 0xEDEDED},
    {14, 15, 0xEDEDED},
};

constexpr GlyphPixel kOperations[] = {
    // The gear.
    {12, 6, 0x414141},
    {13, 6, 0x3E3E3E},
    {9, 7, 0x7C7C7C},
    {10, 7, 0x595959},
    {11, 7, 0xC2C2C2},
    {12, 7, 0x444444},
    {13, 7, 0x424242},
    {14, 7, 0xC2C2C2},
    {15, 7, 0x595959},
    {16, 7, 0x7C7C7C},
    {9, 8, 0x5B5B5B},
    {10, 8, 0x4A4A4A},
    {11, 8, 0x4B4B4B},
    {12, 8, 0x484848},
    {13, 8, 0x484848},
    {14, 8, 0x4B4B4B},
    {15, 8, 0x4A4A4A},
    {16, 8, 0x5B5B5B},
    {9, 9, 0xC6C6C6},
    {10, 9, 0x4F4F50},
    {11, 9, 0x555555},
    {12, 9, 0xAFAFAF},
    {13, 9, 0xB0B0B0},
    {14, 9, 0x555555},
    {15, 9, 0x4F4F50},
    {16, 9, 0xC6C6C6},
    {8, 10, 0x4D4D4D},
    {9, 10, 0x525252},
    {10, 10, 0x545353},
    {11, 10, 0xACACAC},
    {12, 10, 0xEAEAEA},
    {13, 10, 0xEBEBEB},
    {14, 10, 0xACACAC},
    {15, 10, 0x545353},
    {16, 10, 0x525252},
    {17, 10, 0x4D4D4D},
    {8, 11, 0x4C4C4C},
    {9, 11, 0x505050},
    {10, 11, 0x545353},
    {11, 11, 0xAAAAAA},
    {12, 11, 0xE7E7E7},
    {13, 11, 0xE8E8E8},
    {14, 11, 0xAAAAAA},
    {15, 11, 0x545353},
    {16, 11, 0x505050},
    {17, 11, 0x4C4C4C},
    {9, 12, 0xC1C1C1},
    {10, 12, 0x4E4E4F},
    {11, 12, 0x535254},
    {12, 12, 0xA7A7A7},
    {13, 12, 0xA8A8A8},
    {14, 12, 0x535254},
    {15, 12, 0x4E4E4F},
    {16, 12, 0xC1C1C1},
    {9, 13, 0x595959},
    {10, 13, 0x494949},
    {11, 13, 0x474747},
    {12, 13, 0x474747},
    {13, 13, 0x484848},
    {14, 13, 0x474747},
    {15, 13, 0x494949},
    {16, 13, 0x595959},
    {9, 14, 0x777777},
    {10, 14, 0x555555},
    {11, 14, 0xBCBCBC},
    {12, 14, 0x424242},
    {13, 14, 0x404040},
    {14, 14, 0xBCBCBC},
    {15, 14, 0x555555},
    {16, 14, 0x777777},
    {12, 15, 0x3C3E3D},
    {13, 15, 0x393B3A},
    // The triangle.
    {21, 10, 0x9E9E9E},
    {22, 10, 0x3A3A3A},
    {23, 10, 0x393939},
    {24, 10, 0x393939},
    {25, 10, 0x929292},
    {22, 11, 0x7E7E7E},
    {23, 11, 0x393939},
    {24, 11, 0x717171},
    {23, 12, 0x7B7B7B},
};

void SetPixels(QPainter& g, int offset, std::span<const GlyphPixel> pixels)
{
    // Each pixel is filled as its own opaque 1×1 rectangle, replacing whatever was painted there
    // before.
    for (const GlyphPixel& pixel : pixels)
        g.fillRect(offset + pixel.x, pixel.y, 1, 1, QColor::fromRgb(pixel.colour));
}

// The pressed look: black over the button at 55/255, a picture's mask of grey C8C8C8.
constexpr int kPressedAlpha = 0xFF - 0xC8;
} // namespace

ListContextBarButton::ListContextBarButton(int startOffset, int buttonType)
    : StartOffset(startOffset), ButtonType(buttonType)
{}

void ListContextBarButton::Draw(QPainter& g) const
{
    // The separator is a one-pixel column at EndOffset, from y = 1 down. With StartOffset 0 and
    // Width 28 it stands at x = 28, so a button starting at 29 begins just past it.
    g.fillRect(EndOffset(), 1, 1, kBarHeight, QColor::fromRgb(0xCDCDCD));
    // A light column just left of the separator, from y = 10 for kBarHeight - 9 = 13 rows, down to
    // y = 22.
    g.fillRect(EndOffset() - 1, 10, 1, kBarHeight - 9, QColor::fromRgb(0xFCFCFC));
    // The pressed layer spans StartOffset to EndOffset - 1 over the full height. It is drawn
    // before the glyph, so the glyph is not shaded.
    if (IsDown)
        g.fillRect(StartOffset, 0, Width, kBarHeight, QColor(0, 0, 0, kPressedAlpha));
    if (ButtonType == Cross)
        DrawCross(g, StartOffset);
    else if (ButtonType == Operations)
        DrawOperations(g, StartOffset);
}

bool ListContextBarButton::HitTest(int x, int y) const
{
    // The strict bounds keep the left edge and the separator column out. With StartOffset 0 and
    // Width 28, x from 1 to 27 and y from 1 to 21 hit.
    return StartOffset < x && x < EndOffset() && 0 < y && y < kBarHeight;
}

bool ListContextBarButton::MouseDown(int, int)
{
    // The position is ignored: any press the bar routes here presses the button.
    IsDown = true;
    return true;
}

void ListContextBarButton::DrawCross(QPainter& g, int offset) { SetPixels(g, offset, kCross); }

void ListContextBarButton::DrawOperations(QPainter& g, int offset) { SetPixels(g, offset, kOperations); }
