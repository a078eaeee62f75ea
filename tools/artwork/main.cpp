// Writes Vorlane's pictures and cursors as PNG files named by resource number:
//   <resources>/pictures/<number>.png and <resources>/cursors/<number>.png
// and, when asked, a contact sheet that shows every picture as the program shows it.
#include "Artwork.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// How a picture is stored, which is how the catalogue expects to find it.
enum class Stored {
    WhiteAsTransparent, // drawn on white; the catalogue makes white pixels transparent
    ToolbarImage,       // the colours of a toolbar picture, opaque
    ToolbarMask,        // its mask: black opaque, white transparent, greys in between
    AsDrawn,            // an opaque picture, used as loaded
};

// One picture or cursor: the resource number that names its PNG file, the label for the contact
// sheet, its stored form and the function that draws it.
struct Entry {
    int number;
    const char* name;
    Stored stored;
    std::function<QImage()> draw;
    // This is set only on ToolbarImage entries, and AsShown loads that number's PNG as the mask.
    // Both entries of a pair use one drawing function, so image and mask match pixel for pixel.
    int maskNumber = 0; // of a toolbar image: the entry that holds its mask
};

const std::vector<Entry>& Pictures()
{
    // The list is built once, on first call. Cursors reuse 168 to 170 but are written to their own
    // folder. A mask may come before or after its image, since every picture is saved before the
    // contact sheet reads any back.
    static const std::vector<Entry> pictures = {
        {168, "Folder", Stored::WhiteAsTransparent, [] { return DrawFolder16(StatusBadge::None); }},
        {169, "Document", Stored::WhiteAsTransparent, [] { return DrawDocument16(StatusBadge::None); }},
        {170, "DocumentModified", Stored::WhiteAsTransparent, [] { return DrawDocument16(StatusBadge::Modified); }},
        {171, "FolderNonVersioned", Stored::WhiteAsTransparent, [] { return DrawFolder16(StatusBadge::NonVersioned); }},
        {172, "DocumentConflict", Stored::WhiteAsTransparent, [] { return DrawDocument16(StatusBadge::Conflict); }},
        {173, "CommitToolbarIconMask", Stored::ToolbarMask, DrawCommit32},
        {174, "CommitToolbarIcon", Stored::ToolbarImage, DrawCommit32, 173},
        {175, "UpdateToolbarIcon", Stored::ToolbarImage, DrawUpdate32, 176},
        {176, "UpdateToolbarIconMask", Stored::ToolbarMask, DrawUpdate32},
        {177, "ShowLogsIcon", Stored::ToolbarImage, DrawShowLogs32, 178},
        {178, "ShowLogsIconMask", Stored::ToolbarMask, DrawShowLogs32},
        {179, "DeleteImageMask", Stored::ToolbarMask, DrawDelete32},
        {180, "DeleteImage", Stored::ToolbarImage, DrawDelete32, 179},
        {181, "DocumentIgnored", Stored::WhiteAsTransparent, [] { return DrawDocument16(StatusBadge::Ignored); }},
        {182, "DocumentNonVersioned", Stored::WhiteAsTransparent,
         [] { return DrawDocument16(StatusBadge::NonVersioned); }},
        {183, "FolderIgnored", Stored::WhiteAsTransparent, [] { return DrawFolder16(StatusBadge::Ignored); }},
        {184, "ForwardToolbarIcon", Stored::WhiteAsTransparent, [] { return DrawBackForward32(true); }},
        {185, "BackToolbarIcon", Stored::WhiteAsTransparent, [] { return DrawBackForward32(false); }},
        {186, "Vorlane", Stored::AsDrawn, DrawProductPicture},
        {187, "Lock", Stored::WhiteAsTransparent, [] { return DrawLock16(true); }},
        {188, "Unlocked", Stored::WhiteAsTransparent, [] { return DrawLock16(false); }},
        {189, "RefreshView", Stored::ToolbarImage, DrawRefresh32, 190},
        {190, "RefreshViewMask", Stored::ToolbarMask, DrawRefresh32},
        {191, "TagMaskPicture", Stored::ToolbarMask, DrawTag32},
        {192, "TagPicture", Stored::ToolbarImage, DrawTag32, 191},
        {193, "NewFolderPicture", Stored::ToolbarImage, DrawNewFolder32, 194},
        {194, "NewFolderMaskPicture", Stored::ToolbarMask, DrawNewFolder32},
        {195, "TagsMultiPicture", Stored::AsDrawn, [] { return DrawTagsLayout(false); }},
        {196, "TagsOnePicture", Stored::AsDrawn, [] { return DrawTagsLayout(true); }},
    };
    return pictures;
}

