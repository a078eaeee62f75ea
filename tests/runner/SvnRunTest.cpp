// The command lines run against real svn: file:// repositories and svnserve for credentials.
#include "RunnerTestSupport.h"
#include "app/App.h"
#include "engine/AsyncWindow.h"
#include "engine/FileInformation.h"
#include "engine/ListParser.h"
#include "engine/LocalRoot.h"
#include "engine/LogParser.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnProperty.h"
#include "engine/WorkingCopyOpening.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Reads a whole /proc file; a file that cannot be opened, such as that of a process which ended
// after /proc was listed, gives an empty array, which the caller skips.
QByteArray ReadProcFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Command lines and environments of every process in the session led by `leader`.
QByteArray SessionCommandLines(int leader)
{
    // Each matching process adds its NUL-separated command line and then its NUL-separated
    // environment, followed by one '\n'. A test can then search all of them at once for text that
    // must never appear.
    QByteArray all;
    // Entries of /proc that are not processes either cannot be read or hold no ')' in their stat
    // file, so the check below skips them.
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        QByteArray stat = ReadProcFile("/proc/" + pid + "/stat");
        // The command name in stat is wrapped in parentheses and may itself hold spaces or ')'.
        // The last ')' therefore marks its end. Example: "1234 (svn) S 1200 1234 1234 ..." gives,
        // after ") ", the fields S, 1200, 1234, 1234, so fields[3] is the session id 1234.
        qsizetype close = stat.lastIndexOf(')');
        // An empty read, from a vanished process or a non-process entry, has no ')' and is
        // skipped.
        if (close < 0)
            continue;
        QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        // Fields 1 to 3 after the state are the parent, the process group and the session. Only
        // members of the session led by `leader` count, and a truncated stat with too few fields
        // is ignored.
        if (fields.size() > 3 && fields[3].toInt() == leader)
            all += ReadProcFile("/proc/" + pid + "/cmdline") + ReadProcFile("/proc/" + pid + "/environ") + '\n';
    }
    return all;
}

// Each test gets a fresh repository with its working copy and a shell that logs into the
// application's log. `anonymous` carries empty credentials. `svn` is declared before `anonymous`,
// so it is built first, and `anonymous` needs its working-copy path.
class SvnRun : public ::testing::Test {
protected:
    SvnFixture svn;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot anonymous{FolderItem(svn.WorkingCopy()), QString(), QString()};
};

// A name that a careless command line would break. A leading '-' reads as an option, the space
// splits words, the quote, '$' and backticks reach a shell, and '@' is svn's peg-revision
// separator.
const QString kAwkward = QStringLiteral("-a b'$`x`@y.txt");

// Each listed folder's entries as "name|revision".
QList<QStringList> ListedNames(const ListParser::Listings& listings)
{
    // The result holds one list per folder, in the order of `listings.Folders`. A folder listed
    // with no entries still gets an empty list, so positions stay aligned with the URLs asked for.
    QList<QStringList> folders;
    for (const auto& entries : listings.Folders) {
        folders.append(QStringList());
        for (const ListParser::Entry& entry : entries)
            folders.last() << entry.Name + "|" + entry.Revision;
    }
    return folders;
}

} // namespace

