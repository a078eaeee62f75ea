/*
 * Copies, replaces and moves files and folder trees on a POSIX file system, and tells whether one
 * item lies inside another or would go with it on deletion. Each operation returns false on its
 * first failure and, when given a FileFailure, records the path, a reason and the system's text
 * where there is one. Copies go entry by entry, with links copied as links rather than followed.
 * ReplaceWithCopy and MoveTree build into a place not yet in use and remove a partial copy with
 * DeleteTree when a step fails, so nothing already there is removed before a full copy exists.
 */
#include "CopyTree.h"

#include "framework/files/DeleteTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool Fail(const QString& path, FileFailure::Reason reason, FileFailure* failure, const QString& systemText = {})
{
    // The failure is recorded only when the caller gave somewhere to put it. The answer is false
    // either way, so callers can return it directly.
    if (failure)
        *failure = FileFailure{path, reason, systemText};
    return false;
}

bool FailErrno(const QString& path, FileFailure* failure)
{
    // Reads errno, so it must run straight after the failing system call. The reason given is
    // Refused.
    return Fail(path, FileFailure::Reason::Refused, failure, QString::fromLocal8Bit(std::strerror(errno)));
}

bool CopyLink(const QString& source, const QString& destination, FileFailure* failure)
{
    // The link's own text is copied, so a relative link stays relative.
    QByteArray target(4096, '\0');
    // readlink writes no terminating zero, so the buffer is cut to the reported length before
    // symlink reads it as a C string.
    const ssize_t length = ::readlink(QFile::encodeName(source).constData(), target.data(), target.size());
    if (length < 0)
        return FailErrno(source, failure);
    target.truncate(length);
    if (::symlink(target.constData(), QFile::encodeName(destination).constData()) != 0)
        return FailErrno(destination, failure);
    return true;
}

bool CopyEntry(const QString& source, const QString& destination, FileFailure* failure)
{
    const QFileInfo info(source);
    // This is tested before isDir, which follows links, so a link to a folder is copied as a link
    // and its folder is not entered.
    if (info.isSymLink())
        return CopyLink(source, destination, failure);
    if (info.isDir()) {
        // The new folder gets the source's permissions; mkdir fails when the destination already
        // exists.
        if (!QDir().mkdir(destination, info.permissions()))
            return Fail(destination, FileFailure::Reason::FolderNotCreated, failure);
        const QStringList names =
            QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            // The first failing entry stops the copy and leaves what was copied so far; callers
            // that need it gone delete it.
            if (!CopyEntry(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name, failure))
                return false;
        }
        return true;
    }
    if (!info.exists())
        return Fail(source, FileFailure::Reason::Missing, failure);
    QFile file(source);
    // QFile::copy does not overwrite an existing file. CopyTree has already ruled that out for the
    // top entry.
    if (!file.copy(destination))
        return Fail(source, FileFailure::Reason::Refused, failure, file.errorString());
    return true;
}

// A name beside `item` that nothing uses, hidden so that a listing made meanwhile does not show it.
QString TemporarySibling(const FolderItem& item)
{
    // For a target "/data/notes" this gives "/data/.notes." followed by twelve hex digits of a new
    // UUID. Staying in the same folder keeps the later rename on one file system.
    return item.Parent().ShellPath() + QStringLiteral("/.") + item.Name() + QLatin1Char('.') +
        QUuid::createUuid().toString(QUuid::Id128).left(12);
}

bool Rename(const QString& from, const QString& to, FileFailure* failure)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return FailErrno(to, failure);
    return true;
}

bool ExistsOrIsLink(const FolderItem& item)
{
    const QFileInfo info(item.ShellPath());
    // exists follows links and is false for a link whose target is gone; isSymLink still sees the
    // link itself.
    return info.exists() || info.isSymLink();
}

// Where the item's own entry lies: its folder with links resolved, then its name as it is, so a
// link names the link and not what it points to. Empty when the folder does not exist.
QString EntryLocation(const FolderItem& item)
{
    const QString folder = QFileInfo(item.Parent().ShellPath()).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder + item.Name() : folder + QLatin1Char('/') + item.Name();
}

} // namespace