const std::vector<Entry>& Cursors()
{
    static const std::vector<Entry> cursors = {
        {168, "CopyCursor", Stored::AsDrawn, DrawCopyCursor},
        {169, "CannotDropCursor", Stored::AsDrawn, DrawCannotDropCursor},
        {170, "PointerCursor", Stored::AsDrawn, DrawPointerCursor},
    };
    return cursors;
}

// Turns a drawing (transparent background) into the stored form of its entry.
QImage StoredForm(const QImage& drawing, Stored stored)
{
    // Format_ARGB32 is unpremultiplied, so each scan line reads as QRgb values whose colour keeps
    // full strength whatever the alpha.
    QImage image = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            switch (stored) {
            // Only fully transparent pixels become the white key. Partly transparent edge pixels
            // keep their alpha, since this form is returned as ARGB32.
            case Stored::WhiteAsTransparent:
                // White of the drawing itself must not vanish: it becomes the nearest grey.
                if (alpha == 0)
                    line[x] = qRgba(255, 255, 255, 255);
                else if ((pixel & RGB_MASK) == RGB_MASK)
                    line[x] = qRgba(254, 254, 254, alpha);
                break;
            case Stored::ToolbarImage:
                // Transparent pixels become white and every other pixel is made opaque with its
                // colour kept. For example, red with alpha 128 is stored as opaque red, and its
                // mask as grey 127.
                line[x] = alpha == 0 ? qRgb(255, 255, 255) : (pixel | 0xff000000u);
                break;
            case Stored::ToolbarMask:
                // The grey is 255 minus alpha, so opaque drawing gives black and empty canvas
                // gives white. Equal channels pass through the Grayscale8 conversion unchanged.
                line[x] = qRgb(255 - alpha, 255 - alpha, 255 - alpha);
                break;
            case Stored::AsDrawn:
                break;
            }
        }
    }
    if (stored == Stored::ToolbarImage)
        return image.convertToFormat(QImage::Format_RGB32);
    if (stored == Stored::ToolbarMask)
        return image.convertToFormat(QImage::Format_Grayscale8);
    if (stored == Stored::AsDrawn && !image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    return image;
}

// Writes a PNG and reports a failure on standard error; each caller ends the run with exit code 1
// on false.
bool Save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "Cannot write " << path << "\n";
    return false;
}

// What the program shows: white-keyed pictures with white transparent, toolbar pairs composed.
QImage AsShown(const QString& resources, const Entry& entry)
{
    // Reads back the file main wrote, so the sheet shows what was stored rather than a fresh
    // drawing.
    QImage stored(QStringLiteral("%1/pictures/%2.png").arg(resources).arg(entry.number));
    stored = stored.convertToFormat(QImage::Format_ARGB32);
    if (entry.stored == Stored::WhiteAsTransparent) {
        for (int y = 0; y < stored.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(stored.scanLine(y));
            for (int x = 0; x < stored.width(); ++x)
                if ((line[x] & RGB_MASK) == RGB_MASK)
                    line[x] = 0;
        }
    }
    if (entry.stored == Stored::ToolbarImage) {
        const QImage mask(QStringLiteral("%1/pictures/%2.png").arg(resources).arg(entry.maskNumber));
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) {
                const QRgb colour = stored.pixel(x, y);
                // Alpha is 255 minus the mask's grey. For equal channels qGray returns that grey,
                // so alpha 128, stored as mask 127, comes back as 128.
                stored.setPixel(x, y,
                                qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255 - qGray(mask.pixel(x, y))));
            }
    }
    return stored;
}

void DrawScaled(QPainter& painter, const QImage& image, QPoint at, int zoom)
{
    painter.drawImage(QRect(at, image.size() * zoom), image);
}

