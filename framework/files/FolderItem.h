#pragma once
#include <QString>

// A file or folder named by its shell path (a plain POSIX path; nothing is escaped).
// A value type: copying it copies the path, not the item on disk.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& shellPath);

    bool IsValid() const { return !m_ShellPath.isEmpty(); }
    QString ShellPath() const { return m_ShellPath; }
    // Last path component ("" for an invalid item).
    QString Name() const;
    bool Exists() const;
    bool Directory() const;
    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;

    bool operator==(const FolderItem& other) const = default;

private:
    QString m_ShellPath;
};
