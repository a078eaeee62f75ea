#pragma once
#include "framework/files/FolderItem.h"

#include <QList>
#include <QString>
#include <vector>

class StatusCollection;
class StatusItem;

// What the folder tree and the file grid read of a working-copy folder on disk.
namespace WorkingCopyFolders {

// One item of a folder as the views show it.
struct Entry {
    QString Name;
    bool IsFolder = false; // a folder; a symbolic link never is one, whatever it points to
    bool ReadOnly = false; // the owner's write permission is off (as svn leaves a file that needs a
                           // lock), or the user may not write it
};

// The entries of a folder that the views show, in name order (letter case aside): hidden items
// (dot-files, ".svn" in any case among them) are left out. Each entry is classified without
// following links, as svn versions a link: as a file, dangling or not. Empty for a folder that
// cannot be read.
std::vector<Entry> VisibleEntries(const QString& folder);

// The visible sub-folders of a folder, by name in the views' name order: hidden ones (".svn" in
// any case among them) are left out, and a symbolic link never is a folder, whatever it points
// to. Empty for a folder that cannot be read.
std::vector<QString> VisibleSubFolders(const QString& folder);

// The views' name order: by name with letter case aside, then by case. Each name comes with its
// case-folded form (`QString::toCaseFolded`), which a caller sorting many names folds only once.
bool InNameOrder(QStringView foldedA, const QString& nameA, QStringView foldedB, const QString& nameB);

// Whether `path` is `folder` itself or lies below it ("/wc/src" holds "/wc/src/a" but not
// "/wc/src2"). Paths compare exactly, letter case included.
bool PathIsAtOrBelow(const QString& folder, const QString& path);

// Whether the folder at `path` is the top of a working copy: svn keeps its administrative folder
// ".svn" there only. A working copy placed inside another is one, though svn lists it in the outer
// one as not versioned ("?").
bool IsWorkingCopyTop(const QString& path);

// Whether svn works on the folder at `path` as a folder of a working copy, by its entry in its
// parent's status (nil when svn reported nothing for it, as for an unchanged folder): an entry
// that says neither "?" (not versioned), "I" (ignored) nor "~" (obstructed: svn versions a file or
// a link at its path), or a working copy of its own (a ".svn" of its own).
bool IsWorkingCopyFolder(const QString& path, const StatusItem* entry);

// The versioned sub-folders of a working-copy folder, in the order of `subFolders` (the names of
// its sub-folders on disk, VisibleSubFolders), told by one non-recursive status of it with ignored
// items: a sub-folder that the status reports neither as not versioned ("?"), nor as ignored
// ("I"), nor as obstructed ("~": svn versions a file or a link at its path) is versioned, and so is
// a nested working copy (a sub-folder with its own ".svn"). A failed status leaves only the nested
// working copies.
QList<FolderItem> VersionedSubFolders(const QString& folder, const std::vector<QString>& subFolders,
                                      const StatusCollection& status);

// The status key of an item of the folder: the path svn prints for it.
QString StatusKey(const QString& folder, const QString& name);

}
