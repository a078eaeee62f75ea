/*
 * Paints the 32 x 32 toolbar pictures. Each public function makes a canvas with NewCanvas,
 * prepares the painter with BeginPainting, fills QPainterPath shapes through FillOutlined with a
 * Vertical gradient and a Palette outline, and returns the image. The anonymous helpers supply the
 * parts that several pictures share: the tray, the arrow, the page, the folder and the ring badge.
 * Later shapes cover earlier ones, so the order of calls inside a function decides what shows on
 * top. Coordinates ending in .5 put one-unit lines on the centres of pixel rows.
 */
#include "Artwork.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace {

// A tray that the update arrow drops into and the commit arrow rises from.
void DrawTray(QPainter& painter)
{
    // The outline runs along the left rim and dips into a notch between x 9.5 and 22.5, down to y
    // 23.5. It then climbs to the right rim and closes along a bottom with rounded corners.
    QPainterPath tray;
    tray.moveTo(3.5, 19.5);
    tray.lineTo(9.5, 19.5);
    tray.lineTo(11.5, 23.5);
    tray.lineTo(20.5, 23.5);
    tray.lineTo(22.5, 19.5);
    tray.lineTo(28.5, 19.5);
    tray.lineTo(28.5, 27.0);
    tray.quadTo(28.5, 28.5, 27.0, 28.5);
    tray.lineTo(5.0, 28.5);
    tray.quadTo(3.5, 28.5, 3.5, 27.0);
    tray.closeSubpath();
    FillOutlined(painter, tray, Vertical(19.5, 28.5, Palette::Steel, Palette::SteelDark), Palette::SteelOutline);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    painter.drawLine(QPointF(4.5, 20.5), QPointF(9.0, 20.5));
    painter.drawLine(QPointF(23.0, 20.5), QPointF(27.5, 20.5));
}

// A broad arrow pointing down (or up), its tip at `tipY`, centred on x = 16.
QPainterPath VerticalArrow(qreal tailY, qreal tipY)
{
    // The head always covers the nine units nearest the tip. VerticalArrow(2.5, 22.5) gives a
    // direction of 1 and a neck at 13.5. VerticalArrow(21.5, 1.5) gives -1 and a neck at 10.5.
    const qreal direction = tipY > tailY ? 1.0 : -1.0;
    const qreal neckY = tipY - direction * 9.0;
    QPainterPath arrow;
    arrow.moveTo(12.5, tailY);
    arrow.lineTo(19.5, tailY);
    arrow.lineTo(19.5, neckY);
    arrow.lineTo(25.0, neckY);
    arrow.lineTo(16.0, tipY);
    arrow.lineTo(7.0, neckY);
    arrow.lineTo(12.5, neckY);
    arrow.closeSubpath();
    return arrow;
}

void DrawPage(QPainter& painter, const QRectF& page)
{
    QPainterPath shape;
    shape.addRoundedRect(page, 1.5, 1.5);
    FillOutlined(painter, shape, Vertical(page.top(), page.bottom(), Palette::PaperTop, Palette::PaperBottom),
                 Palette::PaperOutline);
}

void DrawFolder32(QPainter& painter)
{
    // The back panel with its upper-left tab is filled first. The front panel painted next hides
    // all of it below y 12.5, so only the tab and a strip of the back stay visible.
    QPainterPath back;
    back.moveTo(2.5, 26.5);
    back.lineTo(2.5, 6.5);
    back.quadTo(2.5, 5.5, 3.5, 5.5);
    back.lineTo(11.0, 5.5);
    back.lineTo(13.5, 8.0);
    back.lineTo(28.5, 8.0);
    back.quadTo(29.5, 8.0, 29.5, 9.0);
    back.lineTo(29.5, 26.5);
    back.closeSubpath();
    FillOutlined(painter, back, Vertical(5.5, 26.5, Palette::FolderBackTop, Palette::FolderBackBottom),
                 Palette::FolderOutline);
    QPainterPath front;
    front.moveTo(2.5, 26.5);
    front.lineTo(2.5, 12.5);
    front.lineTo(29.5, 12.5);
    front.lineTo(29.5, 26.5);
    front.closeSubpath();
    FillOutlined(painter, front, Vertical(12.5, 26.5, Palette::FolderFrontTop, Palette::FolderFrontBottom),
                 Palette::FolderOutline);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    painter.drawLine(QPointF(3.5, 13.5), QPointF(28.5, 13.5));
}

