// The queries and working-copy operations on real svn output, run through the program's runner
// (pseudo-terminal, merged output, CR line ends) on the status fixture.
#include "FixtureStatus.h"
#include "RecordingListener.h"
#include "app/App.h"
#include "app/localization/LockResultText.h"
#include "engine/ClientVersionParser.h"
#include "engine/FileInformation.h"
#include "engine/IRepositoryListener.h"
#include "engine/LocalRoot.h"
#include "engine/PropertyCollection.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Waiting.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary directory, and the status script builds the repository and
// working copies inside it. Tests can therefore change the working copies without affecting one
// another.
class LiveSvn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        // VORLANE_FIXTURES is joined to the script name by adjacent string-literal concatenation.
        // The script gets the folder to build into as its argument.
        script.start("bash", {VORLANE_FIXTURES "/make-status-fixture.sh", Fixture()});
        // waitForFinished returns false on a timeout, so a script that hangs fails the setup
        // instead of blocking the run.
        ASSERT_TRUE(script.waitForFinished(Waiting::kHangGuardMs));
        // With the channels merged, readAll returns both output streams, so the script's error
        // messages appear in the failure text.
        ASSERT_EQ(script.exitCode(), 0) << script.readAll().toStdString();
    }

    QString Fixture() const { return dir.path() + "/fx"; }
    QString Wc() const { return Fixture() + "/wc"; }
    QString Wc2() const { return Fixture() + "/wc2"; }
    QString Url() const { return "file://" + Fixture() + "/repo"; }

    // svn on its own, for what the program does not do itself.
    QString Svn(const QString& folder, const QStringList& arguments) const
    {
        QProcess svn;
        svn.setWorkingDirectory(folder);
        svn.setProcessChannelMode(QProcess::MergedChannels);
        // --non-interactive stops svn from waiting at a prompt. --config-dir points it at the
        // fixture's own configuration rather than the user's.
        svn.start("svn", QStringList{"--non-interactive", "--config-dir", Fixture() + "/config"} + arguments);
        svn.waitForFinished(Waiting::kHangGuardMs);
        return QString::fromUtf8(svn.readAll());
    }

    QTemporaryDir dir;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    // dir is declared before alice and bob, so it already exists when their initializers call
    // Fixture(). Moving it below them would build these paths from a QTemporaryDir not yet
    // constructed.
    LocalRoot alice{FolderItem(Fixture() + "/wc"), "alice", ""};
    LocalRoot bob{FolderItem(Fixture() + "/wc2"), "bob", ""};
};

// Demands exactly the expected items: the counts must match, and each key, joined to wc, must be
// found with its status and lock-token flag.
void ExpectStatus(const StatusCollection& collection, const QString& wc,
                  const QMap<QString, FixtureStatus::Expected>& expected)
{
    EXPECT_FALSE(collection.HasError) << collection.ErrorMessage.toStdString();
    EXPECT_EQ(collection.Count(), expected.size());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const auto item = collection.Item(wc + "/" + it.key());
        // An ASSERT inside a helper returns from the helper only. The remaining keys are skipped,
        // but the test goes on.
        ASSERT_TRUE(item) << it.key().toStdString();
        EXPECT_EQ(item->Status, it->status) << it.key().toStdString();
        EXPECT_EQ(item->HasLockToken, it->lockToken) << it.key().toStdString();
    }
}

// Each item's flags and path are those of its line in svn's plain status (with -u the out-of-date
// mark and the working revision stand between them).
void ExpectPlainLines(const StatusCollection& collection, const QString& plain, bool withUpdates)
{
    // svn run directly through QProcess writes LF line ends, unlike the program's runner, so the
    // plain output is split on '\n'.
    const QStringList lines = plain.split(u'\n');
    for (int i = 0; i < collection.Count(); ++i) {
        const StatusItem& item = *collection.Item(i);
        const bool printed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            // With -u only the seven status columns and the path from index 21 are compared. The
            // columns in between, which hold the out-of-date mark and the revision, are left out
            // of the comparison.
            return withUpdates ? line.left(7) == item.StatusLine.left(7) && line.mid(21) == item.FullFileName
                               : line == item.StatusLine;
        });
        EXPECT_TRUE(printed) << item.StatusLine.toStdString();
    }
}

using Recorder = RecordingListener;

} // namespace

