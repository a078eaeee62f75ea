/*
 * Helpers that every drawing shares: a transparent premultiplied canvas, a painter set for
 * antialiased shapes, text and scaled images, a top-to-bottom gradient, a path filled and outlined
 * with round joins, and single pixels set from a text pattern.
 */
#include "Artwork.h"

QImage NewCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

void BeginPainting(QPainter& painter, QImage& canvas)
{
    painter.begin(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QLinearGradient Vertical(qreal top, qreal bottom, const QColor& topColour, const QColor& bottomColour)
{
    // Both x coordinates are 0, so the colour changes only with y, and `top` and `bottom` are
    // canvas coordinates.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, topColour);
    gradient.setColorAt(1, bottomColour);
    return gradient;
}

void FillOutlined(QPainter& painter, const QPainterPath& shape, const QBrush& fill, const QColor& outline)
{
    painter.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
}

void PixelGlyph(QImage& canvas, QPoint origin, std::initializer_list<const char*> rows, const QColor& colour)
{
    int y = origin.y();
    for (const char* row : rows) {
        // Each pattern row stops at its own terminating null, so rows may differ in length; each
        // row goes one pixel lower than the one before.
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == '#')
                canvas.setPixelColor(origin.x() + x, y, colour);
        }
        ++y;
    }
}
