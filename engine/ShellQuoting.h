#pragma once
#include <QString>

namespace Utilities {

// The text as one single-quoted shell word: the shell hands it on unchanged, whatever it holds.
// Each single quote inside becomes '\'' (close, escaped quote, open).
QString ShellQuote(const QString& text);

// One path or URL as one shell argument. Paths are plain POSIX paths: a backslash is a legal
// file-name character and is kept.
QString PreProcessPath(const QString& path);

} // namespace Utilities