// The three flags are exercised in the combinations the windows use: all false, the first set to
// ask the repository, and the last two set together for this folder only with ignored items
// included.
TEST_F(LiveSvn, StatusInTheFormsTheWindowsAskFor)
{
    // The commit dialog: everything below the folder.
    const auto all = shell.Status(Wc(), false, false, false, alice);
    ExpectStatus(*all, Wc(), FixtureStatus::PlainItems());
    ExpectPlainLines(*all, Svn(Wc(), {"status", Wc()}), false);
    // Only the details of a tree conflict tell the kind of an item that may be gone from disk.
    for (int i = 0; i < all->Count(); ++i)
        EXPECT_EQ(all->Item(i)->ReportedAsFolder, all->Item(i)->FullFileName == Wc() + "/bothadded");

    // With the repository asked too.
    const auto withUpdates = shell.Status(Wc(), true, false, false, alice);
    ExpectStatus(*withUpdates, Wc(), FixtureStatus::WithUpdates(FixtureStatus::PlainItems()));
    ExpectPlainLines(*withUpdates, Svn(Wc(), {"status", "-u", Wc()}), true);

    // The main window: this folder only, ignored items included.
    const auto folder = shell.Status(Wc(), false, true, true, alice);
    ExpectStatus(*folder, Wc(), FixtureStatus::FolderOnly(FixtureStatus::PlainItems()));
    ExpectPlainLines(*folder, Svn(Wc(), {"status", "-N", "--no-ignore", Wc()}), false);

    // The temporary directory itself is not a working copy, so Status must fail with svn's warning
    // as its message and no items.
    const auto failed = shell.Status(dir.path(), false, false, false, alice);
    EXPECT_TRUE(failed->HasError);
    EXPECT_TRUE(failed->ErrorMessage.startsWith("svn: warning: W155007:")) << failed->ErrorMessage.toStdString();
    EXPECT_EQ(failed->Count(), 0);

    // A changelist whose name holds lines of svn's messages and of status lines.
    Svn(Wc(), {"changelist", "cl\nsvn: E1: x\nM       " + Wc() + "/sub/inner.txt\n", Wc() + "/modified.txt"});
    const auto listed = shell.Status(Wc(), false, false, false, alice);
    ExpectStatus(*listed, Wc(), FixtureStatus::PlainItems());
}

TEST_F(LiveSvn, PropertiesListingAndClientVersion)
{
    // The value is written with LF line ends. Read back through the runner, it comes back with CR,
    // as expected below.
    Svn(Wc2(), {"propset", "my:lines", "one\ntwo\n\nsvn: four", "it's.txt"});
    Svn(Wc2(), {"propset", "svn:needs-lock", "*", "it's.txt"});
    const auto properties = bob.GetProperties(shell, Wc2() + "/it's.txt");
    EXPECT_FALSE(properties->HasError);
    ASSERT_EQ(properties->Count(), 2);
    EXPECT_EQ(properties->Item("my:lines")->Value, "one\rtwo\r\rsvn: four");
    EXPECT_TRUE(properties->Exists("svn:needs-lock"));

    // A path that does not exist gives HasError, a message holding svn's error line, and no
    // properties.
    const auto missing = bob.GetProperties(shell, Wc2() + "/no-such-file");
    EXPECT_TRUE(missing->HasError);
    EXPECT_TRUE(missing->ErrorMessage.contains("svn: E200009:")) << missing->ErrorMessage.toStdString();
    EXPECT_EQ(missing->Count(), 0);

    Recorder listing;
    // Items compare as name, revision and author, and a folder's name ends in "/". No errors may
    // be reported for a folder that exists.
    EXPECT_TRUE(shell.List(Url() + "/trunk", -1, false, true, bob, listing));
    EXPECT_TRUE(listing.errors.isEmpty());
    EXPECT_TRUE(listing.items.contains(QStringList{"Ümläut ä.txt", "1", "maximilian-longname-author"}));
    EXPECT_TRUE(listing.items.contains(QStringList{"sub/", "1", "maximilian-longname-author"}));
    EXPECT_TRUE(listing.items.contains(QStringList{"outdated.txt", "4", "bob"}));

    Recorder failed;
    // A missing folder makes List return false with no items and exactly one error, which begins
    // with svn's warning line.
    EXPECT_FALSE(shell.List(Url() + "/no-such-folder", -1, false, true, bob, failed));
    EXPECT_TRUE(failed.items.isEmpty());
    ASSERT_EQ(failed.errors.size(), 1);
    EXPECT_TRUE(failed.errors[0].startsWith("svn: warning: W160013:")) << failed.errors[0].toStdString();
    // The overload without a listener returns the output text, which is expected to hold svn's
    // error line.
    EXPECT_TRUE(shell.List(Url() + "/no-such-folder", -1, false, true, bob).contains("svn: E200009:"));

    const double version = shell.GetClientToolsVersion();
    // The version is compared as a double against the number ClientVersionParser builds for 1.9.
    EXPECT_GE(version, ClientVersionParser::Number(1, 9));
    // The log count must not change while a second shell asks for the version. The second shell
    // answers from the first probe instead of running svn again, since running it would add to the
    // log.
    const int logged = App().Log.Count();
    SubVersionShell other{App().Log, *App().SettingsManager};
    EXPECT_EQ(other.GetClientToolsVersion(), version);
    EXPECT_EQ(App().Log.Count(), logged); // probed once per run
}

