/*
 * Paints the two larger pictures on white canvases: the About window's backdrop with the product
 * mark on a 112-pixel tile at its upper left, and a folder tree showing one of two repository
 * layouts with its tags folder highlighted. The mark is built in layers, in order: a shadow, the
 * gradient tile, a gloss over its upper half, the shadowed lanes, then the revision dots. The tree
 * reuses the 16 x 16 folder icon from DrawFolder16 and a small repository cylinder drawn here.
 */
#include "Artwork.h"

#include <QFont>

namespace {

// The product mark: three lanes of a history, the outer two branching off the middle one and
// merging back, on a rounded tile.
void DrawProductMark(QPainter& painter, const QRectF& tile)
{
    // A soft shadow under the tile.
    for (int step = 6; step >= 1; --step) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 40, 70, 7));
        // Six rounded rectangles of alpha 7 pile up, from the tile grown by 6 down to the tile's
        // own size, all shifted 3 down, so the shadow is darkest near the tile and fades outward.
        // Each top edge rises by only step - 2, so the shadow reaches at most one pixel above the
        // tile. The radius grows with the step to keep the corners concentric.
        painter.drawRoundedRect(tile.translated(0, 3).adjusted(-step, -step + 2, step, step), 24 + step, 24 + step);
    }
    QLinearGradient sky(tile.topLeft(), tile.bottomRight());
    sky.setColorAt(0, QColor(0x2e, 0xb8, 0xa8));
    sky.setColorAt(1, QColor(0x2b, 0x63, 0xb8));
    painter.setBrush(sky);
    painter.setPen(QPen(QColor(0x22, 0x55, 0x8f), 1.0));
    painter.drawRoundedRect(tile, 24, 24);

    // A gloss on the upper half.
    QPainterPath gloss;
    // The gloss is the tile inset by one pixel on three sides, with its bottom pulled up by half
    // the height; radius 23 matches the one-pixel inset. It fades from alpha 60 at the top to
    // nothing at the tile's centre line.
    gloss.addRoundedRect(tile.adjusted(1, 1, -1, -tile.height() / 2), 23, 23);
    QLinearGradient shine(0, tile.top(), 0, tile.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawPath(gloss);

    const qreal left = tile.left();
    const qreal top = tile.top();
    const qreal w = tile.width();
    const qreal h = tile.height();
    // Every lane point is a fraction of the tile, so the mark scales with `tile`. For example, the
    // trunk runs up the middle from 88% to 12% of the height: on the 112-pixel tile at top 14.5,
    // from y 113.06 to 27.94.
    const QPointF bottom(left + w * 0.5, top + h * 0.88);
    const QPointF topPoint(left + w * 0.5, top + h * 0.12);
    QPainterPath trunk;
    trunk.moveTo(bottom);
    trunk.lineTo(topPoint);
    QPainterPath branchRight;
    // The right branch leaves the trunk at 74% of the height, swings out to 78% of the width and
    // comes back to the middle at 24%. The left branch leaves at 56% and ends out at 22% of the
    // width and 30% of the height.
    branchRight.moveTo(left + w * 0.5, top + h * 0.74);
    branchRight.cubicTo(left + w * 0.78, top + h * 0.64, left + w * 0.78, top + h * 0.46, left + w * 0.78,
                        top + h * 0.40);
    branchRight.cubicTo(left + w * 0.78, top + h * 0.32, left + w * 0.62, top + h * 0.26, left + w * 0.5,
                        top + h * 0.24);
    QPainterPath branchLeft;
    branchLeft.moveTo(left + w * 0.5, top + h * 0.56);
    branchLeft.cubicTo(left + w * 0.24, top + h * 0.50, left + w * 0.22, top + h * 0.36, left + w * 0.22,
                       top + h * 0.30);

    const QColor lane(255, 255, 255, 235);
    painter.setBrush(Qt::NoBrush);
    // Every lane is first drawn as a wider, faint dark stroke 1.5 pixels lower, before any lane
    // itself, so no shadow covers a lane. The branches are then drawn translucent white and the
    // trunk last and most opaque, so the trunk lies over the branches' joins.
    painter.setPen(QPen(QColor(10, 40, 80, 50), 9.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(branchLeft.translated(0, 1.5));
    painter.drawPath(branchRight.translated(0, 1.5));
    painter.drawPath(trunk.translated(0, 1.5));
    painter.setPen(QPen(QColor(255, 255, 255, 170), 7.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(branchLeft);
    painter.drawPath(branchRight);
    painter.setPen(QPen(lane, 7.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(trunk);

    // Revisions along the lanes.
    const QPointF revisions[] = {
        {left + w * 0.5, top + h * 0.84}, {left + w * 0.5, top + h * 0.62},  {left + w * 0.5, top + h * 0.40},
        {left + w * 0.5, top + h * 0.16}, {left + w * 0.78, top + h * 0.44}, {left + w * 0.22, top + h * 0.30},
    };
    for (const QPointF& revision : revisions) {
        painter.setPen(QPen(QColor(0x22, 0x55, 0x8f), 2.5));
        painter.setBrush(QColor(0xfd, 0xfd, 0xfd));
        painter.drawEllipse(revision, 6.0, 6.0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf4, 0xb2, 0x1b));
    // Only revisions[3], the dot at the top of the trunk, gets a small amber centre.
    painter.drawEllipse(revisions[3], 3.0, 3.0);
}

// One line of the tree: depth sets the indent, isRepository picks the cylinder instead of the
// folder icon, and isTags bolds the label over a pale highlight.
struct TreeRow {
    int depth;
    const char* name;
    bool isRepository;
    bool isTags;
};

// A steel cylinder 11 pixels wide in a 16-pixel cell: straight sides joined by elliptic arcs of
// height 3 at the bottom and the top, filled with a horizontal gradient lightest 40% across. The
// full top ellipse is then drawn over it as the lid, still with FillOutlined's outline pen.
void DrawRepositoryIcon(QPainter& painter, QPointF topLeft)
{
    const QRectF body(topLeft.x() + 2.5, topLeft.y() + 3.5, 11.0, 10.0);
    QPainterPath cylinder;
    cylinder.moveTo(body.left(), body.top());
    cylinder.lineTo(body.left(), body.bottom() - 1.5);
    cylinder.arcTo(QRectF(body.left(), body.bottom() - 3.0, body.width(), 3.0), 180, 180);
    cylinder.lineTo(body.right(), body.top());
    cylinder.arcTo(QRectF(body.left(), body.top() - 1.5, body.width(), 3.0), 0, -180);
    QLinearGradient metal(body.left(), 0, body.right(), 0);
    metal.setColorAt(0, Palette::SteelDark);
    metal.setColorAt(0.4, Palette::Steel.lighter(110));
    metal.setColorAt(1, Palette::SteelDark);
    FillOutlined(painter, cylinder, metal, Palette::SteelOutline);
    painter.setBrush(Palette::Steel.lighter(112));
    painter.drawEllipse(QRectF(body.left(), body.top() - 1.5, body.width(), 3.0));
}

}

QImage DrawProductPicture()
{
    // The About window's backdrop: the mark on the left, white where the window's texts go.
    QImage canvas(463, 230, QImage::Format_ARGB32_Premultiplied);
    // Unlike NewCanvas, this backdrop starts white, not transparent.
    canvas.fill(Qt::white);
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawProductMark(painter, QRectF(14.5, 14.5, 112.0, 112.0));
    return canvas;
}

QImage DrawTagsLayout(bool onePerProduct)
{
    static const TreeRow onePerProductRows[] = {
        {0, "Repository", true, false}, {1, "ProductA", false, false}, {2, "trunk", false, false},
        {2, "branches", false, false},  {2, "tags", false, true},      {3, "1.0", false, false},
        {1, "ProductB", false, false},  {2, "trunk", false, false},    {2, "tags", false, true},
    };
    static const TreeRow manyProductsRows[] = {
        {0, "Repository", true, false}, {1, "trunk", false, false},    {2, "ProductA", false, false},
        {2, "ProductB", false, false},  {1, "branches", false, false}, {1, "tags", false, true},
        {2, "ProductA", false, false},  {3, "1.0", false, false},      {2, "ProductB", false, false},
    };
    // Both tables hold nine rows, which rowCount must match.
    const TreeRow* rows = onePerProduct ? onePerProductRows : manyProductsRows;
    const int rowCount = 9;

    QImage canvas(256, 178, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter;
    BeginPainting(painter, canvas);
    const QImage folder = DrawFolder16(StatusBadge::None);
    // A pixel size rather than a point size keeps each label's height tied to the 18-pixel rows.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);

    const int left = 16;
    const int top = 6;
    const int rowHeight = 18;
    const int indent = 20;
    // Guide lines from each row to its parent.
    painter.setPen(QPen(QColor(0xc4, 0xc9, 0xcf), 1.0));
    // Each row after the first gets an elbow line. The loop searches back for the nearest earlier
    // row of smaller depth, its parent; row 0 has depth 0, so the search stops there at the
    // latest. A vertical drops from below the parent icon's centre to the row's middle, then runs
    // right to just before the row's icon. Example: in the one-per-product table, row 6 (ProductB,
    // depth 1) skips rows 5 to 1 and finds row 0. Its line runs down x 24.5 from y 22.5 to 122.5,
    // then across to x 34.5.
    for (int i = 1; i < rowCount; ++i) {
        int parent = i - 1;
        while (rows[parent].depth >= rows[i].depth)
            --parent;
        const qreal x = left + rows[parent].depth * indent + 8.5;
        const qreal parentY = top + parent * rowHeight + 16.5;
        const qreal y = top + i * rowHeight + 8.5;
        painter.drawLine(QPointF(x, parentY), QPointF(x, y));
        painter.drawLine(QPointF(x, y), QPointF(left + rows[i].depth * indent - 1.5, y));
    }
    for (int i = 0; i < rowCount; ++i) {
        const QPointF iconAt(left + rows[i].depth * indent, top + i * rowHeight);
        if (rows[i].isRepository)
            DrawRepositoryIcon(painter, iconAt);
        else
            painter.drawImage(iconAt, folder);
        // The label starts 21 pixels right of the icon and is as tall as the icon, so the text
        // centres on it.
        const QRectF label(iconAt.x() + 21, iconAt.y(), 150, 16);
        if (rows[i].isTags) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xfd, 0xee, 0xc4));
            // The highlight runs from 3 pixels left of the label to 30 pixels past its start,
            // whatever the text's width, because the right edge moves by 30 - 150.
            painter.drawRoundedRect(label.adjusted(-3, 0, 30 - label.width(), 0), 3, 3);
        }
        painter.setFont(rows[i].isTags ? bold : font);
        painter.setPen(Palette::Ink);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(rows[i].name));
    }
    return canvas;
}
