#pragma once
#include <QString>

class EditFieldEx;

// What the copy and move dialog and the tag dialog share.
namespace CopyDialogParts {

// The last name of a URL: a folder's (ending with "/") is the field before that "/".
QString LastName(const QString& url);
// The revision label: "Revision: Head" for -1, else "Revision: " and the number.
QString RevisionLabel(int revision);
// Makes a field read-only with the light grey background of fields that only show a value.
void ShowOnly(EditFieldEx* field);

} // namespace CopyDialogParts
