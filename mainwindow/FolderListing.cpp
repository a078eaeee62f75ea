#include "FolderListing.h"

#include "WorkingCopyFolders.h"
#include "app/localization/Localization.h"
#include "engine/StatusCollection.h"
#include "framework/containers/ObjectDictionary.h"

#include <QFileInfo>

namespace FolderListing {

namespace {

// Read-only on disk: the owner's write permission is off (as svn leaves a file that needs a lock),
// or the user may not write it.
bool IsReadOnly(const QFileInfo& entry) { return !entry.permission(QFileDevice::WriteOwner) || !entry.isWritable(); }

// svn's first message, which names the cause ("... is not a working copy", "... run 'cleanup'");
// what follows it only sums up.
QString FirstMessage(const QString& output)
{
    for (const QString& line : output.split(u'\r', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("svn:")))
            return line.trimmed();
    }
    return output.simplified();
}

} // namespace

QString StatusText(int code)
{
    switch (code) {
    case StatusItem::Added:
        return Localization::willbeadded();
    case StatusItem::Deleted:
        return Localization::willbedeleted();
    case StatusItem::Modified:
        return Localization::Modified().toLower();
    case StatusItem::Conflicted:
        return Localization::Conflict().toLower();
    case StatusItem::Ignored:
        return Localization::Ignored();
    case StatusItem::NotVersioned:
        return Localization::nonversioned();
    case StatusItem::Missing:
        return Localization::missing();
    default:
        return {};
    }
}

StatusPicture PictureFor(int code, bool isFolder)
{
    switch (code) {
    case StatusItem::Modified:
        return isFolder ? StatusPicture::Folder : StatusPicture::DocumentModified;
    case StatusItem::Conflicted:
        return isFolder ? StatusPicture::Folder : StatusPicture::DocumentConflict;
    case StatusItem::Ignored:
        return isFolder ? StatusPicture::FolderIgnored : StatusPicture::DocumentIgnored;
    case StatusItem::NotVersioned:
        return isFolder ? StatusPicture::FolderNonVersioned : StatusPicture::DocumentNonVersioned;
    default:
        return isFolder ? StatusPicture::Folder : StatusPicture::Document;
    }
}

std::vector<GridRow> Rows(const QString& folder, const StatusCollection& status,
                          const ObjectDictionary& hardIgnoredDirectories)
{
    const QFileInfoList entries = WorkingCopyFolders::VisibleEntries(folder);
    std::vector<GridRow> rows;
    rows.reserve(static_cast<size_t>(entries.size()));
    // Built once, so that each item's key costs one append.
    QString key = WorkingCopyFolders::StatusKey(folder, QString());
    const qsizetype keyStart = key.size();
    for (const QFileInfo& entry : entries) {
        const bool isFolder = entry.isDir();
        GridRow row;
        row.Name = entry.fileName();
        if (IsReadOnly(entry))
            row.Lock = LockPicture::Lock;
        key.truncate(keyStart);
        key += row.Name;
        std::shared_ptr<StatusItem> item = status.Item(key);
        const int code = item ? item->Status : StatusItem::Normal;
        if (item && item->HasLockToken)
            row.Lock = LockPicture::Unlock;
        row.Picture = PictureFor(code, isFolder);
        row.StatusText = StatusText(code);
        if (isFolder && hardIgnoredDirectories.Exists(row.Name)) {
            row.Picture = StatusPicture::FolderIgnored;
            row.StatusText = Localization::Ignored();
        }
        row.Data = std::make_shared<RowData>(std::move(item), FolderItem(entry.filePath()));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString StatusBarText(const QString& folder, int rowCount, const StatusCollection& status)
{
    if (status.HasError && QFileInfo(folder).isDir())
        return FirstMessage(status.ErrorMessage);
    return Localization::Fill(Localization::Items(), QString::number(rowCount));
}

}
