/*
 * Draws the three drag cursors on 32 x 32 transparent canvases, each starting from the same
 * pointer arrow. The copy and cannot-drop cursors add a badge centred at (20.5, 21.5), below and
 * to the right of the tip. The arrow is painted twice: a two-pixel white stroke first, then a
 * one-pixel black outline with a near-black fill over it, so only the outer half of the white
 * shows as a rim.
 */
#include "Artwork.h"

namespace {

// The pointer arrow, black with a white rim, its tip at (1, 1).
void DrawPointer(QPainter& painter)
{
    QPainterPath arrow;
    arrow.moveTo(1.5, 1.5);
    arrow.lineTo(1.5, 19.5);
    arrow.lineTo(6.0, 15.5);
    arrow.lineTo(9.0, 22.0);
    arrow.lineTo(12.0, 20.8);
    arrow.lineTo(9.2, 14.5);
    arrow.lineTo(15.0, 14.5);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0x1a, 0x1a, 0x1a));
    painter.drawPath(arrow);
}

// A disc of radius 6.5 with a two-pixel white rim, filled from a lighter tint at the top to `fill`
// over 6 pixels each side of the centre, then a one-pixel `outline` ring at radius 5.5 just inside
// the rim.
void DrawBadgeDisc(QPainter& painter, QPointF centre, const QColor& fill, const QColor& outline)
{
    painter.setPen(QPen(Qt::white, 2.0));
    painter.setBrush(Vertical(centre.y() - 6, centre.y() + 6, fill.lighter(120), fill));
    painter.drawEllipse(centre, 6.5, 6.5);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 5.5, 5.5);
}

}

QImage DrawCopyCursor()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawPointer(painter);
    const QPointF centre(20.5, 21.5);
    DrawBadgeDisc(painter, centre, Palette::Green, Palette::GreenOutline);
    // A white plus sign reaching 3.5 each way from the centre; flat caps keep each bar exactly
    // seven pixels long.
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre + QPointF(-3.5, 0), centre + QPointF(3.5, 0));
    painter.drawLine(centre + QPointF(0, -3.5), centre + QPointF(0, 3.5));
    return canvas;
}

QImage DrawCannotDropCursor()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawPointer(painter);
    const QPointF centre(20.5, 21.5);
    // The ring is drawn five pixels wide in white, then 2.5 wide in red over it, so a white halo
    // stays around the red; the slash reuses the red pen.
    painter.setPen(QPen(Qt::white, 5.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.setPen(QPen(Palette::Red, 2.5));
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.drawLine(centre + QPointF(-3.8, -3.8), centre + QPointF(3.8, 3.8));
    return canvas;
}

QImage DrawPointerCursor()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawPointer(painter);
    return canvas;
}
