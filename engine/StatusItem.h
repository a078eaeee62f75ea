#pragma once
#include <QString>

// One item of `svn status`, as svn's plain status prints its line: seven flag columns, a blank and
// then the path.
class StatusItem {
public:
    // Change codes of `Status`.
    enum Code {
        Normal = 0,
        Added = 1,
        Deleted = 2,
        Modified = 3,
        Conflicted = 4,
        Ignored = 5,
        NotVersioned = 6,
        Missing = 7,
        Replaced = 8 // deleted and added again in its place ("R")
    };

    StatusItem() = default;
    // A line of the plain form: flags in characters 1 to 7, the path from character 9.
    explicit StatusItem(const QString& statusLine);
    // A line whose path the caller has already located.
    StatusItem(const QString& statusLine, const QString& fullFileName);

    // The part of FullFileName after its last "/" (empty when it ends in "/").
    QString FileName() const;
    bool IsDirectory() const;
    // svn reports the versioned item obstructed ("~"): what lies on disk at its path is of another
    // kind (a folder where svn versions a file or a link, or the reverse). Its Status stays Normal.
    bool IsObstructed() const;

    QString FullFileName; // the path as svn printed it
    int Status = Normal;
    QString StatusLine;        // the flags and the path, laid out as svn's plain status prints them
    bool HasLockToken = false; // this working copy holds the item's lock ("K" in column 6)
    // The details of the item's tree conflict name it a folder ("local dir ..."): all that tells
    // the kind of an item that is not on disk.
    bool ReportedAsFolder = false;

private:
    void ReadFlags();
};
