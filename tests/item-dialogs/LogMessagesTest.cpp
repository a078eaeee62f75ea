// The revision log window on the history repository and on a run that is still going.
#include "HistoryFixture.h"
#include "ItemDialogSupport.h"
#include "app/App.h"
#include "dialogs/frmLogMessages.h"
#include "engine/LocalRoot.h"
#include "engine/ShellQuoting.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

using ItemDialogTest::Control;

namespace {

// Fixture for each log-window test. It builds the history repository and keeps a shell and a local
// root on its working copy. While the fixture lives, every message box is captured into `messages`
// instead of being shown.
class LogMessages : public ::testing::Test {
protected:
    LogMessages()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
    }
    // Removing the presenter is needed because the lambda captures `this`; a later message box
    // would otherwise append to a destroyed list.
    ~LogMessages() override { SetMsgBoxPresenter({}); }
    // Stops the test at once when the fixture failed to build, and prints the build output.
    void SetUp() override { ASSERT_TRUE(history.Built) << history.Output.toStdString(); }

    // Collects one column's text from each top-level row, in list order, for example {"7", "6", …}
    // for column 0.
    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.append(list->topLevelItem(i)->text(column));
        return texts;
    }
    // Gives one string for each changed path, joining the change word and the path text with " |
    // ", for example "Deleted | /trunk/b.txt".
    static QStringList Changes(const frmLogMessages& window)
    {
        const auto* list = Control<QTreeWidget>(window, "lstModifications");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1));
        return rows;
    }
    // Only sets the current row. The tests depend on the window filling tbMessage and
    // lstModifications from that change.
    static void Select(const frmLogMessages& window, int row)
    {
        auto* list = Control<QTreeWidget>(window, "lstLogs");
        list->setCurrentItem(list->topLevelItem(row));
    }
    static QString Message(const frmLogMessages& window)
    {
        return Control<QPlainTextEdit>(window, "tbMessage")->toPlainText();
    }
    // The window's line for the history of `target` up to `revision` (-1: HEAD).
    SubVersionShell::LineInto Log(const QString& target, int revision = -1)
    {
        // Captures `this`, so the fixture must outlive the window that calls the line. It does,
        // since each window is local to a test body.
        return [this, target, revision](const FolderItem& destination) {
            return shell.LogAsync(target, revision, true, root, destination);
        };
    }

    // Declaration order matters: `root` is built from `history.Wc()`, so `history` must be
    // initialised first.
    HistoryFixture history;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot root{FolderItem(history.Wc()), QString(), QString()};
    QStringList messages;
};

} // namespace

