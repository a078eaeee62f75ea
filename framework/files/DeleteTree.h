#pragma once
#include "framework/files/FileFailure.h"
#include "framework/files/FolderItem.h"

#include <QString>

// Deletes a file, a symbolic link or a folder with everything in it. A symbolic link is removed
// itself and never followed, so nothing outside the item is touched. Deletion stops at the first
// entry that cannot be removed; the answer is then false and `failure` (when given) names that
// entry and the reason. An item that does not exist counts as deleted.
bool DeleteTree(const FolderItem& item, FileFailure* failure = nullptr);
