#pragma once
#include "framework/files/FileFailure.h"

#include <QString>
#include <vector>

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
    // A folder, or a symbolic link to one.
    bool Directory() const;
    // A symbolic link, whatever it points to (dangling or not).
    bool SymbolicLink() const;
    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;
    // The items in the folder, hidden ones included, in name order (letter case aside, then by case);
    // empty for a file or a folder that cannot be read.
    std::vector<FolderItem> Children() const;

    // Shown in the desktop's listings: the name does not begin with ".".
    bool Visible() const;
    // The owner may write the item and this process may too (root included, the owner's write
    // permission counts, so a read-only file stays read-only).
    bool IsWriteable() const;

    // Copies the item (a folder with everything in it, a link as a link) to `destination`, which
    // must not exist. False, with the reason in `failure`, when anything could not be copied.
    bool CopyTo(const FolderItem& destination, FileFailure* failure = nullptr) const;
    // Moves the item to `destination`, which must not exist; the source goes only once the whole
    // item has arrived.
    bool MoveTo(const FolderItem& destination, FileFailure* failure = nullptr) const;
    // Deletes the item, a folder with everything in it; links are removed, never followed.
    bool Delete(FileFailure* failure = nullptr) const;

    bool operator==(const FolderItem& other) const = default;

private:
    QString m_ShellPath;
};
