/*
 * Works with a conflicted file's companions on disk: it finds the newest "name.rN" copy beside the
 * file, detects the line ending a file uses, and names a copy taken at a revision. Each function
 * works from its arguments alone and keeps no state.
 */
#include "ConflictFiles.h"

#include "app/localization/Localization.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace ConflictFiles {

namespace {
constexpr qint64 LineEndChunkSize = 4096;
}

// Keeps the match with the largest revision number; for "a.txt" beside "a.txt.r7", "a.txt.r12" and
// "a.txt.rx", the result is "a.txt.r12". Returns a default FolderItem when no name matches.
FolderItem FindTheirMergeFile(const QString& path)
{
    const FolderItem item(path);
    const QString prefix = item.Name() + QStringLiteral(".r");
    const QDir folder(item.Parent().ShellPath());
    FolderItem newest;
    qulonglong newestRevision = 0;
    // No name filter: a file name may hold the filter's wildcards ("[id].tsx"), so the names are
    // compared as they are, letter case included.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QStringView rest = QStringView(name).mid(prefix.size());
        bool isNumber = !rest.isEmpty() && std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // A run of digits too long for qulonglong fails toULongLong, which clears isNumber so that
        // name is skipped.
        const qulonglong revision = isNumber ? rest.toULongLong(&isNumber) : 0;
        if (isNumber && (!newest.IsValid() || revision > newestRevision)) {
            newest = item.Parent().Child(name);
            newestRevision = revision;
        }
    }
    return newest;
}

// Looks for a CR chunk by chunk: a CR followed by LF gives CRLF, and a lone CR gives CR. A chunk
// with an LF but no CR ends the search with LF, as does a file without breaks or one that cannot
// be opened.
QString LineEndOf(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(LineEndChunkSize);
            if (chunk.isEmpty())
                break;
            const qsizetype cr = chunk.indexOf('\r');
            if (cr >= 0) {
                // The byte after a CR at the chunk's end is the next chunk's first.
                const QByteArray after = cr + 1 < chunk.size() ? chunk.mid(cr + 1, 1) : file.peek(1);
                const char next = after.isEmpty() ? '\0' : after.at(0);
                return next == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
            }
            if (chunk.contains('\n'))
                break;
        }
    }
    return QStringLiteral("\n");
}

// Zero or a negative revision is labelled with the localized head text; for example, "a.txt" and
// 12 give "a.txt (12)".
QString RevisionCopyName(const QString& name, int revision)
{
    const QString label = revision > 0 ? QString::number(revision) : Localization::Head();
    return name + QStringLiteral(" (") + label + QLatin1Char(')');
}

} // namespace ConflictFiles
