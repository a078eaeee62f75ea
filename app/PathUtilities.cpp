/*
 * Thin wrappers: a path is split with the framework tokenizer, the shell path maps to the status
 * path unchanged, and deletion goes straight to DeleteTree.
 */
#include "PathUtilities.h"

#include "framework/containers/StringTokenizer.h"
#include "framework/files/DeleteTree.h"

namespace Utilities {

StringArray GetStepsFromDeltaPath(const QString& path)
{
    StringArray steps;
    StringTokenizerList fields(path, QStringLiteral("/"));
    while (fields.HasMoreTokens()) {
        const QString name = fields.NextToken();
        // Skipping empty fields drops leading, trailing and doubled slashes: "/a//b/" gives the
        // steps a and b.
        if (!name.isEmpty())
            steps.Append(name);
    }
    return steps;
}

QString UnixPathToSubversionPath(const QString& path) { return path; }

bool DeleteDirectory(const FolderItem& item, FileFailure* failure) { return DeleteTree(item, failure); }

}
