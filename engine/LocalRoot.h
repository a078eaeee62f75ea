#pragma once
#include "LockResult.h"
#include "framework/containers/ObjectDictionary.h"
#include "framework/files/FolderItem.h"

#include <QDateTime>
#include <QDomElement>
#include <QString>
#include <memory>

class SubVersionShell;
class PropertyCollection;
class FileInformation;

// One working copy: its folder, the credentials passed to svn for it, the directory names the file
// views treat as ignored, the repository browser's root option and its element in the settings.
class LocalRoot {
public:
    LocalRoot(const FolderItem& path, const QString& userName, const QString& password);

    // The ignored directory names, one per line (LF). Setting the text rebuilds HardIgnoredDirectories
    // from its trimmed, non-empty lines; a name matches a folder's name exactly, letter case included.
    QString HardIgnoredDirectoriesText() const;
    void SetHardIgnoredDirectoriesText(const QString& text);

    // Item operations run through the caller's shell.
    std::shared_ptr<PropertyCollection> GetProperties(SubVersionShell& shell, const QString& path);
    void ReleaseLock(SubVersionShell& shell, const QString& path);
    void GetLock(SubVersionShell& shell, const QString& path, const QString& comment);
    std::shared_ptr<FileInformation> GetInformation(SubVersionShell& shell, const QString& path);
    QDateTime ConvertDate(const QString& text) const;

    FolderItem Path;
    QString UserName;
    QString Password; // clear text in memory only
    QDomElement SettingsNode;
    ObjectDictionary HardIgnoredDirectories;
    bool RootIsSameAsWorkingCopy = false;
    // svn's answer to the last lock or unlock, and what it means (the application's LockResultText
    // turns it into the user's text).
    QString Result;
    LockResult TranslatedResult;

private:
    QString m_HardIgnoredDirectoriesText;
};
