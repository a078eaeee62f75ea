#include "FolderItem.h"

#include <QFileInfo>

FolderItem::FolderItem(const QString& shellPath) : m_ShellPath(shellPath) {}

QString FolderItem::Name() const
{
    QString path = m_ShellPath;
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
    return info.exists() || info.isSymLink();
}

bool FolderItem::Directory() const { return IsValid() && QFileInfo(m_ShellPath).isDir(); }

FolderItem FolderItem::Parent() const
{
    if (!IsValid())
        return {};
    QString path = m_ShellPath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    return FolderItem(slash == 0 ? QStringLiteral("/") : path.left(slash));
}

FolderItem FolderItem::Child(const QString& name) const
{
    if (!IsValid() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    return FolderItem(m_ShellPath.endsWith(QLatin1Char('/')) ? m_ShellPath + name
                                                             : m_ShellPath + QLatin1Char('/') + name);
}
