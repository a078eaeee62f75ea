#pragma once
#include "framework/containers/StringArray.h"
#include "framework/files/FolderItem.h"

#include <QString>

// Path helpers of the windows that walk a tree by names and that delete working-copy items.
// Paths here are plain POSIX paths: a backslash is an ordinary file-name character and is kept.
namespace Utilities {

// The names in a "/"-separated path, in order; empty fields (leading, trailing or doubled
// slashes) give no name. The part of a path or URL below a root turns into the names to select
// step by step when walking a tree down.
StringArray GetStepsFromDeltaPath(const QString& path);

// The path under which a status query stored an item, given the item's shell path. Shell paths
// are plain paths, so the two are the same.
QString UnixPathToSubversionPath(const QString& path);

// Deletes `item` and, for a folder, everything in it; a symbolic link is deleted itself and never
// followed. Stops at the first entry that cannot be deleted and answers false, with the entry and
// the reason in `failure` when given. An item that does not exist counts as deleted.
bool DeleteDirectory(const FolderItem& item, FileFailure* failure = nullptr);

}
