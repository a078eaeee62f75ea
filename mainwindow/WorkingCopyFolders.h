#pragma once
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

// A sub-folder of a folder: its name, and its path as svn prints it in the folder's status.
struct SubFolder {
    QString Name;
    QString Path;
};

// The visible sub-folders of a folder in the views' name order: hidden ones (".svn" in any case
// among them) are left out, and a symbolic link never is a folder, whatever it points to. Empty
// for a folder that cannot be read.
std::vector<SubFolder> VisibleSubFolders(const QString& folder);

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

// Whether a working-copy folder's sub-folder on disk (VisibleSubFolders) is versioned, told by one
// non-recursive status of the folder with ignored items: a sub-folder that the status reports
// neither as not versioned ("?"), nor as ignored ("I"), nor as obstructed ("~": svn versions a file
// or a link at its path) is, and so is a nested working copy (a sub-folder with its own ".svn").
// After a failed status only the nested working copies are.
bool IsVersionedSubFolder(const SubFolder& subFolder, const StatusCollection& status);

// The status key of an item of the folder: the path svn prints for it.
QString StatusKey(const QString& folder, const QString& name);

}