bool CopyTree(const FolderItem& source, const FolderItem& destination, FileFailure* failure)
{
    // A dangling link at the destination also counts as taken.
    if (ExistsOrIsLink(destination))
        return Fail(destination.ShellPath(), FileFailure::Reason::ExistsAlready, failure);
    return CopyEntry(source.ShellPath(), destination.ShellPath(), failure);
}

bool ReplaceWithCopy(const FolderItem& source, const FolderItem& target, FileFailure* failure)
{
    if (!ExistsOrIsLink(source))
        return Fail(source.ShellPath(), FileFailure::Reason::Missing, failure);
    const FolderItem copy(TemporarySibling(target));
    // The copy is built beside the target, so the target stays as it was until the copy is
    // complete; a partial copy is removed.
    if (!CopyTree(source, copy, failure)) {
        DeleteTree(copy);
        return false;
    }
    const QFileInfo old(target.ShellPath());
    // Only a real folder counts at the target. A link to a folder is replaced by a plain rename,
    // which replaces the link itself.
    const bool folderInvolved = (old.isDir() && !old.isSymLink()) || QFileInfo(copy.ShellPath()).isDir();
    if (!ExistsOrIsLink(target) || !folderInvolved) {
        // A file takes the place of a file in one step.
        if (Rename(copy.ShellPath(), target.ShellPath(), failure))
            return true;
        DeleteTree(copy);
        return false;
    }
    // A folder cannot be renamed over: the old item steps aside first and comes back on failure.
    const QString aside = TemporarySibling(target);
    // Moving the old item aside first means that a failure from here on can put it back.
    if (!Rename(target.ShellPath(), aside, failure)) {
        DeleteTree(copy);
        return false;
    }
    if (!Rename(copy.ShellPath(), target.ShellPath(), failure)) {
        // The old item goes back under its name. Passing nullptr keeps the failure already
        // recorded for the rename that went wrong.
        Rename(aside, target.ShellPath(), nullptr);
        DeleteTree(copy);
        return false;
    }
    // The old item is deleted last, and that result is ignored, so whatever remains of it does not
    // undo a completed replacement.
    DeleteTree(FolderItem(aside));
    return true;
}

bool MoveTree(const FolderItem& source, const FolderItem& destination, FileFailure* failure)
{
    if (ExistsOrIsLink(destination))
        return Fail(destination.ShellPath(), FileFailure::Reason::ExistsAlready, failure);
    // On one file system, rename moves the whole tree in a single step.
    if (::rename(QFile::encodeName(source.ShellPath()).constData(),
                 QFile::encodeName(destination.ShellPath()).constData()) == 0)
        return true;
    // EXDEV is the only error that leads to copying; any other fails with the system's text.
    if (errno != EXDEV)
        return FailErrno(source.ShellPath(), failure);
    // Another file system: the source goes only once the whole copy is there.
    if (!CopyTree(source, destination, failure)) {
        DeleteTree(destination);
        return false;
    }
    // If the source cannot be deleted, the answer is false even though the destination is
    // complete.
    return DeleteTree(source, failure);
}

bool IsSameOrInside(const FolderItem& item, const FolderItem& folder)
{
    const QString itemPath = QFileInfo(item.ShellPath()).canonicalFilePath();
    const QString folderPath = QFileInfo(folder.ShellPath()).canonicalFilePath();
    if (itemPath.isEmpty() || folderPath.isEmpty())
        return false;
    // The added '/' keeps "/a/bc" from counting as inside "/a/b". Both paths are canonical, so
    // links are resolved, and an item that does not exist is inside nothing.
    return itemPath == folderPath || itemPath.startsWith(folderPath + QLatin1Char('/'));
}

bool DeletionTakes(const FolderItem& item, const FolderItem& entry)
{
    const QString itemPath = EntryLocation(item);
    const QString entryPath = EntryLocation(entry);
    if (itemPath.isEmpty() || entryPath.isEmpty())
        return false;
    if (entryPath == itemPath)
        return true;
    const QFileInfo info(item.ShellPath());
    // Only a real folder takes its contents with it. Deleting a link to a folder removes the link
    // alone, so an entry under the link's target is not taken.
    return info.isDir() && !info.isSymLink() && entryPath.startsWith(itemPath + QLatin1Char('/'));
}
