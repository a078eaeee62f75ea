#pragma once
#include "framework/files/FolderItem.h"

#include <QFileInfoList>
#include <QList>
#include <QString>

class StatusCollection;

// What the folder tree and the file grid read of a working-copy folder on disk.
namespace WorkingCopyFolders {

// The entries of a folder that the views show, in name order: hidden items (dot-files) and the
// administrative folder ".svn" (in any case) are left out. Empty for a folder that does not exist.
QFileInfoList VisibleEntries(const QString& folder);

// Whether `path` is `folder` itself or lies below it ("/wc/src" holds "/wc/src/a" but not
// "/wc/src2"). Paths compare exactly, letter case included.
bool PathIsAtOrBelow(const QString& folder, const QString& path);

// The versioned sub-folders of a working-copy folder, in name order, from its entries on disk and
// one non-recursive status of it with ignored items: a sub-folder that the status reports neither
// as not versioned ("?") nor as ignored ("I") is versioned, and so is a nested working copy (a
// sub-folder with its own ".svn"). A failed status leaves only the nested working copies.
QList<FolderItem> VersionedSubFolders(const QString& folder, const StatusCollection& status);

// The status key of an item of the folder: the path svn prints for it.
QString StatusKey(const QString& folder, const QString& name);

}
