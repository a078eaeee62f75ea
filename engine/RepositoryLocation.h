#pragma once
#include <QString>

// Where a working-copy folder points in its repository, as svn prints the URLs (percent-encoded),
// or, when it could not tell, what to tell the user (svn's messages).
struct RepositoryLocation {
    QString Url;
    // The repository's top: the URL of its root folder.
    QString RootUrl;
    QString Failure;
};
