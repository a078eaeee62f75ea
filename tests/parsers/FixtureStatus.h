#pragma once
#include "engine/StatusItem.h"

#include <QMap>
#include <QString>

// What `svn status` shows for the working copy of tests/fixtures/make-status-fixture.sh, by path
// relative to the working copy.
namespace FixtureStatus {
struct Expected {
    int status;
    bool lockToken;
};

// The plain form.
inline QMap<QString, Expected> PlainItems()
{
    return {
        {"added.txt", {StatusItem::Added, false}},
        {"at@sign.txt", {StatusItem::Modified, false}},
        {"bothadded", {StatusItem::Conflicted, false}},
        {"bothadded/mine.txt", {StatusItem::Added, false}},
        {"broken.txt", {StatusItem::Normal, true}},
        {"copied.txt", {StatusItem::Added, false}},
        {"deleted.txt", {StatusItem::Deleted, false}},
        {"ext", {StatusItem::Normal, false}},
        {"fext.txt", {StatusItem::Normal, false}},
        {"it's.txt", {StatusItem::Modified, false}},
        {"locked-here.txt", {StatusItem::Modified, true}},
        {"missing.txt", {StatusItem::Missing, false}},
        {"modified.txt", {StatusItem::Modified, false}},
        {"moved-dst.txt", {StatusItem::Added, false}},
        {"moved-src.txt", {StatusItem::Deleted, false}},
        {"name with blanks.txt", {StatusItem::Modified, false}},
        {"obstructed.txt", {StatusItem::Normal, false}},
        {"propconf.txt", {StatusItem::Conflicted, false}},
        {"propconf.txt.prej", {StatusItem::NotVersioned, false}},
        {"propmod.txt", {StatusItem::Modified, false}},
        {"replaced.txt", {StatusItem::Replaced, false}},
        {"stolen.txt", {StatusItem::Normal, true}},
        {"sub", {StatusItem::Modified, false}},
        {"switched", {StatusItem::Normal, false}},
        {"textconf.txt", {StatusItem::Conflicted, false}},
        {"textconf.txt.mine", {StatusItem::NotVersioned, false}},
        {"textconf.txt.r2", {StatusItem::NotVersioned, false}},
        {"textconf.txt.r3", {StatusItem::NotVersioned, false}},
        {"treeconf.txt", {StatusItem::Conflicted, false}},
        {"treedel.txt", {StatusItem::Conflicted, false}},
        {"unversioned with blanks.txt", {StatusItem::NotVersioned, false}},
        {"unversioned.txt", {StatusItem::NotVersioned, false}},
        {"Ümläut ä.txt", {StatusItem::Modified, false}},
        {"ext/e.txt", {StatusItem::Modified, false}},
        {"changelisted.txt", {StatusItem::Modified, false}},
    };
}

// -u: items out of date or locked elsewhere come in; stolen and broken locks are no tokens.
inline QMap<QString, Expected> WithUpdates(QMap<QString, Expected> items)
{
    items.insert("outdated.txt", {StatusItem::Normal, false});
    items.insert("locked-there.txt", {StatusItem::Normal, false});
    items["stolen.txt"].lockToken = false;
    items["broken.txt"].lockToken = false;
    return items;
}

// -v: every versioned item; the file that came with the folder added on both sides is deleted here.
inline QMap<QString, Expected> Verbose(QMap<QString, Expected> items)
{
    for (const char* path :
         {".", "copy-src.txt", "locked-there.txt", "needs-lock.txt", "outdated.txt", "sub/inner.txt", "switched/s.txt"})
        items.insert(path, {StatusItem::Normal, false});
    items.insert("bothadded/theirs.txt", {StatusItem::Deleted, false});
    return items;
}

// The main window's form: the top folder alone, ignored items included.
inline QMap<QString, Expected> FolderOnly(QMap<QString, Expected> items)
{
    items.remove("ext/e.txt");
    items.remove("bothadded/mine.txt");
    items.insert("build.o", {StatusItem::Ignored, false});
    return items;
}

}