bool WriteContactSheet(const QString& resources, const QString& path)
{
    std::vector<const Entry*> small;
    std::vector<const Entry*> large;
    for (const Entry& entry : Pictures()) {
        // Masks get no cell of their own; their effect appears through the composed alpha of their
        // image.
        if (entry.stored == Stored::ToolbarMask)
            continue;
        (entry.draw().width() <= 32 ? small : large).push_back(&entry);
    }
    const int cell = 180;
    const int columns = 6;
    // Rows round up over small pictures and cursors together: 23 cells give (23 + 5) / 6 = 4 rows.
    const int smallRows = int(small.size() + Cursors().size() + columns - 1) / columns;
    int largeHeight = 0;
    for (const Entry* entry : large)
        largeHeight = std::max(largeHeight, entry->draw().height());
    // Below the grid, 30 pixels lead into the strip, which holds the tallest large picture plus
    // its label 16 pixels under it.
    QImage sheet(columns * cell, smallRows * cell + largeHeight + 70, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf6, 0xf5, 0xf4));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);

    auto drawCell = [&](int index, const QImage& shown, const QString& label) {
        const QPoint origin((index % columns) * cell, (index / columns) * cell);
        // Both 16 x 6 and 32 x 3 give a 96-pixel enlargement starting at x 10, which ends before
        // the real-size copies at x 120.
        const int zoom = shown.width() <= 16 ? 6 : 3;
        DrawScaled(painter, shown, origin + QPoint(10, 10), zoom);
        // Real size on the window colour and on a selected row's colour.
        painter.drawImage(origin + QPoint(120, 14), shown);
        painter.fillRect(QRect(origin + QPoint(116, 60), QSize(shown.width() + 8, shown.height() + 8)),
                         QColor(0x35, 0x84, 0xe4));
        painter.drawImage(origin + QPoint(120, 64), shown);
        painter.fillRect(QRect(origin + QPoint(116, 110), QSize(shown.width() + 8, shown.height() + 8)),
                         QColor(0xff, 0xff, 0xff));
        painter.drawImage(origin + QPoint(120, 114), shown);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(QRect(origin + QPoint(4, 160), QSize(cell - 8, 16)), Qt::AlignLeft, label);
    };
    int index = 0;
    for (const Entry* entry : small)
        drawCell(index++, AsShown(resources, *entry), QStringLiteral("%1 %2").arg(entry->number).arg(entry->name));
    // Cursors continue the same grid after the small pictures and are loaded from the files main
    // wrote.
    for (const Entry& cursor : Cursors())
        drawCell(index++, QImage(QStringLiteral("%1/cursors/%2.png").arg(resources).arg(cursor.number)),
                 QStringLiteral("cursor %1 %2").arg(cursor.number).arg(cursor.name));

    int x = 10;
    const int y = smallRows * cell + 30;
    for (const Entry* entry : large) {
        const QImage shown = AsShown(resources, *entry);
        painter.drawImage(QPoint(x, y), shown);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(QPoint(x, y + shown.height() + 16),
                         QStringLiteral("%1 %2").arg(entry->number).arg(entry->name));
        // Large pictures sit side by side, 20 pixels apart, in one row with no wrapping.
        x += shown.width() + 20;
    }
    painter.end();
    return Save(sheet, path);
}

}

int main(int argc, char** argv)
{
    // The contact sheet paints text with a QFont, which needs a QGuiApplication to exist.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: vorlane-artwork <resources folder> [contact sheet.png]\n";
        // Exit code 2 marks wrong usage, and 1 marks a folder or file that could not be made or
        // written.
        return 2;
    }
    const QString resources = arguments[1];
    if (!QDir().mkpath(resources + QStringLiteral("/pictures")) ||
        !QDir().mkpath(resources + QStringLiteral("/cursors")))
        return 1;
    // Pictures and cursors are written before the optional contact sheet, which reads them back;
    // the first failed save ends the run.
    for (const Entry& entry : Pictures()) {
        if (!Save(StoredForm(entry.draw(), entry.stored),
                  QStringLiteral("%1/pictures/%2.png").arg(resources).arg(entry.number)))
            return 1;
    }
    for (const Entry& entry : Cursors()) {
        QImage cursor = entry.draw().convertToFormat(QImage::Format_ARGB32);
        // The cursor's hot spot is stored as a PNG text entry under the key HotSpot.
        cursor.setText(QStringLiteral("HotSpot"), QStringLiteral("1,1"));
        if (!Save(cursor, QStringLiteral("%1/cursors/%2.png").arg(resources).arg(entry.number)))
            return 1;
    }
    if (arguments.size() > 2 && !WriteContactSheet(resources, arguments[2]))
        return 1;
    return 0;
}
