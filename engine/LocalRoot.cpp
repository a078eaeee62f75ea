/*
 * Keeps one working copy's folder and credentials, and keeps the ignored-directory text in step
 * with the dictionary built from it.
 */
#include "LocalRoot.h"

#include "framework/containers/StringTokenizer.h"

LocalRoot::LocalRoot(const FolderItem& path, const QString& userName, const QString& password)
    : Path(path), UserName(userName), Password(password)
{}

QString LocalRoot::HardIgnoredDirectoriesText() const { return m_HardIgnoredDirectoriesText; }

void LocalRoot::SetHardIgnoredDirectoriesText(const QString& text)
{
    m_HardIgnoredDirectoriesText = text;
    // The dictionary is reset first, so names removed from the text also leave it.
    HardIgnoredDirectories = ObjectDictionary();
    StringTokenizerList names(text, QStringLiteral("\n"));
    while (names.HasMoreTokens()) {
        const QString name = names.NextToken().trimmed();
        if (!name.isEmpty())
            HardIgnoredDirectories.Add(name);
    }
}
