#include "LocalRoot.h"

LocalRoot::LocalRoot(const FolderItem& path, const QString& userName, const QString& password)
    : Path(path), UserName(userName), Password(password)
{
}

QString LocalRoot::HardIgnoredDirectoriesText() const { return m_HardIgnoredDirectoriesText; }

void LocalRoot::SetHardIgnoredDirectoriesText(const QString& text) { m_HardIgnoredDirectoriesText = text; }
