#pragma once
#include <QString>

// Repository URLs as the repository browser holds them: percent-decoded, so names show as they
// are ("my dir", "lit%20"), and encoded again where they go to svn.
namespace RepositoryUrl {

// `url` with its percent escapes decoded (UTF-8); "%" not followed by two hex digits stays.
QString Decoded(const QString& url);

// A decoded URL as svn reads it: a literal "%" becomes "%25"; svn escapes blanks, "#", "?" and
// letters beyond ASCII itself. Every URL that leaves the browser for svn passes here.
QString ForSvn(const QString& decodedUrl);

}
