#include "WorkingCopyFolders.h"

#include "engine/StatusCollection.h"
#include "framework/system/Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace WorkingCopyFolders {

bool IsWorkingCopyTop(const QString& path) { return QFileInfo::exists(path + QStringLiteral("/.svn")); }

bool InNameOrder(QStringView foldedA, const QString& nameA, QStringView foldedB, const QString& nameB)
{
    const int order = foldedA.compare(foldedB);
    return order != 0 ? order < 0 : nameA < nameB;
}

namespace {

// Calls take(folder's handle, item) for each visible item of the folder, read with the
// directory's own handle: an item's status (and an access check for an item of another user) then
// costs no walk of the whole path again, which matters in folders of thousands. A folder that
// cannot be read has no items.
template <typename Take>
void ReadVisibleItems(const QString& folder, Take take)
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return;
    const int folderHandle = ::dirfd(directory);
    while (const dirent* item = ::readdir(directory))
        if (item->d_name[0] != '.')
            take(folderHandle, *item);
    ::closedir(directory);
}

// Puts the items in the views' name order; each name is folded once.
template <typename T, typename NameOf>
void SortInNameOrder(std::vector<T>& items, NameOf nameOf)
{
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(nameOf(items[i]).toCaseFolded(), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return InNameOrder(a.first, nameOf(items[a.second]), b.first, nameOf(items[b.second]));
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(items[key.second]));
    items = std::move(sorted);
}

} // namespace

std::vector<Entry> VisibleEntries(const QString& folder)
{
    std::vector<Entry> entries;
    const uid_t user = ::geteuid();
    ReadVisibleItems(folder, [&](int folderHandle, const dirent& item) {
        struct stat info;
        if (::fstatat(folderHandle, item.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return; // gone meanwhile
        Entry entry;
        entry.Name = Utf8Text::Decode(item.d_name);
        entry.IsFolder = S_ISDIR(info.st_mode);
        // The user's own items need no access check beyond their owner's permission.
        entry.ReadOnly = (info.st_mode & S_IWUSR) == 0 ||
            (info.st_uid != user &&
             ::faccessat(folderHandle, item.d_name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0);
        entries.push_back(std::move(entry));
    });
    SortInNameOrder(entries, [](const Entry& entry) -> const QString& { return entry.Name; });
    return entries;
}

std::vector<SubFolder> VisibleSubFolders(const QString& folder)
{
    const QString prefix = StatusKey(folder, QString());
    std::vector<SubFolder> subFolders;
    ReadVisibleItems(folder, [&](int folderHandle, const dirent& item) {
        // The folder's listing tells the kind of most items; only an item of an unknown kind costs
        // a status of its own.
        bool isFolder = item.d_type == DT_DIR;
        if (item.d_type == DT_UNKNOWN) {
            struct stat info;
            isFolder = ::fstatat(folderHandle, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder) {
            QString name = Utf8Text::Decode(item.d_name);
            subFolders.push_back({name, prefix + name});
        }
    });
    SortInNameOrder(subFolders, [](const SubFolder& subFolder) -> const QString& { return subFolder.Name; });
    return subFolders;
}

bool PathIsAtOrBelow(const QString& folder, const QString& path)
{
    if (!path.startsWith(folder))
        return false;
    if (path.size() == folder.size() || folder.endsWith(u'/'))
        return true;
    return path.at(folder.size()) == u'/';
}

QString StatusKey(const QString& folder, const QString& name)
{
    // svn prints the paths below the one it was given with exactly one "/" between the parts.
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean + name : clean + u'/' + name;
}

bool IsWorkingCopyFolder(const QString& path, const StatusItem* entry)
{
    const bool versioned = !entry ||
        (entry->Status != StatusItem::NotVersioned && entry->Status != StatusItem::Ignored && !entry->IsObstructed());
    return versioned || IsWorkingCopyTop(path);
}

bool IsVersionedSubFolder(const SubFolder& subFolder, const StatusCollection& status)
{
    const QString& path = subFolder.Path;
    return status.HasError ? IsWorkingCopyTop(path) : IsWorkingCopyFolder(path, status.Item(path).get());
}

}
