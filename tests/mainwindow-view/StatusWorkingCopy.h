#pragma once
// A working copy in which one non-recursive status of its top folder shows every state the main
// window tells apart, with names that need care on a command line:
//
//   unchanged.txt            versioned, no change
//   modified.txt             M
//   propmod.txt              only its properties changed (M in column 2)
//   conflict.txt             C (a text conflict with the second working copy)
//   added.txt, added dir/    A
//   kept.txt                 D, still on disk (deleted with --keep-local)
//   deleted.txt              D, gone from disk: no row
//   missing.txt              !, gone from disk: no row
//   new file.txt, build/     ? (not versioned)
//   obj.o, ignored-dir/      I (svn:ignore)
//   needs-lock.txt           svn:needs-lock, read-only
//   locked here.txt          svn:needs-lock, locked here (K, writable)
//   locked there.txt         svn:needs-lock, locked in the second working copy (read-only here)
//   hard/                    versioned, named in the working copy's hard-ignored folders by tests
//   src/, src2/, src/deep/   versioned folders; "src" is a prefix of "src2"
//   nested/                  a working copy of its own inside this one (? with its own .svn)
//   .hidden                  a dot-file: never listed
//   it's "quoted".txt, $HOME.txt, at@sign.txt, -leading.txt, Ümläut ä.txt
//                            versioned names that need quoting; all modified but the last two
//   U+FEFF "bom.txt"         M; its name begins with a byte-order mark (MarkedName)
//   folder with blanks/      versioned, holding its own sub-folder "inner"
#include "tests/support/SvnFixture.h"

#include <QString>
#include <QStringList>

class StatusWorkingCopy : public SvnFixture {
public:
    StatusWorkingCopy();

    QString Path(const QString& relative) const { return WorkingCopy() + u'/' + relative; }
    QString SecondWorkingCopy() const { return Root() + QStringLiteral("/wc2"); }
    // The file whose name begins with a byte-order mark.
    static QString MarkedName();
    // svn run inside a folder of the fixture; throws when svn fails.
    void SvnIn(const QStringList& arguments) const;
};
