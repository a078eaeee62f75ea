#pragma once
#include "RunVerdict.h"

#include <QString>

// The ignore list of a folder, its versioned property "svn:ignore": one name or pattern per line.
namespace IgnoreList {

// What `svn propget svn:ignore` printed, read as the folder's list: the whole output of a run that
// succeeded, whatever its entries begin with. A folder without the property makes the run fail
// with svn's warning W200017 (and a closing error); that reads as an empty list. Any other failure
// leaves `ok` false and `error` with what to tell the user.
struct Read {
    bool ok = true;
    QString value;
    QString error;
};
Read FromPropGetOutput(const QString& output, RunVerdict verdict);

// The list with an entry for the item `name` added at its end: every old entry kept byte for byte
// (svn matches an entry with its blanks), empty lines dropped, entries separated by CR and no line
// end after the new one, which is the name as it stands. svn reads each entry as a
// glob, so the new entry has the pattern characters "[", "]", "*", "?" and "\" of the name escaped
// with a backslash: it matches that item and no other. A name already listed is listed again.
QString Extended(const QString& value, const QString& name);

} // namespace IgnoreList
