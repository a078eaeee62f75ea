#pragma once
#include "framework/files/FolderItem.h"

#include <QString>

// The files that svn leaves beside a conflicted file F ("F.mine", "F.r<old>", "F.r<new>") and the
// helpers of the comparison with a revision.
namespace ConflictFiles {

// The repository's newest copy of the conflicted file at `path`: the "F.rN" beside it with the
// highest revision number N, where N is all digits (so "F.rej" never counts). An invalid item when
// there is none.
FolderItem FindTheirMergeFile(const QString& path);

// The line end a copy of the file at `path` should get: when the first 4096-byte chunk that holds a
// line end holds a CR, CR LF where that CR is followed by LF and CR otherwise; else LF (also for an
// empty or unreadable file). Reads no further than that chunk, so a large file is not read whole.
QString LineEndOf(const QString& path);

// The name of the temporary copy of `name` at `revision`: "name (N)" above 0, else "name (Head)".
QString RevisionCopyName(const QString& name, int revision);

} // namespace ConflictFiles