// A round badge with a white ring, for the lower right corner of a 32 x 32 picture.
void DrawRoundBadge32(QPainter& painter, QPointF centre, qreal radius, const QColor& fill, const QColor& outline)
{
    // The white ring's 2-unit pen at radius + 1 covers from radius to radius + 2, which sets the
    // badge apart from the art beneath. The disc painted next sits inside the ring.
    painter.setPen(QPen(QColor(255, 255, 255, 235), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius + 1.0, radius + 1.0);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Vertical(centre.y() - radius, centre.y() + radius, fill.lighter(120), fill));
    painter.drawEllipse(centre, radius, radius);
}

}

QImage DrawUpdate32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    // The tray goes first so that the arrow, whose tip at y 22.5 lies in the tray's notch,
    // overlaps it.
    DrawTray(painter);
    FillOutlined(painter, VerticalArrow(2.5, 22.5), Vertical(2.5, 22.5, Palette::GreenLight, Palette::Green),
                 Palette::GreenOutline);
    return canvas;
}

QImage DrawCommit32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawTray(painter);
    FillOutlined(painter, VerticalArrow(21.5, 1.5), Vertical(1.5, 21.5, Palette::Blue.lighter(130), Palette::Blue),
                 Palette::BlueOutline);
    return canvas;
}

QImage DrawShowLogs32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawPage(painter, QRectF(5.5, 2.5, 19.0, 26.0));
    // The binding strip of the note pad and its ruled lines.
    QPainterPath binding;
    binding.addRoundedRect(QRectF(5.5, 2.5, 19.0, 4.0), 1.5, 1.5);
    FillOutlined(painter, binding, Vertical(2.5, 6.5, Palette::Blue.lighter(125), Palette::Blue), Palette::BlueOutline);
    // Antialiasing is off so each 1-pixel integer rectangle lands on one pixel row without blur.
    // It is switched back on for the round badge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Rows fall at y 10, 13, 16, 19 and 22. The last two are 8 wide instead of 14, so they stop at
    // x 16, clear of the clock badge in the lower right.
    for (int y = 10; y <= 24; y += 3)
        painter.fillRect(8, y, y >= 19 ? 8 : 14, 1, Palette::TextLine);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // A clock: the log lists the revisions in time.
    const QPointF centre(23.5, 23.5);
    DrawRoundBadge32(painter, centre, 6.5, Palette::PaperTop, Palette::BlueOutline);
    painter.setPen(QPen(Palette::Ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -4.0));
    painter.drawLine(centre, centre + QPointF(3.0, 0));
    return canvas;
}

QImage DrawDelete32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    QPainterPath can;
    can.moveTo(8.5, 10.5);
    can.lineTo(23.5, 10.5);
    can.lineTo(22.0, 28.0);
    can.quadTo(21.9, 29.5, 20.5, 29.5);
    can.lineTo(11.5, 29.5);
    can.quadTo(10.1, 29.5, 10.0, 28.0);
    can.closeSubpath();
    QLinearGradient metal(8.5, 0, 23.5, 0);
    metal.setColorAt(0, Palette::SteelDark);
    metal.setColorAt(0.35, Palette::Steel.lighter(108));
    metal.setColorAt(1, Palette::SteelDark);
    FillOutlined(painter, can, metal, Palette::SteelOutline);
    painter.setPen(QPen(Palette::SteelOutline, 1.0, Qt::SolidLine, Qt::RoundCap));
    // The outer ribs lean inward by 0.3 toward the bottom. This follows the can's taper from
    // 8.5..23.5 at the top to 10..22 at the bottom.
    painter.drawLine(QPointF(13.0, 13.5), QPointF(13.3, 26.5));
    painter.drawLine(QPointF(16.0, 13.5), QPointF(16.0, 26.5));
    painter.drawLine(QPointF(19.0, 13.5), QPointF(18.7, 26.5));

    // The handle (y 3.5 to 7.5) is stroked before the lid (from y 6.5) is filled, so the lid hides
    // the handle's lower end.
    QPainterPath handle;
    handle.addRoundedRect(QRectF(12.5, 3.5, 7.0, 4.0), 1.5, 1.5);
    painter.setPen(QPen(Palette::SteelOutline, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(handle);
    QPainterPath lid;
    lid.addRoundedRect(QRectF(6.5, 6.5, 19.0, 3.5), 1.5, 1.5);
    FillOutlined(painter, lid, Vertical(6.5, 10.0, Palette::Steel.lighter(105), Palette::SteelDark),
                 Palette::SteelOutline);
    return canvas;
}

QImage DrawRefresh32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    const QPointF centre(16.0, 16.0);
    const QRectF ring(centre.x() - 10.0, centre.y() - 10.0, 20.0, 20.0);
    QPainterPath arrows;
    // The two arcs start half a turn apart, at Qt angles 200 and 380. Angles grow anticlockwise
    // from three o'clock, so a sweep of -125 turns clockwise. That leaves two 55-degree gaps,
    // which the heads partly fill.
    for (int half = 0; half < 2; ++half) {
        // An arc of the ring with a head at its end, turning clockwise.
        const qreal start = 200.0 + 180.0 * half;
        QPainterPath arc;
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, -125.0);
        QPainterPathStroker stroker;
        stroker.setWidth(4.5);
        stroker.setCapStyle(Qt::FlatCap);
        QPainterPath band = stroker.createStroke(arc);

        // The end angles are 75 and 255 degrees, which put the tips near (18.6, 6.3) and (13.4,
        // 25.7). The y term is subtracted because canvas y grows downward.
        const qreal end = (start - 125.0) * std::numbers::pi / 180.0;
        const QPointF tip(centre.x() + 10.0 * std::cos(end), centre.y() - 10.0 * std::sin(end));
        const QPointF along(std::sin(end), std::cos(end)); // clockwise tangent
        const QPointF outward(std::cos(end), -std::sin(end));
        QPainterPath head;
        head.moveTo(tip + outward * 6.0);
        head.lineTo(tip + along * 6.5);
        head.lineTo(tip - outward * 6.0);
        head.closeSubpath();
        // The bands and heads are merged and simplified into one outline, so FillOutlined strokes
        // no seams where they overlap.
        arrows = arrows.united(band.united(head));
    }
    FillOutlined(painter, arrows.simplified(), Vertical(4, 28, Palette::GreenLight, Palette::Green),
                 Palette::GreenOutline);
    return canvas;
}

