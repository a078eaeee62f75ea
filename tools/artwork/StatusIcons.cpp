/*
 * Draws the 16 x 16 folder, document and lock icons. A folder or document is painted in two
 * stages: the shape and the badge as antialiased paths, then, after painter.end(), the badge's
 * glyph as single pixels set straight on the image, so it stays crisp. An ignored item is drawn
 * faded, with Shade turning its colours into light greys. The lock has no badge: it strokes a
 * shackle, fills a body and, after ending the painter, sets a keyhole pixel by pixel.
 */
#include "Artwork.h"

#include <QPainterPathStroker>

namespace {

// Takes the colour's grey value and moves it 45% of the way toward 235, adding 3 to blue for a
// cool tint, capped at 255. Example: grey 100 gives 100 + 135 * 45 / 100 = 160 in integers, so
// (160, 160, 163).
QColor Faded(const QColor& colour)
{
    const int grey = qGray(colour.rgb());
    const int light = grey + (235 - grey) * 45 / 100;
    return QColor(light, light, light + 3 > 255 ? 255 : light + 3);
}

QColor Shade(const QColor& colour, bool faded) { return faded ? Faded(colour) : colour; }

void DrawFolderShape(QPainter& painter, bool faded)
{
    // The back carries the tab at its top left: flat at y 2.5 up to x 5.8, then sloping down to y
    // 4 at x 7.3. Half-pixel coordinates put the one-pixel outline on pixel centres.
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.0);
    back.quadTo(1.5, 2.5, 2.0, 2.5);
    back.lineTo(5.8, 2.5);
    back.lineTo(7.3, 4.0);
    back.lineTo(14.0, 4.0);
    back.quadTo(14.5, 4.0, 14.5, 4.5);
    back.lineTo(14.5, 13.5);
    back.closeSubpath();
    FillOutlined(painter, back,
                 Vertical(2.5, 13.5, Shade(Palette::FolderBackTop, faded), Shade(Palette::FolderBackBottom, faded)),
                 Shade(Palette::FolderOutline, faded));

    // The front flap, a little lower than the back so the tab and the back's edge show.
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(1.5, 6.5);
    front.lineTo(14.5, 6.5);
    front.lineTo(14.5, 13.5);
    front.closeSubpath();
    FillOutlined(painter, front,
                 Vertical(6.5, 13.5, Shade(Palette::FolderFrontTop, faded), Shade(Palette::FolderFrontBottom, faded)),
                 Shade(Palette::FolderOutline, faded));
    // A translucent white line one pixel inside the flap's top edge gives it a lit rim.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    painter.drawLine(QPointF(2.5, 7.5), QPointF(13.5, 7.5));
}

