/*
 * Merges a colour image and a separate mask into one translucent 32 x 32 pixmap. Both are first
 * flattened onto white, then each pixel takes its colour from the image layer and its alpha from
 * the inverted grey level of the mask layer.
 */
#include "ToolbarPicture.h"

#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace {
constexpr int ToolbarSize = 32;

// `picture` drawn at (0, 0) onto a white 32 x 32 surface, cut off at its edges.
QImage DrawnOnWhite(const QPixmap& picture)
{
    QImage surface(ToolbarSize, ToolbarSize, QImage::Format_RGB32);
    // Filling with white first makes every pixel the picture does not cover white, which the mask
    // reads as transparent.
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.drawPixmap(0, 0, picture);
    return surface;
}
}

Picture Images::ComposeToolbarPicture(const Picture& image, const Picture& mask)
{
    if (!image || !mask)
        throw std::runtime_error("A toolbar picture lacks its image or its mask.");
    const QImage maskLayer = DrawnOnWhite(*mask);
    // Transparent parts of the image show white here, but the alpha of those pixels comes from the
    // mask alone.
    const QImage colourLayer = DrawnOnWhite(*image);
    QImage composed(ToolbarSize, ToolbarSize, QImage::Format_ARGB32);
    for (int y = 0; y < ToolbarSize; ++y) {
        const auto* maskLine = reinterpret_cast<const QRgb*>(maskLayer.constScanLine(y));
        const auto* colourLine = reinterpret_cast<const QRgb*>(colourLayer.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(composed.scanLine(y));
        for (int x = 0; x < ToolbarSize; ++x) {
            const QRgb colour = colourLine[x];
            // Alpha is 255 minus the mask's grey: black (grey 0) gives 255 and is opaque, white
            // gives 0, and a grey of 128 gives 127.
            line[x] = qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255 - qGray(maskLine[x]));
        }
    }
    // Each call makes a new pixmap, so composed pictures are never shared objects.
    return std::make_shared<QPixmap>(QPixmap::fromImage(composed));
}
