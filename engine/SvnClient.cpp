/*
 * Holds one shared folder for the svn client and builds the client's quoted path from it.
 */
#include "SvnClient.h"

#include "ShellQuoting.h"

namespace SvnClient {

namespace {
QString& StoredFolder()
{
    static QString folder = QStringLiteral("/usr/bin/");
    return folder;
}
}

QString Folder() { return StoredFolder(); }

void SetFolder(const QString& folder) { StoredFolder() = folder; }

// The folder must already end in "/", since "svn" is appended to it directly.
QString Word() { return Utilities::ShellQuote(Folder() + QStringLiteral("svn")); }

}
