#pragma once
#include "framework/files/FileFailure.h"
#include "framework/files/FolderItem.h"

#include <QString>

// Copying and moving files and folders so that nothing is lost when a step fails.

// Copies a file, a symbolic link (as a link, never followed) or a folder with everything in it to
// `destination`, which must not exist yet. Stops at the first entry that cannot be copied; the
// answer is then false and `failure` (when given) names that entry and the reason.
bool CopyTree(const FolderItem& source, const FolderItem& destination, FileFailure* failure = nullptr);

// Puts a copy of `source` in place of `target`, which may exist. The copy is made under a
// temporary name beside the target and then takes the target's place, so when anything fails the
// target stays as it was and no half copy is left.
bool ReplaceWithCopy(const FolderItem& source, const FolderItem& target, FileFailure* failure = nullptr);

// Moves `source` to `destination` (which must not exist): a rename where the file system allows
// it, else a copy followed by deleting the source once the whole copy has succeeded.
bool MoveTree(const FolderItem& source, const FolderItem& destination, FileFailure* failure = nullptr);

// True when `item` is `folder` itself or lies somewhere inside it, with links resolved, so that a
// folder is never copied or moved into itself.
bool IsSameOrInside(const FolderItem& item, const FolderItem& folder);

// True when deleting `item` (which removes links, never follows them) would take `entry` with it:
// `entry` itself, a link taken as the link, is `item` or lies inside the folder `item`.
bool DeletionTakes(const FolderItem& item, const FolderItem& entry);