void DrawDocumentShape(QPainter& painter, bool faded)
{
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    // PaperTop is not shaded, so even a faded page starts white at the top.
    FillOutlined(painter, page, Vertical(1.5, 14.5, Palette::PaperTop, Shade(Palette::PaperBottom, faded)),
                 Shade(Palette::PaperOutline, faded));

    QPainterPath fold;
    fold.moveTo(9.5, 1.5);
    fold.lineTo(9.5, 4.5);
    fold.lineTo(12.5, 4.5);
    fold.closeSubpath();
    FillOutlined(painter, fold, Shade(Palette::PaperFold, faded), Shade(Palette::PaperOutline, faded));

    // Antialiasing is off for the text lines so each fillRect covers whole pixels: three pixels at
    // y 4, six at y 6, 8 and 10, and four at y 12. It is turned back on before the badge is drawn.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor line = Shade(Palette::TextLine, faded);
    painter.fillRect(5, 4, 3, 1, line);
    for (int y = 6; y <= 12; y += 2)
        painter.fillRect(5, y, y == 12 ? 4 : 6, 1, line);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// A round badge in the lower right corner, nine pixels across, centred on pixel (11, 11).
void DrawRoundBadge(QPainter& painter, const QColor& fill, const QColor& outline)
{
    // A translucent white ring of radius 5 is drawn first to separate the badge from the icon
    // below; the disc of radius 4 is shaded from a lighter tint at the top to `fill`.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(11.5, 11.5), 5.0, 5.0);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Vertical(7, 16, fill.lighter(118), fill));
    painter.drawEllipse(QPointF(11.5, 11.5), 4.0, 4.0);
}

void DrawWarningBadge(QPainter& painter)
{
    QPainterPath triangle;
    // The apex is at (11.5, 6.2) and the base runs from x 7 to 16 at y 14.8, so the triangle
    // reaches the right edge of the icon; a two-pixel white rim goes under the amber fill.
    triangle.moveTo(11.5, 6.2);
    triangle.lineTo(16.0, 14.8);
    triangle.lineTo(7.0, 14.8);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(255, 255, 255, 230), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(triangle);
    painter.setPen(QPen(Palette::AmberOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Vertical(6, 15, Palette::Amber.lighter(115), Palette::Amber));
    painter.drawPath(triangle);
}

// Draws the badge that marks a status; the glyphs are set pixel by pixel after painting ends.
void DrawBadge(QPainter& painter, StatusBadge badge)
{
    // Conflict is the only status drawn as a triangle; the others share the round badge in
    // different colours.
    switch (badge) {
    case StatusBadge::None:
        break;
    case StatusBadge::Modified:
        DrawRoundBadge(painter, Palette::Red, Palette::RedOutline);
        break;
    case StatusBadge::NonVersioned:
        DrawRoundBadge(painter, Palette::Blue, Palette::BlueOutline);
        break;
    case StatusBadge::Ignored:
        DrawRoundBadge(painter, Palette::Grey, Palette::GreyOutline);
        break;
    case StatusBadge::Conflict:
        DrawWarningBadge(painter);
        break;
    }
}

void DrawBadgeGlyph(QImage& canvas, StatusBadge badge)
{
    switch (badge) {
    case StatusBadge::None:
        break;
    case StatusBadge::Modified:
        // The modified and conflict glyphs use the same pattern at x 11, rows 9 to 13: three
        // pixels, a gap, then one more. Modified draws it white on red; conflict draws it in dark
        // ink on amber.
        PixelGlyph(canvas, {11, 9}, {"#", "#", "#", ".", "#"}, Palette::Glyph);
        break;
    case StatusBadge::NonVersioned:
        // A three-by-five pattern starting at (10, 9), centred on the badge.
        PixelGlyph(canvas, {10, 9}, {"##.", "..#", ".#.", "...", ".#."}, Palette::Glyph);
        break;
    case StatusBadge::Ignored:
        // One row of five pixels, x 9 to 13 at y 11, across the badge's centre.
        PixelGlyph(canvas, {9, 11}, {"#####"}, Palette::Glyph);
        break;
    case StatusBadge::Conflict:
        PixelGlyph(canvas, {11, 9}, {"#", "#", "#", ".", "#"}, Palette::Ink);
        break;
    }
}

}

QImage DrawFolder16(StatusBadge badge)
{
    QImage canvas = NewCanvas(16, 16);
    QPainter painter;
    BeginPainting(painter, canvas);
    // Only Ignored fades the shape; the other statuses keep the full colours.
    DrawFolderShape(painter, badge == StatusBadge::Ignored);
    DrawBadge(painter, badge);
    // The painter ends before DrawBadgeGlyph sets pixels on the canvas, so the painted shapes are
    // complete before the glyph overwrites them.
    painter.end();
    DrawBadgeGlyph(canvas, badge);
    return canvas;
}

QImage DrawDocument16(StatusBadge badge)
{
    QImage canvas = NewCanvas(16, 16);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawDocumentShape(painter, badge == StatusBadge::Ignored);
    DrawBadge(painter, badge);
    painter.end();
    DrawBadgeGlyph(canvas, badge);
    return canvas;
}

QImage DrawLock16(bool locked)
{
    QImage canvas = NewCanvas(16, 16);
    QPainter painter;
    BeginPainting(painter, canvas);

    // The shackle: closed it enters the body on both sides; open it is swung to the right with
    // only its left leg in the body.
    const qreal shackleLeft = locked ? 4.5 : 8.5;
    QPainterPath shackle;
    shackle.moveTo(shackleLeft, 9.0);
    shackle.lineTo(shackleLeft, 5.5);
    shackle.arcTo(QRectF(shackleLeft, 1.5, 7.0, 8.0), 180, -180);
    shackle.lineTo(shackleLeft + 7.0, locked ? 9.0 : 6.5);
    // The stroker turns the centre line into a 2.2-pixel-wide outline shape that FillOutlined can
    // fill with a gradient and outline. Flat caps end the legs square, and simplified() merges the
    // stroke's overlapping parts into one outline.
    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    stroker.setCapStyle(Qt::FlatCap);
    FillOutlined(painter, stroker.createStroke(shackle).simplified(),
                 Vertical(1, 9, Palette::Steel, Palette::SteelDark), Palette::SteelOutline);

    QPainterPath body;
    const QRectF bodyRect = locked ? QRectF(2.5, 7.5, 11.0, 7.0) : QRectF(1.5, 7.5, 10.0, 7.0);
    body.addRoundedRect(bodyRect, 1.5, 1.5);
    if (locked)
        FillOutlined(painter, body, Vertical(7.5, 14.5, Palette::Gold, Palette::GoldDark), Palette::GoldOutline);
    else
        FillOutlined(painter, body, Vertical(7.5, 14.5, Palette::Steel, Palette::SteelDark), Palette::SteelOutline);
    // A translucent white line one pixel inside the body's top edge gives it a highlight.
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    painter.drawLine(QPointF(bodyRect.left() + 1.0, 8.5), QPointF(bodyRect.right() - 1.0, 8.5));
    painter.end();

    // The keyhole is two pixels wide at x 7 or 6, which keeps it near the middle of the body in
    // either position; it covers rows 10 to 12.
    const int keyholeX = locked ? 7 : 6;
    PixelGlyph(canvas, {keyholeX, 10}, {"##", "##", "##"}, locked ? Palette::GoldOutline : Palette::SteelOutline);
    return canvas;
}
