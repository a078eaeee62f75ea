/*
 * Paints each cell of the file grid itself. It finds the cell's GridRow through the model behind
 * the index, fills the row's background, draws the status or lock picture from SubversionGrid's
 * catalogue, then draws the model's display text, cut to fit. The painter is saved and restored
 * around all of it.
 */
#include "mainwindow/SubversionGridDelegate.h"

#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionGridModel.h"

#include <QPainter>

void SubversionGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto* model = static_cast<const SubversionGridModel*>(index.model());
    const GridRow& row = model->Row(index.row());
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect cell = option.rect;

    painter->save();
    // Model rows count from 0 and grid rows from 1, so index 0 (row 1) takes kOddRowColor and
    // index 1 (row 2) takes kEvenRowColor.
    const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
        : (index.row() % 2 == 0)       ? QColor::fromRgb(kOddRowColor)
                                       : QColor::fromRgb(kEvenRowColor);
    painter->fillRect(cell, background);

    int textLeft = kTextIndent;
    // Column 0 shows the status picture, with the name moved in to kNameIndent. Column 2 shows
    // only the lock picture, since the model gives it no text.
    if (index.column() == 0) {
        if (const Picture picture = SubversionGrid::PictureOf(row.Picture))
            painter->drawPixmap(cell.topLeft() + kStatusPictureOffset, *picture);
        textLeft = kNameIndent;
    } else if (index.column() == 2) {
        if (const Picture picture = SubversionGrid::PictureOf(row.Lock))
            painter->drawPixmap(cell.topLeft() + kLockPictureOffset, *picture);
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QRect textArea = cell.adjusted(textLeft, kTopIndent, -2, 0);
        painter->setFont(option.font);
        painter->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        // A name wider than the cell, less its indents and a 2-pixel right margin, ends in an
        // ellipsis.
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, textArea.width());
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    painter->restore();
}
