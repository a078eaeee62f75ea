#include "WorkingCopyFolders.h"

#include "engine/StatusCollection.h"

#include <QDir>
#include <QFileInfo>

namespace WorkingCopyFolders {

namespace {
const QString kAdministrativeFolder = QStringLiteral(".svn");
}

// Without QDir::Hidden the listing skips every dot-file, and with them ".svn" in any case.
QFileInfoList VisibleEntries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                      QDir::Name | QDir::IgnoreCase);
}

bool PathIsAtOrBelow(const QString& folder, const QString& path)
{
    if (!path.startsWith(folder))
        return false;
    if (path.size() == folder.size() || folder.endsWith(u'/'))
        return true;
    return path.at(folder.size()) == u'/';
}

QString StatusKey(const QString& folder, const QString& name)
{
    // svn prints the paths below the one it was given with exactly one "/" between the parts.
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean + name : clean + u'/' + name;
}

QList<FolderItem> VersionedSubFolders(const QString& folder, const StatusCollection& status)
{
    QList<FolderItem> folders;
    for (const QFileInfo& entry : VisibleEntries(folder)) {
        if (!entry.isDir())
            continue;
        const QString path = entry.filePath();
        bool versioned = QFileInfo::exists(path + u'/' + kAdministrativeFolder);
        if (!versioned && !status.HasError) {
            const auto item = status.Item(StatusKey(folder, entry.fileName()));
            versioned = !item || (item->Status != StatusItem::NotVersioned && item->Status != StatusItem::Ignored);
        }
        if (versioned)
            folders.append(FolderItem(path));
    }
    return folders;
}

}
