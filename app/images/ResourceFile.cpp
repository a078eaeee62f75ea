/*
 * Loads numbered artwork from the compiled-in Qt resources and keeps one resource file for the
 * whole process, which the catalogue reads through and which can be replaced.
 */
#include "ResourceFile.h"

#include <QImage>
#include <QPixmap>
#include <QRegularExpression>

Picture ResourceFile::GetPicture(int number)
{
    QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(number));
    // A missing or unreadable file gives a null pixmap, answered as an empty Picture.
    if (pixmap.isNull())
        return {};
    return std::make_shared<QPixmap>(pixmap);
}

QCursor ResourceFile::GetCursor(int number)
{
    const QImage image(QStringLiteral(":/cursors/%1.png").arg(number));
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The hot spot must be exactly two decimal numbers joined by a comma, with no spaces; anything
    // else, or no text at all, leaves QCursor's default hot spot.
    static const QRegularExpression hotSpotPattern(QStringLiteral("^(\\d+),(\\d+)$"));
    const auto match = hotSpotPattern.match(image.text(QStringLiteral("HotSpot")));
    if (!match.hasMatch())
        return QCursor(QPixmap::fromImage(image));
    return QCursor(QPixmap::fromImage(image), match.captured(1).toInt(), match.captured(2).toInt());
}

namespace {
std::shared_ptr<ResourceFile>& Current()
{
    // Made at first use; Current answers a reference so that SetResources can replace the pointer
    // in place.
    static std::shared_ptr<ResourceFile> resources = std::make_shared<ResourceFile>();
    return resources;
}
}

ResourceFile& Images::Resources() { return *Current(); }

void Images::SetResources(std::shared_ptr<ResourceFile> resources)
{
    // Pictures the catalogue has already cached stay as they are; only later loads use the new
    // file.
    Current() = resources ? std::move(resources) : std::make_shared<ResourceFile>();
}
