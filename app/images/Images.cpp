/*
 * A macro generates each catalogue accessor with its own function-local cache and sends the first
 * load through Cached. Cached fetches from the current resource file and, for white-as-transparent
 * entries, rewrites the pixels before keeping the result. An empty Picture is falsy, so a failed
 * load leaves the cache unset and the next call loads again. Cursors skip the cache and are read
 * from the resource file each time.
 */
#include "Images.h"

#include "ResourceFile.h"

#include <QImage>
#include <QPixmap>
#include <stdexcept>

namespace {

enum class Transparency { None, White };

// Pure white pixels become fully transparent; every other pixel keeps its colour and alpha.
void MakeWhiteTransparent(QPixmap& pixmap)
{
    // Converting to ARGB32 turns each scan line into an array of QRgb, so pixels can be tested in
    // place whatever format the source had.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // RGB_MASK keeps the colour bits and drops alpha, so white matches at any alpha: both
            // 0xFFFFFFFF and 0x80FFFFFF become fully transparent.
            if ((line[x] & RGB_MASK) == RGB_MASK)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    // The pixmap inside the shared object is replaced, so the cache keeps the transparent version.
    pixmap = QPixmap::fromImage(image);
}

Picture Cached(Picture& cache, int number, Transparency transparency)
{
    // A cached picture comes back as the same shared pointer, which is what lets callers compare
    // pictures by identity.
    if (cache)
        return cache;
    Picture loaded = Images::Resources().GetPicture(number);
    if (transparency == Transparency::White) {
        // Only white-as-transparent entries treat absence as an error; for the others an empty
        // Picture is stored, which leaves the cache unset.
        if (!loaded)
            throw std::runtime_error("The picture resource " + std::to_string(number) + " is missing.");
        MakeWhiteTransparent(*loaded);
    }
    cache = loaded;
    return cache;
}

}

// Each expansion defines one accessor with its own static cache, so every picture is cached apart
// from the others.
#define CATALOGUE_PICTURE(name, number, transparency)                                                                  \
    Picture Images::name()                                                                                             \
    {                                                                                                                  \
        static Picture cache;                                                                                          \
        return Cached(cache, number, Transparency::transparency);                                                      \
    }

CATALOGUE_PICTURE(Folder, 168, White)
CATALOGUE_PICTURE(Document, 169, White)
CATALOGUE_PICTURE(DocumentModified, 170, White)
CATALOGUE_PICTURE(FolderNonVersioned, 171, White)
CATALOGUE_PICTURE(DocumentConflict, 172, White)
CATALOGUE_PICTURE(CommitToolbarIconMask, 173, None)
CATALOGUE_PICTURE(CommitToolbarIcon, 174, None)
CATALOGUE_PICTURE(UpdateToolbarIcon, 175, None)
CATALOGUE_PICTURE(UpdateToolbarIconMask, 176, None)
CATALOGUE_PICTURE(ShowLogsIcon, 177, None)
CATALOGUE_PICTURE(ShowLogsIconMask, 178, None)
CATALOGUE_PICTURE(DeleteImageMask, 179, None)
CATALOGUE_PICTURE(DeleteImage, 180, None)
CATALOGUE_PICTURE(DocumentIgnored, 181, White)
CATALOGUE_PICTURE(DocumentNonVersioned, 182, White)
CATALOGUE_PICTURE(FolderIgnored, 183, White)
CATALOGUE_PICTURE(ForwardToolbarIcon, 184, White)
CATALOGUE_PICTURE(BackToolbarIcon, 185, White)
CATALOGUE_PICTURE(Vorlane, 186, None)
CATALOGUE_PICTURE(Lock, 187, White)
CATALOGUE_PICTURE(Unlocked, 188, White)
CATALOGUE_PICTURE(RefreshView, 189, None)
CATALOGUE_PICTURE(RefreshViewMask, 190, None)
CATALOGUE_PICTURE(TagMaskPicture, 191, None)
CATALOGUE_PICTURE(TagPicture, 192, None)
CATALOGUE_PICTURE(NewFolderPicture, 193, None)
CATALOGUE_PICTURE(NewFolderMaskPicture, 194, None)
CATALOGUE_PICTURE(TagsMultiPicture, 195, None)
CATALOGUE_PICTURE(TagsOnePicture, 196, None)

#undef CATALOGUE_PICTURE

QCursor Images::CopyCursor() { return Resources().GetCursor(168); }

// Cursor numbers overlap picture numbers but name separate resources under the cursors path.
QCursor Images::CannotDropCursor() { return Resources().GetCursor(169); }

QCursor Images::PointerCursor() { return Resources().GetCursor(170); }
