/*
 * Builds a Subversion working copy whose items cover many status states. It writes and commits
 * every file, then makes a conflicting commit and a lock from a second checkout. Finally it leaves
 * local edits, deletions, additions, ignored, unversioned and nested items uncommitted. Each svn
 * step goes through SvnIn, which throws on a non-zero exit, so construction stops at the first
 * failed step. The order matters: the second copy's commit must come before the update that
 * produces the conflict, and the local changes come after that update.
 */
#include "StatusWorkingCopy.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

void StatusWorkingCopy::SvnIn(const QStringList& arguments) const
{
    int code = 0;
    const QString output = Svn(arguments, &code);
    if (code != 0)
        throw std::runtime_error(("svn " + arguments.join(u' ') + " failed: " + output).toStdString());
}

QString StatusWorkingCopy::MarkedName() { return QChar(QChar::ByteOrderMark) + QStringLiteral("bom.txt"); }

StatusWorkingCopy::StatusWorkingCopy()
{
    const QStringList files{
        "unchanged.txt",       "modified.txt", "propmod.txt",    "conflict.txt",    "kept.txt",
        "deleted.txt",         "missing.txt",  "needs-lock.txt", "locked here.txt", "locked there.txt",
        "it's \"quoted\".txt", "$HOME.txt",    "at@sign.txt",    "-leading.txt",    QString::fromUtf8("Ümläut ä.txt"),
        "hard/h.txt",          "src/s.txt",    "src2/s.txt",     "src/deep/d.txt",  "folder with blanks/inner/i.txt"};
    // Each file holds its own name plus a newline, so no two files start with the same content.
    for (const QString& file : files + QStringList{MarkedName()})
        WriteFile(file, file.toUtf8() + "\n");
    const QString wc = WorkingCopy();
    // The "/." target with --force adds everything below the working copy in one call, including
    // nested folders.
    SvnIn({"add", "--force", wc + "/."});
    SvnIn({"propset", "svn:ignore", "*.o\nignored-dir\n", wc});
    for (const char* name : {"needs-lock.txt", "locked here.txt", "locked there.txt"})
        SvnIn({"propset", "svn:needs-lock", "*", Path(name)});
    SvnIn({"commit", "-m", "Every item", wc});

    // The other side of a conflict, and a lock held elsewhere.
    const QString wc2 = CheckOutAgain(QStringLiteral("wc2"));
    QFile theirs(wc2 + "/conflict.txt");
    if (!theirs.open(QIODevice::Append) || theirs.write("theirs\n") < 0)
        throw std::runtime_error("cannot change the second working copy");
    theirs.close();
    SvnIn({"commit", "-m", "Their change", wc2});
    SvnIn({"lock", "-m", "there", wc2 + "/locked there.txt"});

    // A local change to the line the second copy also changed, then an update that postpones
    // resolution, leaves conflict.txt in a text conflict without any prompt.
    WriteFile("conflict.txt", "mine\n");
    SvnIn({"update", "--accept", "postpone", wc});
    SvnIn({"lock", "-m", "here", Path("locked here.txt")});

    const QStringList changed{"modified.txt", "it's \"quoted\".txt", "$HOME.txt", "at@sign.txt", MarkedName()};
    for (const QString& name : changed)
        WriteFile(name, "changed\n");
    SvnIn({"propset", "my:prop", "value", Path("propmod.txt")});
    SvnIn({"delete", Path("deleted.txt")});
    SvnIn({"delete", "--keep-local", Path("kept.txt")});
    // Removed behind svn's back, so status reports it missing rather than deleted.
    QFile::remove(Path("missing.txt"));
    WriteFile("added.txt", "added\n");
    QDir().mkpath(Path("added dir"));
    SvnIn({"add", Path("added.txt"), Path("added dir")});
    WriteFile("new file.txt", "new\n");
    WriteFile("obj.o", "object\n");
    WriteFile(".hidden", "hidden\n");
    QDir().mkpath(Path("build"));
    QDir().mkpath(Path("ignored-dir"));
    // Checking out /src inside the working copy makes "nested" a separate working copy with its
    // own metadata.
    SvnIn({"checkout", RepositoryUrl() + "/src", Path("nested")});
}
