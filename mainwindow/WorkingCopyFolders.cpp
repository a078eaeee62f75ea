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

// Read with the directory's own handle: each item costs one status (and an access check for an item
// of another user) relative to the folder, without walking the whole path again, which matters in
// folders of thousands.
std::vector<Entry> VisibleEntries(const QString& folder)
{
    std::vector<Entry> entries;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return entries;
    const int folderHandle = ::dirfd(directory);
    const uid_t user = ::geteuid();
    while (const dirent* item = ::readdir(directory)) {
        if (item->d_name[0] == '.')
            continue;
        struct stat info;
        if (::fstatat(folderHandle, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        Entry entry;
        entry.Name = Utf8Text::Decode(item->d_name);
        entry.IsFolder = S_ISDIR(info.st_mode);
        // The user's own items need no access check beyond their owner's permission.
        entry.ReadOnly = (info.st_mode & S_IWUSR) == 0 ||
            (info.st_uid != user &&
             ::faccessat(folderHandle, item->d_name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0);
        entries.push_back(std::move(entry));
    }
    ::closedir(directory);
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys.emplace_back(entries[i].Name.toCaseFolded(), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return InNameOrder(a.first, entries[a.second].Name, b.first, entries[b.second].Name);
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(entries[key.second]));
    return sorted;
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

QList<FolderItem> VersionedSubFolders(const QString& folder, const StatusCollection& status)
{
    QList<FolderItem> folders;
    for (const Entry& entry : VisibleEntries(folder)) {
        if (!entry.IsFolder)
            continue;
        const QString path = StatusKey(folder, entry.Name);
        const bool versioned =
            status.HasError ? IsWorkingCopyTop(path) : IsWorkingCopyFolder(path, status.Item(path).get());
        if (versioned)
            folders.append(FolderItem(path));
    }
    return folders;
}

}