TEST_F(SvnRun, AwkwardNamesGoThroughAddCommitPropertiesAndInfo)
{
    svn.WriteFile(kAwkward, "text\n");
    QString file = svn.WorkingCopy() + "/" + kAwkward;
    // On failure, the last log item shows the command line that was run.
    EXPECT_TRUE(shell.Add(file).startsWith("A ")) << App().Log.Item(App().Log.Count() - 1).toStdString();

    StringArray paths;
    paths.Append(file);
    Collector window;
    // The message holds quotes, `$HOME`, backticks and a line break. The log check below finds it
    // verbatim, so none of it was expanded on the way to svn.
    shell.RunCommandAsync(shell.CommitAsync(paths, "it's \"$HOME\" `x`\nline two", anonymous), &window);
    WaitForEnd(shell);
    EXPECT_EQ(window.completions, 1);
    EXPECT_TRUE(window.output.contains("Committed revision 1.")) << window.output.toStdString();
    EXPECT_TRUE(svn.Svn({"log", "-r", "1", svn.RepositoryUrl()}).contains("\nit's \"$HOME\" `x`\nline two\n"));

    SvnProperty property;
    property.Name = "my:prop";
    property.Value = "-first\nsecond '$x'";
    EXPECT_TRUE(shell.PropSet(file, property).startsWith("property 'my:prop' set"));
    // Output line ends come back as CR, and svn ends the printed value with a line end, hence the
    // trailing '\r'.
    EXPECT_EQ(shell.PropGet("my:prop", file)->Value, "-first\rsecond '$x'\r");
    EXPECT_TRUE(shell.PropDel("my:prop", file).startsWith("property 'my:prop' deleted"));
    const auto info = anonymous.GetInformation(shell, file);
    EXPECT_EQ(info->LastChangedRevision, 1);
    EXPECT_FALSE(info->IsDirectory);
    // A cleanup that succeeds prints nothing.
    EXPECT_TRUE(shell.Cleanup(svn.WorkingCopy(), anonymous).isEmpty());
}

TEST_F(SvnRun, RepositoryOperationsOnUrlsHoldingAt)
{
    QString url = svn.RepositoryUrl();
    // Each call commits one revision: mkdir r1, copy r2, move r3, delete r4. Each URL ending in
    // "@N" must reach svn as a name, not as a peg revision.
    EXPECT_TRUE(shell.MkDir(url + "/d@1", "", anonymous).contains("Committed revision 1."));
    EXPECT_TRUE(shell.Copy(url + "/d@1", -1, url + "/c@2", "copy", anonymous).contains("Committed revision 2."));
    EXPECT_TRUE(shell.Move(url + "/c@2", -1, url + "/m@3", "move", anonymous).contains("Committed revision 3."));
    EXPECT_EQ(shell.RunCommand(SubVersionShell::ListCommand(url, -1, false, false, anonymous)), "d@1/\rm@3/\r");
    // At revision 2, before the move of r3, the copy still stands as c@2 beside d@1.
    EXPECT_EQ(shell.RunCommand(SubVersionShell::ListCommand(url, 2, false, false, anonymous)), "c@2/\rd@1/\r");
    EXPECT_TRUE(shell.Delete(url + "/m@3", "gone", anonymous).contains("Committed revision 4."));
    EXPECT_EQ(shell.RunCommand(SubVersionShell::ListCommand(url, -1, false, false, anonymous)), "d@1/\r");
}

TEST_F(SvnRun, CatWritesTheFileOrTheOutput)
{
    svn.WriteFile("f.txt", "one\n");
    svn.CommitAll("r1");
    svn.WriteFile("f.txt", "two\n");
    svn.CommitAll("r2");
    QString target = svn.Root() + "/out it's.txt";
    // Cat into a file prints nothing, and the file keeps svn's bytes with the LF untouched. Only
    // output shown in a window has its line ends turned into CR. The target name holds a space and
    // a quote.
    EXPECT_EQ(shell.Cat(svn.RepositoryUrl() + "/f.txt", 1, FolderItem(target), anonymous), "");
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "one\n");

    Collector window;
    shell.RunCommandAsync(shell.CatAsync(svn.WorkingCopy() + "/f.txt", -1, anonymous), &window);
    WaitForEnd(shell);
    EXPECT_EQ(window.output, "two\r");
}

