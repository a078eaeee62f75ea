#pragma once
#include "mainwindow/GridRow.h"
#include "mainwindow/WorkingCopyFolders.h"

#include <QString>
#include <vector>

class ObjectDictionary;
class StatusCollection;

// The rows of the file grid for one working-copy folder: the items come from the disk, their state
// from one non-recursive status of the folder with ignored items.
namespace FolderListing {

// One row per entry of the folder (WorkingCopyFolders::VisibleEntries, which the caller may read
// while svn works): the status picture and text by the item's status entry (an obstructed item,
// "~", says so beside the plain picture of its kind on disk), the lock picture when
// the item is read-only or this working copy holds its lock, and hard-ignored folders shown as
// ignored. An item that svn reports in conflict but that is not on disk gets a row of its own, in
// its place by name, so that it can be seen and marked resolved; it shows a folder picture when
// svn names it a folder (StatusItem::ReportedAsFolder). A failed status gives the rows
// without a state. Linux files carry no type codes, so the settings' ignored type codes match no
// file here.
std::vector<GridRow> Rows(const QString& folder, const std::vector<WorkingCopyFolders::Entry>& entries,
                          const StatusCollection& status, const ObjectDictionary& hardIgnoredDirectories);

// The text of the item-count bar: "#1 items" with the count, or svn's message when the status
// failed on a folder that exists, so that a failure never looks like a listing without changes.
QString StatusBarText(const QString& folder, int rowCount, const StatusCollection& status);

// The status column's text and picture for a status code.
QString StatusText(int code);
StatusPicture PictureFor(int code, bool isFolder);

}