// Rows run newest first, so row i holds revision 7 - i. r6 has neither author nor date.
TEST_F(LogMessages, ListsEveryRevisionOfTheRepositoryAndShowsTheSelectedOne)
{
    frmLogMessages window(Log(history.Url()), shell);
    EXPECT_EQ(window.windowTitle(), "Log");
    ASSERT_TRUE(Waiting::Until([&] { return shell.Done(); }));
    auto* logs = Control<QTreeWidget>(window, "lstLogs");
    EXPECT_EQ(Column(logs, 0), QStringList({"7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(Column(logs, 1), QStringList({"bob", "(no author)", "bob", "alice", "alice", "bob", "bob"}));
    EXPECT_EQ(logs->topLevelItem(1)->text(2), "(no date)");
    // The local date and time that svn's plain log prints in its header.
    const QString header = history.Svn({"log", "-r", "7", history.Url()}).split('\n').value(1).section(" | ", 2, 2);
    EXPECT_EQ(logs->topLevelItem(0)->text(2), header.section(' ', 0, 0) + "  -  " + header.section(' ', 1, 1));

    // Row 4 is r3, the move. The copied path keeps its copy source in the same change text.
    Select(window, 4);
    EXPECT_EQ(Message(window), "Move the spaced file\n");
    EXPECT_EQ(Changes(window),
              QStringList({"Added | /trunk/moved.txt (from /trunk/sp ace.txt:2)", "Deleted | /trunk/sp ace.txt"}));
    // The message of r2 holds a line of 72 hyphens and a line that looks like a header.
    Select(window, 5);
    // The message is taken whole, even where its lines look like the plain log's separator and
    // header.
    EXPECT_EQ(Message(window), "Modify a\n" + QString(72, '-') + "\nr99 | fake | header\n");
    EXPECT_EQ(Changes(window), QStringList({"Modified | /trunk/a.txt"}));
    Select(window, 2);
    // Row 2 is r5. Its blank line between paragraphs is kept.
    EXPECT_EQ(Message(window), "Remove b\n\nsecond paragraph\n");

    // Clearing the selection keeps what is shown.
    logs->clearSelection();
    EXPECT_EQ(Message(window), "Remove b\n\nsecond paragraph\n");
    EXPECT_EQ(Changes(window), QStringList({"Deleted | /trunk/b.txt"}));

    // Shows r3 again before the screenshot, so the change list has two rows for the caption check.
    Select(window, 4);
    window.show();
    ItemDialogTest::SaveScreenshot(window, "log-messages.png");
    ItemDialogTest::ExpectCaptionsFit(window);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Built from a working-copy path and root rather than from a line.
TEST_F(LogMessages, TheLogOfAWorkingCopyItemUsesItsPath)
{
    // Only r3 and r1 are listed for moved.txt: r3 is the move, and r1 comes through the copy
    // source.
    frmLogMessages window(history.Wc() + "/moved.txt", root, shell);
    ASSERT_TRUE(Waiting::Until([&] { return shell.Done(); }));
    // The moved file's history goes on through its copy source.
    EXPECT_EQ(Column(Control<QTreeWidget>(window, "lstLogs"), 0), QStringList({"3", "1"}));
}

TEST_F(LogMessages, AtARevisionAPathDeletedSinceStillHasItsHistory)
{
    // trunk/b.txt was deleted in r5; the browser asks for its log as it was at r4.
    frmLogMessages window(Log(history.Url() + "/trunk/b.txt", 4), shell);
    ASSERT_TRUE(Waiting::Until([&] { return shell.Done(); }));
    EXPECT_EQ(Column(Control<QTreeWidget>(window, "lstLogs"), 0), QStringList({"1"}));
}

TEST_F(LogMessages, AFailedLogShowsSvnsMessage)
{
    // A path that does not exist: nothing is listed, no message is shown, and svn's error arrives
    // as one message box.
    frmLogMessages window(Log(history.Url() + "/nothing-here"), shell);
    ASSERT_TRUE(Waiting::Until([&] { return shell.Done(); }));
    EXPECT_EQ(Control<QTreeWidget>(window, "lstLogs")->topLevelItemCount(), 0);
    EXPECT_EQ(Message(window), "");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn: E160013: ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("/nothing-here")) << messages[0].toStdString();
}

// svn writes the entries into the file and its messages onto the terminal: the entries read before a
// failure stay listed beside svn's message.
TEST_F(LogMessages, AFailureAfterSomeEntriesListsThemBesideSvnsMessage)
{
    // The command stands in for svn. It writes r9 complete and r8 opened but never closed into the
    // destination file, prints an error on stderr and exits with 1. Only the complete entry is
    // listed.
    frmLogMessages window(
        [](const FolderItem& destination) {
            return "printf '%s\\n' '<?xml version=\"1.0\" encoding=\"UTF-8\"?>' '<log>' '<logentry revision=\"9\">' "
                   "'<msg>first</msg>' '</logentry>' '<logentry revision=\"8\">' > " +
                Utilities::ShellQuote(destination.ShellPath()) +
                "; echo 'svn: E170013: Unable to connect to a repository' >&2; exit 1";
        },
        shell);
    ASSERT_TRUE(Waiting::Until([&] { return shell.Done(); }));
    EXPECT_EQ(Column(Control<QTreeWidget>(window, "lstLogs"), 0), QStringList({"9"}));
    EXPECT_EQ(messages, QStringList({"svn: E170013: Unable to connect to a repository"}));
}

// `sleep 30` keeps the run alive after the file is written, so OK is pressed while the run is
// still going.
TEST_F(LogMessages, OkWhileTheRunGoesOnStopsListeningAndEndsTheRun)
{
    // The entry is read from the file while the run goes on.
    frmLogMessages window(
        [](const FolderItem& destination) {
            return "printf '%s\\n' '<log>' '<logentry revision=\"9\">' '<author>ann</author>' '<msg>first</msg>' "
                   "'</logentry>' > " +
                Utilities::ShellQuote(destination.ShellPath()) + "; sleep 30";
        },
        shell);
    window.show();
    auto* logs = Control<QTreeWidget>(window, "lstLogs");
    ASSERT_TRUE(Waiting::Until([&] { return logs->topLevelItemCount() == 1; }));
    // The run's process id is kept so that the test can check afterwards that no process of its
    // session remains.
    const int leader = shell.ProcessId();
    ASSERT_GT(leader, 0);
    Select(window, 0);
    EXPECT_EQ(Message(window), "first\n");

    // Return presses OK. The window closes, and the wait below needs every process of the run's
    // session to be gone.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Waiting::Until([&] { return DialogTest::SessionProcesses(leader).isEmpty(); }));
}

// However many entries a piece of the output completes, the list takes them in one insertion, in
// the order of the output.
TEST_F(LogMessages, TheEntriesOfAPieceAreListedInOneInsertion)
{
    // The run writes nothing. The data is fed straight in through InvokeAsyncData, piece by piece.
    frmLogMessages window([](const FolderItem&) { return QString("sleep 30"); }, shell);
    auto* logs = Control<QTreeWidget>(window, "lstLogs");
    QList<int> insertions; // the rows of each insertion
    // Counts the rows added by each rowsInserted signal, so three rows in one signal are recorded
    // as 3.
    QObject::connect(logs->model(), &QAbstractItemModel::rowsInserted,
                     [&insertions](const QModelIndex&, int first, int last) { insertions << last - first + 1; });
    const auto entry = [](int revision) {
        // The entries use carriage returns and break the logentry tag inside its attributes. The
        // reading therefore cannot depend on "\n" line ends.
        return QString("<logentry\r   revision=\"%1\">\r<author>ann</author>\r<msg>change %1</msg>\r</logentry>\r")
            .arg(revision);
    };
    // The first 30 characters of r6 leave that entry incomplete. The first piece completes r9, r8
    // and r7, giving one insertion of 3; the rest of r6 plus r5 then gives one insertion of 2.
    const QString cut = entry(6).left(30);
    window.InvokeAsyncData("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r" + entry(9) + entry(8) + entry(7) +
                           cut);
    EXPECT_EQ(insertions, QList<int>{3});
    window.InvokeAsyncData(entry(6).mid(cut.size()) + entry(5) + "</log>\r");
    EXPECT_EQ(insertions, (QList<int>{3, 2}));
    EXPECT_EQ(Column(logs, 0), QStringList({"9", "8", "7", "6", "5"}));
}

// The window keeps nothing of the history once it has closed.
TEST_F(LogMessages, ClosingReleasesTheRows)
{
    // After Escape closes the window, the list, the change rows and the message are all empty,
    // although the window object still exists.
    frmLogMessages window(Log(history.Url()), shell);
    ASSERT_TRUE(Waiting::Until([&] { return shell.Done(); }));
    auto* logs = Control<QTreeWidget>(window, "lstLogs");
    ASSERT_EQ(logs->topLevelItemCount(), 7);
    Select(window, 4);
    ASSERT_EQ(Changes(window).size(), 2);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(logs->topLevelItemCount(), 0);
    EXPECT_EQ(Changes(window), QStringList());
    EXPECT_TRUE(Message(window).isEmpty());
}

// Each changed-path line gives a word from its letter (A, M and D are known, any other letter
// gives "Unknown (x)") and the text after it. The two-character line "ab" gives "Unknown ()" and
// an empty text.
TEST(LogExtraInfo, ChangeWordsAndTextsFromTheChangedPathLines)
{
    auto entry = std::make_shared<LogEntry>();
    entry->ChangedPaths = {"   A /trunk/new.txt (from /trunk/old.txt:3)", "   M /m", "   D /d", "   R /r", "ab"};
    const LogExtraInfo info(entry);
    ASSERT_EQ(info.ChangeLogCount(), 5);
    const std::pair<QString, QString> expected[] = {
        {"Added", "/trunk/new.txt (from /trunk/old.txt:3)"},
        {"Modified", "/m"},
        {"Deleted", "/d"},
        {"Unknown (R)", "/r"},
        {"Unknown ()", ""},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(info.GetChangeType(i), expected[i].first) << i;
        EXPECT_EQ(info.GetChangeText(i), expected[i].second) << i;
    }
}
