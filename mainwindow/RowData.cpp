/*
 * Answers questions about one grid row from its FolderItem and its optional status entry. For an
 * item on disk the disk decides its kind; for one not on disk only the status entry can. Every
 * status question answers false when the entry is nil.
 */
#include "mainwindow/RowData.h"

#include "engine/StatusItem.h"
#include "mainwindow/WorkingCopyFolders.h"

#include <utility>

RowData::RowData(std::shared_ptr<StatusItem> status, FolderItem item) : Status(std::move(status)), Item(std::move(item))
{}

QString RowData::ClientPath() const { return Item.ShellPath(); }

bool RowData::IsOnDisk() const { return Item.Exists(); }

bool RowData::IsFolder() const
{
    // Not on disk, only svn's report can name a folder; without a status entry the item counts as
    // a file.
    if (!IsOnDisk())
        return Status && Status->ReportedAsFolder;
    return Item.Directory() && !Item.SymbolicLink();
}

bool RowData::IsWorkingCopyFolder() const
{
    // A working-copy check is made only for a folder on disk, with the status entry passed on,
    // possibly null.
    return IsOnDisk() && IsFolder() && WorkingCopyFolders::IsWorkingCopyFolder(ClientPath(), Status.get());
}

bool RowData::IsNestedWorkingCopy() const
{
    return IsOnDisk() && IsFolder() && WorkingCopyFolders::IsWorkingCopyTop(ClientPath());
}

bool RowData::HasLockToken() const { return Status && Status->HasLockToken; }

bool RowData::IsConflicted() const { return Status && Status->Status == StatusItem::Conflicted; }
bool RowData::IsObstructed() const { return Status && Status->IsObstructed(); }
