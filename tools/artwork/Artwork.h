#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>

// Every drawing answers an ARGB image on a transparent background; main.cpp turns it into the
// stored form of its catalogue entry.

// Shared painting helpers (Painting.cpp).
QImage NewCanvas(int width, int height);
void BeginPainting(QPainter& painter, QImage& canvas);
QLinearGradient Vertical(qreal top, qreal bottom, const QColor& topColour, const QColor& bottomColour);
// Fills `shape` with `fill` and strokes it with a one-pixel `outline`.
void FillOutlined(QPainter& painter, const QPainterPath& shape, const QBrush& fill, const QColor& outline);
// Sets single pixels from a small pattern ('#' set, anything else left), its top-left at `origin`.
void PixelGlyph(QImage& canvas, QPoint origin, std::initializer_list<const char*> rows, const QColor& colour);

// Palette shared by all pictures, so that they read as one family.
namespace Palette {
inline const QColor FolderBackTop{0x5d, 0x92, 0xcf};
inline const QColor FolderBackBottom{0x42, 0x78, 0xbb};
inline const QColor FolderFrontTop{0x9c, 0xc7, 0xf0};
inline const QColor FolderFrontBottom{0x62, 0x9e, 0xdc};
inline const QColor FolderOutline{0x2b, 0x5c, 0x98};
inline const QColor PaperTop{0xfd, 0xfd, 0xfd};
inline const QColor PaperBottom{0xee, 0xef, 0xf1};
inline const QColor PaperOutline{0x7d, 0x82, 0x89};
inline const QColor PaperFold{0xd6, 0xd9, 0xdd};
inline const QColor TextLine{0xaf, 0xb4, 0xba};
inline const QColor Red{0xd9, 0x3f, 0x2e};
inline const QColor RedOutline{0x99, 0x24, 0x18};
inline const QColor Amber{0xf4, 0xb2, 0x1b};
inline const QColor AmberOutline{0xa0, 0x6a, 0x07};
inline const QColor Blue{0x3b, 0x82, 0xd1};
inline const QColor BlueOutline{0x1f, 0x55, 0x96};
inline const QColor Green{0x4f, 0xae, 0x4c};
inline const QColor GreenLight{0x7c, 0xcb, 0x72};
inline const QColor GreenOutline{0x2a, 0x6f, 0x2a};
inline const QColor Grey{0x9a, 0xa1, 0xa9};
inline const QColor GreyOutline{0x6c, 0x74, 0x7d};
inline const QColor Steel{0xc9, 0xd0, 0xd7};
inline const QColor SteelDark{0x8c, 0x97, 0xa3};
inline const QColor SteelOutline{0x55, 0x60, 0x6c};
inline const QColor Gold{0xf6, 0xcf, 0x5e};
inline const QColor GoldDark{0xd6, 0x96, 0x1c};
inline const QColor GoldOutline{0x8e, 0x62, 0x0e};
inline const QColor Glyph{0xfe, 0xfe, 0xfe};
inline const QColor Ink{0x2f, 0x35, 0x3b};
}

// 16 x 16 status icons (StatusIcons.cpp).
enum class StatusBadge { None, Modified, Conflict, NonVersioned, Ignored };
QImage DrawFolder16(StatusBadge badge);
QImage DrawDocument16(StatusBadge badge);
QImage DrawLock16(bool locked);

// 32 x 32 toolbar pictures (ToolbarIcons.cpp).
QImage DrawUpdate32();
QImage DrawCommit32();
QImage DrawShowLogs32();
QImage DrawDelete32();
QImage DrawRefresh32();
QImage DrawTag32();
QImage DrawNewFolder32();
QImage DrawBackForward32(bool forward);

// Larger pictures (Illustrations.cpp).
QImage DrawProductPicture();
QImage DrawTagsLayout(bool onePerProduct);

// 32 x 32 drag cursors, hot spot at (1, 1) (Cursors.cpp).
QImage DrawCopyCursor();
QImage DrawCannotDropCursor();
QImage DrawPointerCursor();
