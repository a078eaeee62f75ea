#pragma once
#include "framework/files/FolderItem.h"

#include <QString>
#include <memory>

class StatusItem;

// The record behind one row of the file grid: the item on disk and its entry in the folder's
// status query (nil when svn listed nothing for it, as for an unchanged item).
class RowData {
public:
    RowData(std::shared_ptr<StatusItem> status, FolderItem item);

    // The shell path of the item.
    QString ClientPath() const;
    // The item is on disk (a dangling symbolic link too). A row of an item that svn alone reports
    // (in conflict, but gone from disk) has none, nor has a row whose item went after the listing.
    bool IsOnDisk() const;
    // The item is a folder: on disk, where a symbolic link is a file whatever it points to; for an
    // item not on disk, as svn reports it.
    bool IsFolder() const;
    // The item is a folder on disk that svn works on as a folder of a working copy
    // (WorkingCopyFolders::IsWorkingCopyFolder).
    bool IsWorkingCopyFolder() const;
    // The item is a folder on disk at the top of a working copy of its own, nested in the listed one
    // (svn lists it there as not versioned or ignored; the tree as a folder).
    bool IsNestedWorkingCopy() const;
    // This working copy holds the item's lock.
    bool HasLockToken() const;
    // svn reports the item in conflict (of its contents, its properties or the tree).
    bool IsConflicted() const;
    // svn reports the item obstructed by one of another kind on disk (a folder where svn versions
    // a file or a link, or the reverse).
    bool IsObstructed() const;

    std::shared_ptr<StatusItem> Status;
    FolderItem Item;
};
