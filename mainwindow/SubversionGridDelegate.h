#pragma once
#include <QStyledItemDelegate>

// Paints the cells of the file grid: rows alternating white and light blue, selected rows in the
// selection colour with white text, the status picture at (3, 2) with the name 24 pixels in, the
// status text, and the lock picture at (1, 1) of its cell.
class SubversionGridDelegate : public QStyledItemDelegate {
public:
    static constexpr int kNameIndent = 24;
    static constexpr int kTextIndent = 4; // the status text's left indent
    static constexpr int kTopIndent = 2;  // the text's top indent in every cell
    static constexpr QPoint kStatusPictureOffset{3, 2};
    static constexpr QPoint kLockPictureOffset{1, 1};
    static constexpr QRgb kOddRowColor = 0xFFFFFF;  // rows 1, 3, 5, ...
    static constexpr QRgb kEvenRowColor = 0xEDF3FE; // rows 2, 4, 6, ...

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
