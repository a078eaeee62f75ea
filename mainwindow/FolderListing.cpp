/*
 * Builds the file grid's rows for one folder by joining the disk entries with one status
 * collection. Each entry's key is looked up in the status, and its code is turned into a picture
 * and a text. Conflicted direct children that the entries lack are inserted afterwards, in the
 * listing's name order. StatusText and PictureFor map a status code to the status column's text
 * and picture. A code outside their cases gives an empty text and the plain picture of the item's
 * kind.
 */
#include "FolderListing.h"

#include "WorkingCopyFolders.h"
#include "app/localization/Localization.h"
#include "engine/StatusCollection.h"
#include "engine/SvnOutput.h"
#include "framework/containers/ObjectDictionary.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace FolderListing {

QString StatusText(int code)
{
    switch (code) {
    case StatusItem::Added:
        return Localization::willbeadded();
    case StatusItem::Deleted:
        return Localization::willbedeleted();
    case StatusItem::Modified:
        // Modified and Conflict are lower-cased here, while the other texts are used as they come.
        return Localization::Modified().toLower();
    case StatusItem::Conflicted:
        return Localization::Conflict().toLower();
    case StatusItem::Ignored:
        return Localization::Ignored();
    case StatusItem::NotVersioned:
        return Localization::nonversioned();
    case StatusItem::Missing:
        return Localization::missing();
    case StatusItem::Replaced:
        return Localization::willbereplaced();
    default:
        return {};
    }
}

StatusPicture PictureFor(int code, bool isFolder)
{
    switch (code) {
    case StatusItem::Modified:
        // A modified or conflicted folder keeps the plain folder picture; only documents get a
        // state picture.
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

namespace {

// The status entries of the folder's own items that svn reports in conflict. They need the user,
// so each gets a row even when it is not on disk (as a file deleted here while an incoming change
// edited it).
std::vector<std::shared_ptr<StatusItem>> ConflictedItems(const QString& itemPathPrefix, const StatusCollection& status)
{
    std::vector<std::shared_ptr<StatusItem>> items;
    for (int i = 0; i < status.Count(); ++i) {
        std::shared_ptr<StatusItem> item = status.Item(i);
        const QString& path = item->FullFileName;
        // Only direct children pass: the path must be longer than the prefix, start with it, and
        // hold no further '/' after it. So the folder itself and items in subfolders are left out.
        if (item->Status == StatusItem::Conflicted && path.size() > itemPathPrefix.size() &&
            path.startsWith(itemPathPrefix) && path.indexOf(u'/', itemPathPrefix.size()) < 0)
            items.push_back(std::move(item));
    }
    return items;
}

// Rows for the conflicted items that are not on disk, each in its place by name. An item on disk
// that the listing leaves out (a hidden one) stays out.
void AddConflictedItemsNotOnDisk(std::vector<GridRow>& rows, const std::vector<std::shared_ptr<StatusItem>>& conflicted,
                                 const QSet<QString>& listed, qsizetype nameStart)
{
    for (const std::shared_ptr<StatusItem>& item : conflicted) {
        const QString name = item->FullFileName.mid(nameStart);
        // Skipped when the entries already gave the name a row, or when anything is at the path, a
        // dangling symbolic link included.
        if (listed.contains(name) || QFileInfo(item->FullFileName).isSymLink() || QFileInfo::exists(item->FullFileName))
            continue;
        GridRow row;
        row.Name = name;
        // svn names the kind of such an item (a folder deleted here shows as one).
        row.Picture = PictureFor(StatusItem::Conflicted, item->ReportedAsFolder);
        row.StatusText = StatusText(StatusItem::Conflicted);
        if (item->HasLockToken)
            row.Lock = LockPicture::Unlock;
        row.Data = std::make_shared<RowData>(item, FolderItem(item->FullFileName));
        // In the order of WorkingCopyFolders::VisibleEntries, which gave the other rows.
        const QString folded = name.toCaseFolded();
        // Finds the first row that does not sort before the new name, and the new row goes in
        // front of it. When every row sorts before it, find_if gives end and the row is appended.
        const auto place = std::find_if(rows.begin(), rows.end(), [&](const GridRow& listed) {
            return !WorkingCopyFolders::InNameOrder(listed.Name.toCaseFolded(), listed.Name, folded, name);
        });
        rows.insert(place, std::move(row));
    }
}

} // namespace

std::vector<GridRow> Rows(const QString& folder, const std::vector<WorkingCopyFolders::Entry>& entries,
                          const StatusCollection& status, const ObjectDictionary& hardIgnoredDirectories)
{
    std::vector<GridRow> rows;
    rows.reserve(entries.size());
    // Every code from 0 to Replaced gets its text once here, so the loop indexes an array instead
    // of calling StatusText per row.
    QString texts[StatusItem::Replaced + 1];
    for (int code = 0; code <= StatusItem::Replaced; ++code)
        texts[code] = StatusText(code);
    // Built once, so that each item's path and key costs one append.
    QString path = WorkingCopyFolders::StatusKey(folder, QString());
    const qsizetype nameStart = path.size();
    const std::vector<std::shared_ptr<StatusItem>> conflicted = ConflictedItems(path, status);
    QSet<QString> conflictedListed;
    for (const WorkingCopyFolders::Entry& entry : entries) {
        GridRow row;
        row.Name = entry.Name;
        if (entry.ReadOnly)
            row.Lock = LockPicture::Lock;
        // Cuts the previous entry's name off the folder prefix before appending this one, so path
        // is always prefix plus name.
        path.truncate(nameStart);
        path += entry.Name;
        std::shared_ptr<StatusItem> item = status.Item(path);
        // A missing entry, or a status outside 0..Replaced, falls back to code 0, which also keeps
        // the texts index in range.
        const int code = item && item->Status >= 0 && item->Status <= StatusItem::Replaced ? item->Status : 0;
        // Holding the lock overrides the read-only Lock picture set above.
        if (item && item->HasLockToken)
            row.Lock = LockPicture::Unlock;
        // Names of conflicted items the disk listing gave, so the later pass does not add them
        // twice.
        if (code == StatusItem::Conflicted)
            conflictedListed.insert(entry.Name);
        row.Picture = PictureFor(code, entry.IsFolder);
        // Obstructed text replaces the status text, while the picture stays that of the item's
        // kind on disk.
        row.StatusText = item && item->IsObstructed() ? Localization::obstructed() : texts[code];
        // A hard-ignored folder shows as ignored, whatever its status entry said.
        if (entry.IsFolder && hardIgnoredDirectories.Exists(entry.Name)) {
            row.Picture = StatusPicture::FolderIgnored;
            row.StatusText = Localization::Ignored();
        }
        row.Data = std::make_shared<RowData>(std::move(item), FolderItem(path));
        rows.push_back(std::move(row));
    }
    // When every conflicted item already got a row from the entries, the counts are equal and the
    // insertion pass is skipped. For example, 3 conflicted and 3 listed skip it, while 3 and 2 run
    // it.
    if (conflicted.size() > size_t(conflictedListed.size()))
        AddConflictedItemsNotOnDisk(rows, conflicted, conflictedListed, nameStart);
    return rows;
}

QString StatusBarText(const QString& folder, int rowCount, const StatusCollection& status)
{
    // svn's message is shown only while the folder exists; a folder gone from disk shows the plain
    // count.
    if (status.HasError && QFileInfo(folder).isDir())
        return SvnOutput::FirstMessage(status.ErrorMessage);
    return Localization::Fill(Localization::Items(), QString::number(rowCount));
}

}