TEST_F(LiveSvn, LocksAndInformation)
{
    const QString file = Wc2() + "/it's.txt";
    // Result keeps svn's raw answer with its CR, and TranslatedResult is what LockResultText turns
    // into the message shown.
    bob.GetLock(shell, file, "comment");
    EXPECT_EQ(bob.Result, "'it's.txt' locked by user 'bob'.\r");
    EXPECT_EQ(LockResultText(bob.TranslatedResult), "'it's.txt' was successfully locked by user 'bob'.");

    // Locking again fails. The message ends in the repository's filesystem name, which differs per
    // fixture, so only its beginning is checked.
    bob.GetLock(shell, file, "again");
    const QString already = LockResultText(bob.TranslatedResult);
    EXPECT_TRUE(already.startsWith("Path '/trunk/it's.txt' is already locked by user 'bob' in filesystem '"))
        << already.toStdString();

    bob.ReleaseLock(shell, file);
    EXPECT_EQ(LockResultText(bob.TranslatedResult), "'it's.txt' was unlocked.");
    // Releasing a lock that is not held is not recognised as an unlock, so the shown text falls
    // back to svn's raw Result.
    bob.ReleaseLock(shell, file);
    EXPECT_EQ(LockResultText(bob.TranslatedResult), bob.Result);
    EXPECT_TRUE(bob.Result.startsWith("svn: E195013:"));

    // A lock comment that poses as fields.
    Svn(Wc2(), {"lock", "--username", "bob", "-m", "URL: file:///spoofed\nRevision: 999", "name with blanks.txt"});
    const auto info = bob.GetInformation(shell, Wc2() + "/name with blanks.txt");
    // The spaces in the file name appear as %20.
    EXPECT_EQ(info->URL, Url() + "/trunk/name%20with%20blanks.txt"); // svn prints URLs encoded
    EXPECT_EQ(info->CurrentRevision, 3);
    EXPECT_EQ(info->LastChangedAuthor, "maximilian-longname-author");
    EXPECT_EQ(info->LastChangedRevision, 1);
    EXPECT_TRUE(info->LastChangedDate.isValid());
    EXPECT_FALSE(info->IsDirectory);
    EXPECT_TRUE(bob.GetInformation(shell, Wc2())->IsDirectory);

    // An item missing from disk is described by the working copy; one that svn does not know, not at all.
    const auto missing = alice.GetInformation(shell, Wc() + "/missing.txt");
    EXPECT_EQ(missing->URL, Url() + "/trunk/missing.txt");
    EXPECT_EQ(missing->CurrentRevision, 3);
    EXPECT_EQ(missing->LastChangedRevision, 1);
    EXPECT_FALSE(missing->IsDirectory);
    // For a path that svn does not know, the information stays empty: an empty URL, zero revisions
    // and a null date.
    for (const QString& path : {Wc2() + "/no-such-file", Wc() + "/unversioned.txt"}) {
        SCOPED_TRACE(path.toStdString());
        const auto none = alice.GetInformation(shell, path);
        EXPECT_EQ(none->URL, "");
        EXPECT_EQ(none->CurrentRevision, 0);
        EXPECT_EQ(none->LastChangedRevision, 0);
        EXPECT_TRUE(none->LastChangedDate.isNull());
    }
}
