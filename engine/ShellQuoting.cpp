/*
 * Wraps text as one single-quoted POSIX shell word, and paths use the same quoting.
 */
#include "ShellQuoting.h"

namespace Utilities {

QString ShellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString PreProcessPath(const QString& path) { return ShellQuote(path); }

} // namespace Utilities