// The output-window form of cat reads what was asked: a URL where it stood at the revision (a file
// replaced since is the one of then), a working-copy item followed back through its history, and
// HEAD when no revision is given, whatever revision the working copy holds.
TEST_F(SvnRun, CatForAWindowReadsTheRevisionAsked)
{
    svn.WriteFile("f.txt", "one\n");
    svn.WriteFile("g.txt", "g one\n");
    svn.CommitAll("r1");
    svn.WriteFile("f.txt", "two\n");
    svn.WriteFile("g.txt", "g two\n");
    svn.CommitAll("r2");
    const QString f = svn.WorkingCopy() + "/f.txt";
    // f.txt is deleted in r3 and a new, unrelated f.txt is added in r4. Asking the URL at revision
    // 1 or 2 must therefore reach the old file.
    svn.Svn({"delete", f});
    svn.CommitAll("r3");
    svn.WriteFile("f.txt", "four\n");
    svn.CommitAll("r4");
    // The working copy's g.txt now stands at r1, while HEAD is r2. The -1 case below must give
    // HEAD's "g two", not the working copy's revision.
    svn.Svn({"update", "-r", "1", svn.WorkingCopy() + "/g.txt"});

    struct Case {
        QString target;
        int revision;
        QString content;
    };
    const QString url = svn.RepositoryUrl();
    const Case cases[] = {
        {url + "/f.txt", 1, "one\r"},
        {url + "/f.txt", 2, "two\r"},
        {url + "/f.txt", -1, "four\r"},
        {svn.WorkingCopy() + "/g.txt", 2, "g two\r"},
        {svn.WorkingCopy() + "/g.txt", 1, "g one\r"},
        {svn.WorkingCopy() + "/g.txt", -1, "g two\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString() + " at " + std::to_string(c.revision));
        Collector window;
        shell.RunCommandAsync(shell.CatAsync(c.target, c.revision, anonymous), &window);
        WaitForEnd(shell);
        EXPECT_EQ(window.output, c.content);
        EXPECT_EQ(window.completions, 1);
    }
}

TEST_F(SvnRun, UpdateThatHitsAConflictFinishes)
{
    svn.WriteFile("f.txt", "base\n");
    svn.CommitAll("base");
    // A second working copy commits a conflicting change while the first holds a local edit. The
    // update below must meet a text conflict and still run to its end and return.
    QString other = svn.CheckOutAgain("other");
    svn.WriteFile("f.txt", "mine\n");
    QFile theirs(other + "/f.txt");
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs\n");
    theirs.close();
    int code = 0;
    svn.Svn({"commit", "-m", "theirs", other}, &code);
    ASSERT_EQ(code, 0);

    QString out = shell.RunCommand(shell.UpdateAsync(svn.WorkingCopy(), -1, true, anonymous));
    // "C" in the first column marks the conflicted file. svn then prints a conflict summary and
    // keeps the local text as f.txt.mine.
    EXPECT_TRUE(out.contains("C    ")) << out.toStdString();
    EXPECT_TRUE(out.contains("Summary of conflicts")) << out.toStdString();
    EXPECT_TRUE(QFile::exists(svn.WorkingCopy() + "/f.txt.mine"));
    EXPECT_TRUE(shell.Resolved(svn.WorkingCopy() + "/f.txt", anonymous).contains("marked as resolved"));
}

TEST_F(SvnRun, CheckOutSwitchAndLog)
{
    QString url = svn.RepositoryUrl();
    // mkdir makes r1 and the copy makes r2, so a check-out at HEAD reports revision 2. The target
    // "-co@1" begins with '-' and holds '@'.
    shell.MkDir(url + "/trunk", "t", anonymous);
    shell.Copy(url + "/trunk", -1, url + "/branch", "b", anonymous);
    QString target = svn.Root() + "/-co@1";
    Collector window;
    shell.RunCommandAsync(shell.CheckOutAsync(url + "/trunk", -1, target, true, anonymous), &window);
    WaitForEnd(shell);
    EXPECT_TRUE(window.output.contains("Checked out revision 2.")) << window.output.toStdString();
    EXPECT_EQ(shell.LocalPathToServerPath(target), url + "/trunk");

    QString switched = shell.RunCommand(shell.SwitchAsync(url + "/branch", target, -1, anonymous));
    EXPECT_TRUE(switched.contains("At revision 2.")) << switched.toStdString();
    EXPECT_EQ(shell.LocalPathToServerPath(target), url + "/branch");
    LogParser log;
    log.Feed(shell.RunCommand(shell.LogAsync(target, -1, true, anonymous)));
    log.Finish();
    ASSERT_EQ(log.Entries().size(), 2u);
    // The newest entry comes first: the copy of r2 that made /branch.
    EXPECT_EQ(log.Entries().front()->ChangedPaths, QStringList{"   A /branch (from /trunk:1)"});
    // The synchronous check-out reads the URL where it stood at the revision: /trunk is gone since.
    shell.Delete(url + "/trunk", "gone", anonymous);
    // /trunk is deleted in r3, yet revision 1 is still read at the URL as it stood then.
    const QString plain = shell.CheckOut(url + "/trunk", svn.Root() + "/plain", 1, anonymous);
    EXPECT_TRUE(plain.contains("Checked out revision 1.")) << plain.toStdString();
    EXPECT_FALSE(shell.LastRunFailed());
    EXPECT_EQ(shell.LocalPathToServerPath(svn.Root() + "/plain"), url + "/trunk");
    // A URL that never existed fails with svn's E170000, and the failure shows in LastRunFailed.
    EXPECT_TRUE(shell.CheckOut(url + "/none", svn.Root() + "/none", -1, anonymous).contains("svn: E170000"));
    EXPECT_TRUE(shell.LastRunFailed());
}

// Setting a property on a URL hands svn the value in a file, as on a path; svn refuses to set a
// versioned property on a URL without a working copy, which the verdict tells. The same call on a
// path sets it.
TEST_F(SvnRun, PropSetOnAUrlOrAPath)
{
    svn.WriteFile("f.txt", "f\n");
    svn.CommitAll("f");
    SvnProperty property;
    property.Name = "my:prop";
    property.Value = "-first\nsecond '$x'";
    // The value is handed over through a file given with -F. The logged command line therefore
    // shows " -F " but none of the value's text. svn answers E200009.
    const QString output = shell.PropSet(svn.RepositoryUrl() + "/f.txt", property, true, anonymous);
    EXPECT_TRUE(shell.LastRunFailed());
    EXPECT_TRUE(output.contains("svn: E200009")) << output.toStdString();
    const QString logged = App().Log.Item(App().Log.Count() - 1);
    EXPECT_TRUE(logged.contains(" -F ")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("second")) << logged.toStdString();

    const QString file = svn.WorkingCopy() + "/f.txt";
    EXPECT_TRUE(shell.PropSet(file, property, false, anonymous).startsWith("property 'my:prop' set"));
    EXPECT_FALSE(shell.LastRunFailed());
    EXPECT_EQ(shell.PropGet("my:prop", file)->Value, "-first\rsecond '$x'\r");
}

TEST_F(SvnRun, RepositoryUrlOfAFolder)
{
    EXPECT_EQ(shell.LocalPathToServerPath(svn.WorkingCopy()), svn.RepositoryUrl());
    // Current working copies keep no XML entries file.
    EXPECT_TRUE(shell.GetWcEntriesInfoFromLocalPath(svn.WorkingCopy()).isNull());
    // The fixture's root is not a working copy, so svn's E155007 message comes back in place of a
    // URL.
    EXPECT_TRUE(shell.LocalPathToServerPath(svn.Root()).startsWith("svn: E155007"));

    QString old = svn.Root() + "/old";
    QDir().mkpath(old + "/.svn");
    QFile entries(old + "/.svn/entries");
    ASSERT_TRUE(entries.open(QIODevice::WriteOnly));
    // A hand-made entries file in the old format. The entry with an empty name is the folder
    // itself, whose URL the lookup returns.
    entries.write("<?xml version=\"1.0\"?><wc-entries xmlns=\"svn:\"><entry name=\"a\" url=\"svn://h/r/a\"/>"
                  "<entry name=\"\" url=\"svn://h/r\"/></wc-entries>");
    entries.close();
    EXPECT_EQ(shell.GetWcEntriesInfoFromLocalPath(old).tagName(), "wc-entries");
    EXPECT_EQ(shell.LocalPathToServerPath(old), "svn://h/r");
    const int logged = App().Log.Count();
    // The old folder is answered from its entries file alone. No run is logged, the root URL stays
    // empty and nothing is listed.
    const WorkingCopyOpening opened = shell.OpenWorkingCopy(old, -1, anonymous);
    EXPECT_EQ(opened.Location.Url, "svn://h/r");
    EXPECT_EQ(opened.Location.RootUrl, "");
    EXPECT_TRUE(opened.Listings.Folders.empty());
    EXPECT_EQ(App().Log.Count(), logged);
}

TEST_F(SvnRun, OpeningAWorkingCopyReadsItsPlaceAndListsItAndTheTopInOneRun)
{
    svn.WriteFile(QString::fromUtf8("a b/100%/at@2x/Ümläut/f.txt"), "x\n");
    svn.WriteFile(QString::fromUtf8("a b/100%/at@2x/Ümläut/sub/g.txt"), "g\n");
    svn.WriteFile(QString::fromUtf8("a b/100%/at@2x/Ümläut/B.txt"), "b\n");
    svn.WriteFile("top.txt", "t\n");
    svn.CommitAll("odd names");
    const QString url = svn.RepositoryUrl();
    const QString folderUrl = url + QString::fromUtf8("/a b/100%/at@2x/Ümläut");
    const QString folder = svn.WorkingCopy() + QString::fromUtf8("/a b/100%/at@2x/Ümläut");
    svn.Svn({"mkdir", "-m", "r2", url + "/new"});
    // Opens `path` and checks that exactly `runs` svn runs were logged for it.
    auto opened = [&](const QString& path, int revision, int runs) {
        const int logged = App().Log.Count();
        const WorkingCopyOpening opening = shell.OpenWorkingCopy(path, revision, anonymous);
        EXPECT_EQ(App().Log.Count(), logged + runs);
        return opening;
    };

    // The repository's answer at HEAD, listed as svn lists (not the working copy's revision);
    // and at a revision given.
    const WorkingCopyOpening head = opened(folder, -1, 1);
    EXPECT_EQ(head.Location.Failure, "");
    EXPECT_EQ(RepositoryUrl::Decoded(head.Location.Url), folderUrl);
    EXPECT_EQ(head.Location.RootUrl, url);
    // The first list is the folder itself and the second the repository's top, each entry with the
    // revision of its last change. new/ was made in r2 by the mkdir above.
    EXPECT_EQ(ListedNames(head.Listings),
              (QList<QStringList>{{"B.txt|1", "f.txt|1", "sub/|1"}, {"a b/|1", "new/|2", "top.txt|1"}}));
    EXPECT_FALSE(head.Listings.HasError) << head.Listings.Failure.toStdString();
    // At revision 1 the working copy's root is the top, so the same listing appears twice and new/
    // is absent.
    EXPECT_EQ(ListedNames(opened(svn.WorkingCopy(), 1, 1).Listings),
              (QList<QStringList>{{"a b/|1", "top.txt|1"}, {"a b/|1", "top.txt|1"}}));

    // Where the repository has no answer for the folder (gone at HEAD) the working copy names its
    // place; nothing is listed. A repository out of reach answers nothing else either: its
    // message is the failure, after the one run.
    svn.Svn({"delete", "-m", "r3", url + "/a%20b"});
    // The folder is gone at HEAD, so two runs are logged: one that finds no answer and one for the
    // working copy's own record.
    const WorkingCopyOpening gone = opened(folder, -1, 2);
    const QString repository = svn.RepositoryPath();
    // With the repository moved away, one run fails with E170013 and nothing else is tried.
    ASSERT_TRUE(QDir().rename(repository, repository + "-away"));
    const WorkingCopyOpening away = opened(folder, -1, 1);
    // The fixture's root is no working copy: E155007 after two runs.
    const WorkingCopyOpening plain = opened(svn.Root(), -1, 2);
    ASSERT_TRUE(QDir().rename(repository + "-away", repository));
    EXPECT_EQ(gone.Location.Failure, "");
    EXPECT_EQ(RepositoryUrl::Decoded(gone.Location.Url), folderUrl);
    EXPECT_EQ(gone.Location.RootUrl, url);
    EXPECT_TRUE(gone.Listings.Folders.empty());
    EXPECT_TRUE(away.Location.Failure.startsWith("svn: E170013")) << away.Location.Failure.toStdString();
    EXPECT_EQ(away.Location.Url, "");
    EXPECT_TRUE(away.Listings.Folders.empty());
    EXPECT_TRUE(plain.Location.Failure.startsWith("svn: E155007")) << plain.Location.Failure.toStdString();
    EXPECT_EQ(plain.Location.Url, "");
}

TEST_F(SvnRun, SeveralFoldersListedInOneRun)
{
    svn.WriteFile(QString::fromUtf8("a b/x.txt"), "x\n");
    svn.WriteFile(QString::fromUtf8("100%/y.txt"), "y\n");
    svn.WriteFile(QString::fromUtf8("at@2x/Ümläut/ü.txt"), "u\n");
    svn.CommitAll("r1");
    const QString url = svn.RepositoryUrl();
    svn.Svn({"delete", "-m", "r2", url + "/a%20b"});

    const int logged = App().Log.Count();
    // URLs are given in mixed forms: percent-encoded ("100%25"), raw with a space, with '@', with
    // non-ASCII and with or without a trailing slash. All are listed in one run, and each answer
    // keeps the position of its URL.
    const ListParser::Listings head = shell.ListFolders(
        {url + "/", url + "/100%25/", url + "/at@2x/", url + QString::fromUtf8("/at@2x/Ümläut/"), url + "/a b/"}, -1,
        anonymous);
    EXPECT_EQ(App().Log.Count(), logged + 1);
    EXPECT_EQ(ListedNames(head),
              (QList<QStringList>{{"100%/|1", "at@2x/|1"},
                                  {"y.txt|1"},
                                  {QString::fromUtf8("Ümläut/|1")},
                                  {QString::fromUtf8("ü.txt|1")},
                                  {}}));
    // The folder deleted since does not exist at HEAD: svn says so.
    EXPECT_TRUE(head.HasError);
    // svn's warning W160013 names the folder that is missing at HEAD, while the other folders are
    // still listed.
    EXPECT_TRUE(head.Failure.contains("W160013")) << head.Failure.toStdString();

    // At revision 1 "a b" still exists, so both folders list and no failure is set.
    const ListParser::Listings before = shell.ListFolders({url, url + "/a b"}, 1, anonymous);
    EXPECT_EQ(ListedNames(before), (QList<QStringList>{{"100%/|1", "a b/|1", "at@2x/|1"}, {"x.txt|1"}}));
    EXPECT_FALSE(before.HasError) << before.Failure.toStdString();
}

TEST_F(SvnRun, RootOfTheRepositoryThatHoldsAUrl)
{
    const QString url = svn.RepositoryUrl();
    // "my dir@2" exists only at revision 1, since it is deleted in r2.
    shell.MkDir(url + "/my dir@2", "r1", anonymous);
    shell.Delete(url + "/my dir@2", "r2", anonymous);
    EXPECT_EQ(shell.RepositoryRootUrl(url + "/my dir@2", 1, anonymous), url);
    EXPECT_EQ(shell.RepositoryRootUrl(url, -1, anonymous), url);
    EXPECT_FALSE(shell.LastRunFailed());
    const QString gone = shell.RepositoryRootUrl(url + "/my dir@2", -1, anonymous);
    // At HEAD the path no longer exists, so svn's message comes back in place of a URL.
    EXPECT_TRUE(gone.startsWith("svn:") && gone.contains("non-existent")) << gone.toStdString();
    EXPECT_TRUE(shell.LastRunFailed());
    // Through the nearest parent that exists.
    EXPECT_EQ(shell.RepositoryRootUrlAbove(url + "/my dir@2/deeper/", -1, anonymous), url);
    EXPECT_FALSE(shell.LastRunFailed());
    // RepositoryRootUrlAbove tries parents until one exists at the revision: "deeper/" never
    // existed, so the answer comes through the repository's top.
    EXPECT_EQ(shell.RepositoryRootUrlAbove(url + "/my dir@2", 1, anonymous), url);
    // Revision 7 was never made, so every parent fails and svn's message is returned.
    const QString none = shell.RepositoryRootUrlAbove(url + "/x", 7, anonymous);
    EXPECT_TRUE(none.startsWith("svn:")) << none.toStdString();
    EXPECT_TRUE(shell.LastRunFailed());
}

// A lock comment is free text that svn prints inside its XML answers: a line of it that begins
// like one of svn's messages is data, and the listings and the opening read it as such.
TEST_F(SvnRun, ALockCommentThatBeginsLikeAnSvnMessageIsData)
{
    svn.WriteFile("f.txt", "x\n");
    svn.CommitAll("f");
    // The lock comment's second line looks like one of svn's error lines. The listing and the
    // opening below must still report no error.
    svn.Svn({"lock", "-m", "first\nsvn: E1: second", svn.WorkingCopy() + "/f.txt"});
    const QString url = svn.RepositoryUrl();

    const ListParser::Listings listed = shell.ListFolders({url}, -1, anonymous);
    EXPECT_FALSE(listed.HasError) << listed.Failure.toStdString();
    EXPECT_EQ(ListedNames(listed), QList<QStringList>{{"f.txt|1"}});
    const WorkingCopyOpening opening = shell.OpenWorkingCopy(svn.WorkingCopy(), -1, anonymous);
    EXPECT_FALSE(opening.Listings.HasError) << opening.Listings.Failure.toStdString();
    EXPECT_EQ(ListedNames(opening.Listings), (QList<QStringList>{{"f.txt|1"}, {"f.txt|1"}}));
}

TEST_F(SvnRun, LockAndUnlock)
{
    svn.WriteFile("f.txt", "x\n");
    svn.CommitAll("f");
    QString file = svn.WorkingCopy() + "/f.txt";
    // On failure, the last log item shows the command line that was run.
    EXPECT_TRUE(shell.Lock(file, anonymous, "not passed on").contains("locked by user"))
        << App().Log.Item(App().Log.Count() - 1).toStdString();
    EXPECT_TRUE(shell.Unlock(file, anonymous).contains("unlocked"));
}

TEST_F(SvnRun, ServerCredentialsTravelOnTheInputOnly)
{
    // A password with a space, a quote and '$' tests how it is passed. Its prefix "s3 cr" is what
    // the checks below search for.
    const QString password = QStringLiteral("s3 cr'et$");
    QString url = svn.StartServer("alice", password);
    LocalRoot right(FolderItem(svn.WorkingCopy()), "alice", password);
    LocalRoot wrong(FolderItem(svn.WorkingCopy()), "alice", "nope");

    EXPECT_TRUE(shell.MkDir(url + "/made", "m", right).contains("Committed revision 1."))
        << App().Log.Item(App().Log.Count() - 1).toStdString();
    EXPECT_EQ(shell.RunCommand(SubVersionShell::ListCommand(url, -1, false, false, right)), "made/\r");
    // A wrong password and no credentials both end in svn's E170013 from the server.
    EXPECT_TRUE(shell.RunCommand(SubVersionShell::ListCommand(url, -1, false, false, wrong)).startsWith("svn: E170013"))
        << App().Log.Item(App().Log.Count() - 1).toStdString();
    EXPECT_TRUE(
        shell.RunCommand(SubVersionShell::ListCommand(url, -1, false, false, anonymous)).startsWith("svn: E170013"));

    // While svn waits for the stopped server, no process of the run shows the password.
    Collector window;
    ::kill(static_cast<pid_t>(svn.ServerPid()), SIGSTOP);
    shell.RunCommandAsync(shell.LogAsync(url, -1, false, right), &window);
    QByteArray seen;
    Waiting::Until([&] {
        seen = SessionCommandLines(shell.ProcessId());
        // A command line's arguments are NUL-separated. The explicit length keeps the NUL inside
        // the searched text, so this matches a process run as "svn" with "log" as its next
        // argument.
        return seen.contains(QByteArray("svn\0log", 7));
    });
    ::kill(static_cast<pid_t>(svn.ServerPid()), SIGCONT);
    // svn is told to read the password from its input, and no argument or environment in the
    // session holds it.
    EXPECT_TRUE(seen.contains("--password-from-stdin")) << seen.toStdString();
    EXPECT_FALSE(seen.contains("s3 cr")) << seen.toStdString();
    WaitForEnd(shell);
    EXPECT_EQ(window.completions, 1);
    EXPECT_TRUE(window.output.contains("<author>alice</author>")) << window.output.toStdString();

    // No logged command line holds the password either.
    for (int i = 0; i < App().Log.Count(); ++i)
        EXPECT_FALSE(App().Log.Item(i).contains("s3 cr")) << App().Log.Item(i).toStdString();
}

// svn syncs its working copy's database to disk for every target of a commit, which on a disk
// takes far longer than on a memory file system: where there is one the fixture lives there. The
// commit's speed is measured by bench/commit.
TEST(SvnRunLongLine, CommitOfFiveThousandTickedFilesInOneLine)
{
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The fixture builds its folders under TMPDIR. TMPDIR points at /dev/shm only while the
    // fixture is built and is restored right after, or unset if it was empty before.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    SvnFixture svn;
    qputenv("TMPDIR", oldTemp);
    if (oldTemp.isEmpty())
        qunsetenv("TMPDIR");
    SubVersionShell shell{App().Log, *App().SettingsManager};
    const LocalRoot anonymous{FolderItem(svn.WorkingCopy()), QString(), QString()};

    constexpr int kFiles = 5000;
    StringArray paths;
    for (int i = 0; i < kFiles; ++i) {
        // Numbers are padded to four digits, 0000 to 4999, which the log checks below name.
        const QString name = QStringLiteral("ticked file with a long name, number %1.txt").arg(i, 4, 10, QChar('0'));
        svn.WriteFile(name, "x\n");
        paths.Append(svn.WorkingCopy() + "/" + name);
    }
    int added = -1;
    // One run adds every unversioned file in the working copy, and exit code 0 is required before
    // committing.
    svn.Svn({"add", "--force", svn.WorkingCopy()}, &added);
    ASSERT_EQ(added, 0);
    // One line far longer than the longest single argument Linux takes (128 KiB).
    const QString line = shell.CommitAsync(paths, "five thousand", anonymous);
    // The line's UTF-8 size must exceed twice 128 KiB, so it could not pass as one argument.
    ASSERT_GT(line.toUtf8().size(), 2 * 128 * 1024);

    Collector window;
    shell.RunCommandAsync(line, &window);
    WaitForEnd(shell);
    EXPECT_EQ(window.completions, 1);
    EXPECT_TRUE(window.output.contains("Committed revision 1.")) << window.output.right(300).toStdString();

    const QString log = svn.Svn({"log", "-v", "--xml", "-r", "1", svn.RepositoryUrl()});
    // Each committed file gives one </path> in the XML log, so all 5000 reached svn.
    EXPECT_EQ(log.count("</path>"), kFiles);
    EXPECT_TRUE(log.contains(">/ticked file with a long name, number 0000.txt</path>"));
    EXPECT_TRUE(log.contains(">/ticked file with a long name, number 4999.txt</path>"));
    EXPECT_TRUE(log.contains("<msg>five thousand</msg>"));
}

// A line longer than the system's limit on all arguments of a program together (ARG_MAX) hands its
// targets to svn in a file; svn takes a repeated target once, so this commit stays quick.
TEST_F(SvnRun, CommitLineLongerThanTheArgumentLimitReachesSvnWhole)
{
    // Few targets with long names make the line long while svn has little to do.
    const QString name = QString(200, QChar('n')) + ".txt";
    svn.WriteFile(name, "1\n");
    svn.WriteFile("last.txt", "2\n");
    svn.Svn({"add", svn.WorkingCopy() + "/" + name, svn.WorkingCopy() + "/last.txt"});
    StringArray paths;
    const QString first = svn.WorkingCopy() + "/" + name;
    // The same long path is appended until the estimated line passes 2.5 MiB, counting 4 extra
    // characters for each path. Example: a 246-character path counts 250, so 10486 copies are
    // added, since 10485 × 250 = 2621250 is still below 2621440.
    while (paths.Count() * (first.size() + 4) < 5 * 1024 * 1024 / 2)
        paths.Append(first);
    paths.Append(svn.WorkingCopy() + "/last.txt");
    const QString line = shell.CommitAsync(paths, "long line", anonymous);

    Collector window;
    shell.RunCommandAsync(line, &window);
    WaitForEnd(shell);
    EXPECT_TRUE(window.output.contains("Committed revision 1.")) << window.output.left(300).toStdString();
    const QString log = svn.Svn({"log", "-v", "--xml", "-r", "1", svn.RepositoryUrl()});
    // svn takes the repeated target once, so the commit holds just the two files.
    EXPECT_EQ(log.count("</path>"), 2);
    EXPECT_TRUE(log.contains(">/last.txt</path>"));
}
