#include "FolderListing.h"

#include "WorkingCopyFolders.h"
#include "app/localization/Localization.h"
#include "engine/StatusCollection.h"
#include "engine/SvnOutput.h"
#include "framework/containers/ObjectDictionary.h"

#include <QFileInfo>

namespace FolderListing {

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

std::vector<GridRow> Rows(const QString& folder, const std::vector<WorkingCopyFolders::Entry>& entries,
                          const StatusCollection& status, const ObjectDictionary& hardIgnoredDirectories)
{
    std::vector<GridRow> rows;
    rows.reserve(entries.size());
    QString texts[StatusItem::Missing + 1];
    for (int code = 0; code <= StatusItem::Missing; ++code)
        texts[code] = StatusText(code);
    // Built once, so that each item's path and key costs one append.
    QString path = WorkingCopyFolders::StatusKey(folder, QString());
    const qsizetype nameStart = path.size();
    for (const WorkingCopyFolders::Entry& entry : entries) {
        GridRow row;
        row.Name = entry.Name;
        if (entry.ReadOnly)
            row.Lock = LockPicture::Lock;
        path.truncate(nameStart);
        path += entry.Name;
        std::shared_ptr<StatusItem> item = status.Item(path);
        const int code = item && item->Status >= 0 && item->Status <= StatusItem::Missing ? item->Status : 0;
        if (item && item->HasLockToken)
            row.Lock = LockPicture::Unlock;
        row.Picture = PictureFor(code, entry.IsFolder);
        row.StatusText = item && item->IsObstructed() ? Localization::obstructed() : texts[code];
        if (entry.IsFolder && hardIgnoredDirectories.Exists(entry.Name)) {
            row.Picture = StatusPicture::FolderIgnored;
            row.StatusText = Localization::Ignored();
        }
        row.Data = std::make_shared<RowData>(std::move(item), FolderItem(path));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString StatusBarText(const QString& folder, int rowCount, const StatusCollection& status)
{
    if (status.HasError && QFileInfo(folder).isDir())
        return SvnOutput::FirstMessage(status.ErrorMessage);
    return Localization::Fill(Localization::Items(), QString::number(rowCount));
}

}
