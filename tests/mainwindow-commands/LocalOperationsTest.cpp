// Ignoring, new folders, deleting, cleanup, locks and drops from the main window, on real working
// copies. Questions are answered per test; nothing here may ever lose a file.
#include "CommandsFixture.h"
#include "app/App.h"
#include "dialogs/frmNewFolder.h"
#include "engine/Settings.h"
#include "framework/system/FileManager.h"
#include "framework/ui/KeyboardModifiers.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "tests/support/UnreadableEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Adds helpers over CommandsFixture for these tests: opening the window at a folder, reading the
// grid, clicking its cells, answering questions in order and dropping files. The questions and
// messages it checks are the fixture's own lists.
class LocalOperations : public CommandsFixture {
protected:
    // Opens the window on the working copy with `folder` selected in the tree.
    void OpenAt(const QString& folder)
    {
        // The working copy is registered before the window opens, and a folder can only be
        // selected in the tree once the window exists.
        Register(Wc());
        OpenWindow();
        SelectFolder(folder);
    }
    QStringList GridNames() const
    {
        QStringList names;
        // Grid rows are numbered from 1, so the loop runs up to and including Rows().
        for (int row = 1; row <= Grid().Rows(); ++row)
            names << Grid().CellText(SubversionGrid::FileColumn, row);
        return names;
    }
    // A click in the lock column of the grid row of `name`, which it selects first.
    void ClickLockColumn(const QString& name)
    {
        SelectRow(name);
        // The grid numbers rows and columns from 1 while model indexes start at 0, hence the two
        // "- 1". The row comes from the selection that SelectRow just made.
        const QRect cell =
            Grid().visualRect(Grid().model()->index(Grid().FirstSelectedRow() - 1, SubversionGrid::LockColumn - 1));
        // A real click at the cell's centre, so the grid's own mouse handling decides what a
        // lock-column click does.
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Answers the questions in turn with the buttons given.
    void Answer(QList<MessageDialog::Button> answers)
    {
        // The lambda is mutable so takeFirst consumes its own copy of the list. Every question is
        // recorded, and once the answers run out the rest get Cancel: Answer({Action, Cancel})
        // answers Action, then Cancel, then Cancel for any later question.
        MessageDialog::SetPresenter([this, answers](const MessageDialog& question) mutable {
            questions << question;
            return answers.isEmpty() ? MessageDialog::Button::Cancel : answers.takeFirst();
        });
    }
    // Drops the files on the grid as the file manager would.
    void Drop(const QList<QUrl>& urls)
    {
        // Neither event takes ownership of the mime data, so it lives on the heap until both
        // events have been sent and is deleted here.
        auto* data = new QMimeData;
        data->setUrls(urls);
        const QPoint at = Grid().viewport()->rect().center();
        // The grid must accept the drag enter, as a file manager's drag needs, before the drop
        // itself is sent at the same point.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Grid().viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Grid().viewport(), &drop);
        delete data;
    }
    // An unreadable or absent file reads as "<missing>", so a comparison fails with a telling
    // value instead of an empty one.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Returns svn's output as printed, so a value that ends in a newline is followed by the
    // newline svn adds: "build.log\n" reads back as "build.log\n\n".
    QString PropGet(const QString& name, const QString& path) const
    {
        return svn.Svn({QStringLiteral("propget"), name, path});
    }
};

// The root has no svn:ignore, so the first Ignore creates it; sub already has one, with an empty
// line and an entry with blanks.
TEST_F(LocalOperations, IgnoreStartsAnEmptyListAndExtendsAnExistingOne)
{
    WriteFileAt(Wc() + "/build.log", "x");
    WriteFileAt(Wc() + "/sub/tmp", "x");
    WriteFileAt(Wc() + "/sub/cache", "x");
    svn.Svn({"propset", "svn:ignore", "a\n\n b \n", Wc() + "/sub"});
    OpenAt(Wc());

    SelectRow("build.log");
    window->Ignore();
    EXPECT_EQ(PropGet("svn:ignore", Wc()), "build.log\n\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // The refresh after Ignore clears the selection, which is how the test sees that the view was
    // redone.
    EXPECT_EQ(Grid().SelectedRowCount(), 0) << "the view was refreshed";

    SelectFolder(Wc() + "/sub");
    SelectRow("tmp");
    window->Ignore();
    // "a\n\n b \n" plus tmp becomes "a\n b \ntmp\n": the empty line goes, " b " keeps both blanks
    // and the new name is appended.
    EXPECT_EQ(PropGet("svn:ignore", Wc() + "/sub"), "a\n b \ntmp\n\n");
}

// An entry that begins like one of svn's messages is an entry: svn's exit status tells a failed
// read of the list.
TEST_F(LocalOperations, IgnoreBesideAnEntryThatBeginsWithSvnKeepsBoth)
{
    WriteFileAt(Wc() + "/svn:notes", "x");
    WriteFileAt(Wc() + "/build.log", "x");
    // The second entry reads like an svn error line; both entries must survive Ignore's read and
    // rewrite of the list.
    svn.Svn({"propset", "svn:ignore", "svn:notes\nsvn: E1: kept\n", Wc()});
    OpenAt(Wc());

    SelectRow("build.log");
    window->Ignore();
    EXPECT_EQ(PropGet("svn:ignore", Wc()), "svn:notes\nsvn: E1: kept\nbuild.log\n\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(LocalOperations, IgnoreKeepsTheBlanksOfEveryEntry)
{
    // svn matches an entry with its blanks: each name below has a decoy without them.
    for (const char* name : {"trail ", "trail", " lead", "lead", " both ", "both"})
        WriteFileAt(Wc() + "/" + name, "x");
    // The list starts with "trail " so that an existing entry with a trailing blank is also kept
    // as it stands.
    svn.Svn({"propset", "svn:ignore", "trail \n", Wc()});
    OpenAt(Wc());
    for (const char* name : {" lead", " both "}) {
        SelectRow(name);
        window->Ignore();
    }
    // Each entry keeps its exact blanks, so " lead" and " both " are ignored while their
    // blank-free decoys are not.
    EXPECT_EQ(PropGet("svn:ignore", Wc()), "trail \n lead\n both \n\n");
    // Lines starting with "?" are svn's unversioned items; the three decoys must still show there.
    const QStringList unversioned =
        svn.Svn({"status", Wc()}).split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^\\?"));
    EXPECT_EQ(unversioned,
              (QStringList{"?       " + Wc() + "/both", "?       " + Wc() + "/lead", "?       " + Wc() + "/trail"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// Each name holds a character that svn:ignore treats as a pattern; ignoring it must hide that
// exact name and leave its look-alike visible.
TEST_F(LocalOperations, IgnoreIgnoresExactlyTheChosenItem)
{
    // Each name with one of svn's pattern characters, beside a name that the unescaped pattern
    // would match instead.
    const std::pair<QString, QString> cases[] = {
        {"file[1].txt", "file1.txt"},         {"a*b.txt", "axb.txt"}, {"q?.txt", "qz.txt"}, {"br]ck.txt", "brck.txt"},
        {"back\\slash.txt", "backslash.txt"},
    };
    // Both the name and its look-alike are created before the window opens, so both have rows.
    for (const auto& [name, other] : cases) {
        WriteFileAt(Wc() + "/" + name, "x");
        WriteFileAt(Wc() + "/" + other, "x");
    }
    OpenAt(Wc());
    for (const auto& [name, other] : cases) {
        SCOPED_TRACE(name.toStdString());
        SelectRow(name);
        window->Ignore();
        const QStringList unversioned = svn.Svn({"status", Wc()}).split('\n', Qt::SkipEmptyParts);
        // After each Ignore the chosen name has left svn's unversioned list while its look-alike
        // remains.
        EXPECT_FALSE(unversioned.contains("?       " + Wc() + "/" + name));
        EXPECT_TRUE(unversioned.contains("?       " + Wc() + "/" + other));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// junk holds a link to a folder outside the working copy; deleting junk must remove the link, not
// what it points to.
TEST_F(LocalOperations, DeleteAsksAndNeverFollowsALinkOutOfTheFolder)
{
    QTemporaryDir outside;
    WriteFileAt(outside.path() + "/keep.txt", "keep");
    WriteFileAt(Wc() + "/junk/inner.txt", "x");
    ASSERT_TRUE(QFile::link(outside.path(), Wc() + "/junk/link"));
    OpenAt(Wc());

    // Cancel on the confirmation leaves everything in place.
    Answer({MessageDialog::Button::Cancel});
    SelectRow("junk");
    window->Delete();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Message.toStdString(),
              "Are you sure you want to delete the selected directory and all its contents from the working copy?");
    EXPECT_TRUE(QFileInfo::exists(Wc() + "/junk/inner.txt")) << "No deletes nothing";

    // Two answers: the first confirms deleting junk, the second is used by the later delete of
    // a.txt, which sets no answers of its own.
    Answer({MessageDialog::Button::Action, MessageDialog::Button::Action});
    SelectRow("junk");
    window->Delete();
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/junk"));
    // The outside file is intact, so the delete removed the link instead of following it.
    EXPECT_EQ(Read(outside.path() + "/keep.txt"), "keep");
    EXPECT_FALSE(GridNames().contains("junk"));

    SelectRow("a.txt");
    window->Delete();
    EXPECT_EQ(questions.last().Message.toStdString(),
              "Are you sure you want to delete the selected file from the working copy?");
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/a.txt"));
}

// A name that begins with a byte-order mark is listed as it stands on disk, and the commands on its
// row work on that file.
TEST_F(LocalOperations, ANameThatBeginsWithAByteOrderMarkIsWorkedOnAsItStands)
{
    // U+FEFF at the start of both names; one is versioned and modified, the other never added.
    const QString mark(QChar(QChar::ByteOrderMark));
    const QString versioned = mark + "bom.txt";
    const QString loose = mark + "loose.txt";
    WriteFileAt(Wc() + "/" + versioned, "base\n");
    svn.Svn({"add", Wc() + "/" + versioned});
    svn.Svn({"commit", "-m", "marked", Wc()});
    WriteFileAt(Wc() + "/" + versioned, "changed\n");
    WriteFileAt(Wc() + "/" + loose, "loose\n");
    OpenAt(Wc());
    ASSERT_NE(GridRowOf(versioned), 0) << GridNames().join('|').toStdString();
    ASSERT_NE(GridRowOf(loose), 0) << GridNames().join('|').toStdString();
    EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(versioned)), "modified");
    EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(loose)), "non-versioned");

    SelectRow(versioned);
    EXPECT_EQ(Grid().GetSelectionClientPath(), Wc() + "/" + versioned);
    Answer({MessageDialog::Button::Action});
    // GetLock asks first; the Action answer lets it take the lock on the marked file.
    window->GetLock();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("'" + versioned + "' was successfully locked by user '"))
        << messages[0].toStdString();
    // In svn's status line the first column M is the local change and the sixth, K, the lock held
    // by this working copy.
    EXPECT_EQ(svn.Svn({"status", Wc() + "/" + versioned}).left(6), "M    K");

    Answer({MessageDialog::Button::Action});
    SelectRow(loose);
    window->Delete();
    EXPECT_EQ(questions.last().Message.toStdString(),
              "Are you sure you want to delete the selected file from the working copy?");
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/" + loose));
    EXPECT_EQ(GridRowOf(loose), 0);
    // Deleting the unversioned file adds no message to the one from the lock.
    EXPECT_EQ(messages.size(), 1) << messages.join('|').toStdString();
}

// New Folder works in the folder selected in the tree, here sub.
TEST_F(LocalOperations, NewFolderMadeInTheTreeFolderOrNothingWhenCancelled)
{
    OpenAt(Wc() + "/sub");
    script.WhenShown<frmNewFolder>([](frmNewFolder& dialog) { dialog.findChild<QPushButton*>("btnCancel")->click(); });
    window->NewFolder();
    // After Cancel sub still has no sub-folders.
    EXPECT_EQ(QDir(Wc() + "/sub").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    script.WhenShown<frmNewFolder>([](frmNewFolder& dialog) {
        dialog.findChild<QLineEdit*>("tbFolderName")->setText("new folder");
        dialog.findChild<QPushButton*>("btnOk")->click();
    });
    window->NewFolder();
    // The name has a blank and is listed in the grid after the refresh.
    EXPECT_TRUE(QFileInfo(Wc() + "/sub/new folder").isDir());
    EXPECT_TRUE(GridNames().contains("new folder"));
}

// Cleanup reports success as a message, a silent failure as a question, and svn's own error as a
// Result dialog with only OK.
TEST_F(LocalOperations, CleanupTellsItsOutcome)
{
    OpenAt(Wc());
    window->Cleanup();
    EXPECT_EQ(messages, QStringList{"Cleanup has finished."});
    EXPECT_TRUE(questions.isEmpty());

    // A cleanup that fails without a word (a prefix script ends the run) is no success.
    messages.clear();
    // The prefix script ends every run with status 3 and no output; it is cleared at once so the
    // following runs are unaffected.
    App().SettingsManager->SetPrefixScript("exit 3");
    window->Cleanup();
    App().SettingsManager->SetPrefixScript(QString());
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Message, "The command failed without a message");
    questions.clear();

    // What svn prints is shown as the result.
    WriteFileAt(Wc() + "/.svn/wc.db", "not a database\n");
    window->Cleanup();
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Title, "Result");
    EXPECT_TRUE(questions[0].Message.contains("svn: E155016:")) << questions[0].Message.toStdString();
    EXPECT_EQ(questions[0].ActionCaption, "OK");
    EXPECT_FALSE(questions[0].CancelVisible);
}

// svn cleans working-copy folders only: a row that is none is cleaned with the folder that holds it.
TEST_F(LocalOperations, CleanupOfAGridRowCleansItsWorkingCopyFolderOrTheOneThatHoldsIt)
{
    QDir().mkpath(Wc() + "/unversioned");
    // Ignored by svn's default global ignores, so svn reports nothing for this folder.
    QDir().mkpath(Wc() + "/objects.o"); // ignored by svn's default patterns
    svn.Svn({"checkout", TrunkUrl(), Wc() + "/nested"});
    // svn versions a file where a folder now stands.
    WriteFileAt(Wc() + "/obstructed", "x");
    svn.Svn({"add", Wc() + "/obstructed"});
    svn.Svn({"commit", "-m", "obstructed", Wc()});
    QFile::remove(Wc() + "/obstructed");
    QDir().mkpath(Wc() + "/obstructed");
    OpenAt(Wc());
    struct Case {
        const char* row;
        QString cleaned;
    };
    // "nested" is a working copy of its own.
    const Case cases[] = {
        {"a.txt", Wc()},     {"sub", Wc() + "/sub"}, {"unversioned", Wc()},
        {"objects.o", Wc()}, {"obstructed", Wc()},   {"nested", Wc() + "/nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        messages.clear();
        SelectRow(c.row);
        window->Cleanup();
        EXPECT_EQ(messages, QStringList{"Cleanup has finished."});
        // The first line of the latest log entry is the command run; it must end with the cleaned
        // folder, quoted and followed by "@" so that svn reads no peg revision from the path.
        const QString run = App().Log.Item(App().Log.Count() - 1).section('\n', 0, 0);
        EXPECT_TRUE(run.contains("cleanup") && run.endsWith("-- '" + c.cleaned + "@'")) << run.toStdString();
    }
}

// A second checkout shows that a lock taken through the window is held in the repository, not just
// locally.
TEST_F(LocalOperations, LocksTakenHereAreRefusedElsewhereAndReleased)
{
    const QString other = svn.CheckOutAgain("other");
    OpenAt(Wc());
    Answer({MessageDialog::Button::Cancel});
    SelectRow("a.txt");
    window->GetLock();
    // Cancel on the lock question takes no lock, so no message appears.
    EXPECT_TRUE(messages.isEmpty()) << "No runs nothing";

    Answer({MessageDialog::Button::Action});
    SelectRow("a.txt");
    window->GetLock();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("'a.txt' was successfully locked by user '")) << messages[0].toStdString();
    // Index 5 is the sixth status column, where K means this working copy holds the lock.
    EXPECT_EQ(svn.Svn({"status", Wc() + "/a.txt"}).mid(5, 1), "K") << "this working copy holds the lock";
    const QString refused = svn.Svn({"lock", other + "/trunk/a.txt"});
    // The other working copy's lock attempt is refused; either svn's warning code or its text
    // counts.
    EXPECT_TRUE(refused.contains("W160035") || refused.contains("already locked")) << refused.toStdString();

    SelectRow("a.txt");
    window->ReleaseLock();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].endsWith("was unlocked.")) << messages[1].toStdString();
    // After the release svn reports no change at all for a.txt.
    EXPECT_EQ(svn.Svn({"status", Wc() + "/a.txt"}), "");
}

TEST_F(LocalOperations, LockColumnOfANeedsLockFileOffersTheLockAndCtrlClickReveals)
{
    svn.Svn({"propset", "svn:needs-lock", "*", Wc() + "/a.txt"});
    svn.Svn({"commit", "-m", "needs lock", Wc()});
    svn.Svn({"update", Wc()});
    // With svn:needs-lock set, svn leaves the file read-only until a lock is taken.
    ASSERT_FALSE(QFileInfo(Wc() + "/a.txt").permission(QFile::WriteOwner));
    OpenAt(Wc());
    QStringList revealed;
    // The revealer records the path instead of opening a file manager.
    SetFileManagerRevealer([&](const QString& path) {
        revealed << path;
        return true;
    });

    // Clicking the lock column of a read-only needs-lock file offers Get Lock; Cancel takes
    // nothing.
    Answer({MessageDialog::Button::Cancel});
    ClickLockColumn("a.txt");
    const int row = Grid().FirstSelectedRow();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Title, "Get Lock...");