QImage DrawTag32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    QPainterPath tag;
    tag.moveTo(-8.0, -6.0);
    tag.lineTo(9.0, -6.0);
    tag.quadTo(11.0, -6.0, 11.0, -4.0);
    tag.lineTo(11.0, 4.0);
    tag.quadTo(11.0, 6.0, 9.0, 6.0);
    tag.lineTo(-8.0, 6.0);
    tag.lineTo(-14.0, 0.0);
    tag.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(-8.0, 0.0), 2.0, 2.0);
    // Because translate is called before rotate, points are rotated 45 degrees about the tag's own
    // origin first, clockwise on a y-down canvas. They are then moved to (16.5, 16.5), so the
    // point (-14, 0) lands near (6.6, 6.6).
    QTransform turn;
    turn.translate(16.5, 16.5);
    turn.rotate(45.0);
    const QPainterPath shape = turn.map(tag.subtracted(hole));
    FillOutlined(painter, shape, Vertical(4, 28, Palette::Gold, Palette::GoldDark), Palette::GoldOutline);

    return canvas;
}

QImage DrawNewFolder32()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawFolder32(painter);
    const QPointF centre(24.0, 24.0);
    DrawRoundBadge32(painter, centre, 6.5, Palette::Green, Palette::GreenOutline);
    painter.setPen(QPen(Palette::Glyph, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre + QPointF(-3.5, 0), centre + QPointF(3.5, 0));
    painter.drawLine(centre + QPointF(0, -3.5), centre + QPointF(0, 3.5));
    return canvas;
}

QImage DrawBackForward32(bool forward)
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter;
    BeginPainting(painter, canvas);
    QPainterPath arrow;
    arrow.moveTo(3.5, 16.0);
    arrow.lineTo(14.5, 5.5);
    arrow.lineTo(14.5, 11.5);
    arrow.lineTo(27.0, 11.5);
    arrow.quadTo(28.5, 11.5, 28.5, 13.0);
    arrow.lineTo(28.5, 19.0);
    arrow.quadTo(28.5, 20.5, 27.0, 20.5);
    arrow.lineTo(14.5, 20.5);
    arrow.lineTo(14.5, 26.5);
    arrow.closeSubpath();
    if (forward)
        arrow = QTransform(-1, 0, 0, 1, 32, 0).map(arrow);
    FillOutlined(painter, arrow, Vertical(5.5, 26.5, QColor(0x86, 0xa6, 0xcf), QColor(0x4d, 0x72, 0xa8)),
                 QColor(0x32, 0x50, 0x7d));
    // The highlight is painted after the mirroring, so each branch gives its own coordinates. The
    // span 15..27.5 on the left-pointing shaft becomes 4.5..17, one unit under the shaft's top
    // edge.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
    if (forward)
        painter.drawLine(QPointF(4.5, 12.5), QPointF(17.0, 12.5));
    else
        painter.drawLine(QPointF(15.0, 12.5), QPointF(27.5, 12.5));
    return canvas;
}
