/*
 * Implements FolderItem's path queries by working on the path text and by asking QFileInfo and
 * QDir about the disk, and hands copying, moving and deleting to CopyTree, MoveTree and
 * DeleteTree. Name and Parent strip trailing slashes first, so "/a/b/" and "/a/b" give the same
 * answers. An invalid item, one with an empty path, answers false, empty or an invalid item from
 * each query.
 */
#include "FolderItem.h"

#include "framework/files/CopyTree.h"
#include "framework/files/DeleteTree.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

FolderItem::FolderItem(const QString& shellPath) : m_ShellPath(shellPath) {}

QString FolderItem::Name() const
{
    QString path = m_ShellPath;
    // A lone "/" is kept. For "/a/b/" the name is "b". For "/" the last slash is at 0, so the name
    // is "" (DeleteTree relies on that). For "a" there is no slash, so the whole path is the name.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool FolderItem::Exists() const
{
    // A dangling symbolic link still is an item in its folder.
    if (!IsValid())
        return false;
    QFileInfo info(m_ShellPath);
    // QFileInfo::exists follows links, so a dangling link answers false there; isSymLink still
    // counts it.
    return info.exists() || info.isSymLink();
}

bool FolderItem::Directory() const { return IsValid() && QFileInfo(m_ShellPath).isDir(); }

bool FolderItem::SymbolicLink() const { return IsValid() && QFileInfo(m_ShellPath).isSymLink(); }

FolderItem FolderItem::Parent() const
{
    if (!IsValid())
        return {};
    QString path = m_ShellPath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    // A relative single name such as "a" has no parent folder it can name.
    if (slash < 0)
        return {};
    // "/a" gives "/", and "/" itself gives "/" again, since its only slash is at 0.
    return FolderItem(slash == 0 ? QStringLiteral("/") : path.left(slash));
}

FolderItem FolderItem::Child(const QString& name) const
{
    if (!IsValid() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    // Avoids a double slash when the path is "/", so "/" plus "x" gives "/x".
    return FolderItem(m_ShellPath.endsWith(QLatin1Char('/')) ? m_ShellPath + name
                                                             : m_ShellPath + QLatin1Char('/') + name);
}

std::vector<FolderItem> FolderItem::Children() const
{
    if (!Directory())
        return {};
    QStringList names =
        QDir(m_ShellPath)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Letter case is ignored first and a case-sensitive compare breaks ties, so "a" comes
        // before "B" and "B" before "b", giving a fixed order whatever the disk lists.
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    std::vector<FolderItem> children;
    children.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        children.push_back(Child(name));
    return children;
}

bool FolderItem::Visible() const { return IsValid() && !Name().startsWith(QLatin1Char('.')); }

bool FolderItem::IsWriteable() const
{
    if (!IsValid())
        return false;
    const QFileInfo info(m_ShellPath);
    // The owner's write bit is checked apart from isWritable, so a process that may write anything
    // still sees a file without it as not writeable.
    return info.exists() && info.permission(QFileDevice::WriteOwner) && info.isWritable();
}

bool FolderItem::CopyTo(const FolderItem& destination, FileFailure* failure) const
{
    return CopyTree(*this, destination, failure);
}

bool FolderItem::MoveTo(const FolderItem& destination, FileFailure* failure) const
{
    return MoveTree(*this, destination, failure);
}

bool FolderItem::Delete(FileFailure* failure) const { return DeleteTree(*this, failure); }