    // Another row is selected first, so the Ctrl-click on a.txt's name cell is what acts on a.txt.
    SelectRow("sub");
    // The probe reports Ctrl to the code that reads the keyboard; it and the revealer are reset so
    // later tests start clean.
    KeyboardModifiers::SetProbe([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
    const QRect nameCell = Grid().visualRect(Grid().model()->index(row - 1, 0));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ControlModifier, nameCell.center());
    KeyboardModifiers::SetProbe({});
    SetFileManagerRevealer({});
    EXPECT_EQ(revealed, QStringList{Wc() + "/a.txt"});
    EXPECT_EQ(questions.size(), 1) << "a click outside the lock column asks nothing";
}

TEST_F(LocalOperations, LockColumnAsksOnlyForAReadOnlyFileThatNeedsALock)
{
    // needs.txt and held.txt need a lock, and svn leaves them read-only until one is taken; this
    // working copy takes held.txt's, which makes it writable. plain.txt is read-only without the
    // property.
    for (const char* name : {"needs.txt", "held.txt", "plain.txt"})
        WriteFileAt(Wc() + "/" + name, "text\n");
    svn.Svn({"add", Wc() + "/needs.txt", Wc() + "/held.txt", Wc() + "/plain.txt"});
    svn.Svn({"propset", "svn:needs-lock", "*", Wc() + "/needs.txt", Wc() + "/held.txt"});
    svn.Svn({"commit", "-m", "needs lock", Wc()});
    svn.Svn({"update", Wc()});
    // Taking the lock here makes held.txt writable, as the case table expects.
    svn.Svn({"lock", Wc() + "/held.txt"});
    QFile(Wc() + "/plain.txt").setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    OpenAt(Wc());

    struct Case {
        const char* name;
        bool writable;
        LockPicture picture;
        bool asks;
    };
    // Only a file that is both read-only and needs a lock asks: held.txt is writable and shows
    // Unlock, plain.txt is read-only without the property and asks nothing.
    for (const Case& c :
         {Case{"needs.txt", false, LockPicture::Lock, true}, Case{"held.txt", true, LockPicture::Unlock, false},
          Case{"plain.txt", false, LockPicture::Lock, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QFileInfo(Wc() + "/" + c.name).permission(QFile::WriteOwner), c.writable);
        questions.clear();
        Answer({MessageDialog::Button::Cancel});
        ClickLockColumn(c.name);
        EXPECT_EQ(Grid().Row(Grid().FirstSelectedRow()).Lock, c.picture);
        EXPECT_EQ(questions.size(), c.asks ? 1 : 0);
    }
    EXPECT_TRUE(messages.isEmpty()) << "no lock was taken";
}

TEST_F(LocalOperations, DropsCopyOrMoveAndAskForEachTakenName)
{
    QTemporaryDir desktop;
    for (const char* name : {"x.txt", "y.txt", "a.txt"})
        WriteFileAt(desktop.path() + "/" + name, QByteArray("from desktop ") + name);
    // The web address is dropped along with the files; only a.txt's taken name adds a question.
    const QList<QUrl> files = {QUrl::fromLocalFile(desktop.path() + "/x.txt"),
                               QUrl::fromLocalFile(desktop.path() + "/y.txt"),
                               QUrl::fromLocalFile(desktop.path() + "/a.txt"), QUrl("https://example.org/page")};
    OpenAt(Wc() + "/sub");

    // On the first question Alternate cancels the drop, Action copies and Cancel moves.
    Answer({MessageDialog::Button::Alternate});
    Drop(files);
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/sub/x.txt")) << "Cancel copies nothing";

    SelectFolder(Wc());
    // Action copies; Cancel then answers a.txt's Replace or Skip question with Skip.
    Answer({MessageDialog::Button::Action, MessageDialog::Button::Cancel});
    Drop(files);
    // questions is not cleared: one from the cancelled drop plus two from this one.
    EXPECT_EQ(questions.size(), 3) << "one Replace or Skip question, for a.txt";
    EXPECT_EQ(questions.last().Message, "The following file or folder allready exists at that location: a.txt");
    EXPECT_EQ(Read(Wc() + "/x.txt"), "from desktop x.txt");
    EXPECT_EQ(Read(Wc() + "/a.txt"), "one\n") << "Skip leaves it alone";
    EXPECT_TRUE(QFileInfo::exists(desktop.path() + "/x.txt")) << "a copy leaves the source";
    EXPECT_TRUE(GridNames().contains("y.txt"));

    SelectFolder(Wc() + "/sub");
    // Cancel on the first question moves x.txt, so the desktop copy goes.
    Answer({MessageDialog::Button::Cancel});
    Drop({QUrl::fromLocalFile(desktop.path() + "/x.txt")});
    EXPECT_EQ(Read(Wc() + "/sub/x.txt"), "from desktop x.txt");
    EXPECT_FALSE(QFileInfo::exists(desktop.path() + "/x.txt")) << "a move removes the source";
}

TEST_F(LocalOperations, ADropNeverLosesAnItem)
{
    OpenAt(Wc());
    // Onto itself: a.txt dropped into its own folder, Replace answered, with Copy and with Move.
    for (const auto how : {MessageDialog::Button::Action, MessageDialog::Button::Cancel}) {
        Answer({how, MessageDialog::Button::Action});
        // a.txt and sub are dropped onto the folder that already holds them; both must keep their
        // content.
        Drop({QUrl::fromLocalFile(Wc() + "/a.txt"), QUrl::fromLocalFile(Wc() + "/sub")});
        EXPECT_EQ(Read(Wc() + "/a.txt"), "one\n");
        EXPECT_EQ(Read(Wc() + "/sub/b.txt"), "b\n");
    }
    // A folder into its own sub-folder.
    SelectFolder(Wc() + "/sub");
    Answer({MessageDialog::Button::Cancel});
    // The working copy dropped into its own sub-folder copies nothing into it.
    Drop({QUrl::fromLocalFile(Wc())});
    EXPECT_EQ(Read(Wc() + "/sub/b.txt"), "b\n");
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/sub/" + QFileInfo(Wc()).fileName()));

    // Replace whose copy fails: the target stays whole and the failure is told.
    QTemporaryDir desktop;
    WriteFileAt(desktop.path() + "/sub/new.txt", "new");
    // The unreadable entry makes the copy of desktop/sub fail partway through.
    PlaceUnreadableEntry(desktop.path() + "/sub/socket");
    SelectFolder(Wc());
    messages.clear();
    // Copy, then Replace for sub: the failed replace must leave the old sub whole, without
    // new.txt, and report one message.
    Answer({MessageDialog::Button::Action, MessageDialog::Button::Action});
    Drop({QUrl::fromLocalFile(desktop.path() + "/sub")});
    EXPECT_EQ(Read(Wc() + "/sub/b.txt"), "b\n");
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/sub/new.txt"));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(LocalOperations, ADropIntoTheFolderThatHoldsTheItemIsPassedOver)
{
    // sub/sub dropped on the working copy: replacing the folder sub would take the dragged item with
    // it. Passed over like the other self-drops, with Copy and with Move, for a folder and a link.
    QTemporaryDir outside;
    // The dragged item is inside sub, the folder that a Replace at the working-copy root would
    // remove.
    const QString dragged = Wc() + "/sub/sub";
    // One maker builds a real folder, the other a link to a folder outside; each runs before every
    // drop.
    const std::function<void()> makers[] = {
        [&] { WriteFileAt(dragged + "/f.txt", "f"); },
        [&] { ASSERT_TRUE(QFile::link(outside.path(), dragged)); },
    };
    OpenAt(Wc());
    for (const auto& make : makers) {
        for (const auto how : {MessageDialog::Button::Action, MessageDialog::Button::Cancel}) {
            make();
            questions.clear();
            Answer({how, MessageDialog::Button::Action});
            Drop({QUrl::fromLocalFile(dragged)});
            // Only the Copy or Move question is asked; the self-drop is passed over before any
            // Replace question.
            EXPECT_EQ(questions.size(), 1) << "no Replace question";
            EXPECT_EQ(Read(Wc() + "/sub/b.txt"), "b\n");
            const QFileInfo item(dragged);
            EXPECT_TRUE(item.exists() || item.isSymLink()) << "the dragged item stays where it was";
            // A link is removed as a file so that removeRecursively never empties the outside
            // folder it points to.
            if (item.isSymLink())
                QFile::remove(dragged);
            else
                QDir(dragged).removeRecursively();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// No folder is selected in the tree, so the drop has no target and no question is asked.
TEST_F(LocalOperations, ADropWithoutATreeSelectionAsksNothing)
{
    Register(Wc());
    OpenWindow();
    Drop({QUrl::fromLocalFile(Wc() + "/a.txt")});
    EXPECT_TRUE(questions.isEmpty());
}

} // namespace
