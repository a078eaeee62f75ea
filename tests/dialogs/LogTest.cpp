// The debug-log window.
#include "DialogTestSupport.h"
#include "app/App.h"
#include "dialogs/LogTextView.h"
#include "dialogs/frmLog.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/containers/StringArray.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The view is found by its object name, so these tests rely on the window naming it "tbLog".
LogTextView* Text(frmLog& window) { return window.findChild<LogTextView*>("tbLog"); }
QString Shown(frmLog& window) { return Text(window)->Content().Text(); }

}

// Each CR becomes an LF and three LFs follow each entry, so the single entry's own trailing CR
// plus three gives four LFs after "a.txt"; an empty log shows an empty text.
TEST(DebugLog, ShowsEveryEntryOldestFirstWithThreeLineEndsAfterEach)
{
    StringArray empty;
    frmLog none(empty);
    EXPECT_EQ(Shown(none), "");

    StringArray one;
    one.Append("'/usr/bin/svn' status --non-interactive -- '/wc@'\rM       /wc/a.txt\r");
    frmLog single(one);
    EXPECT_EQ(Shown(single), "'/usr/bin/svn' status --non-interactive -- '/wc@'\nM       /wc/a.txt\n\n\n\n");
    // The second segment is the entry's second line, given without its line end.
    EXPECT_EQ(Text(single)->Content().At(1).text.toString(), "M       /wc/a.txt");

    StringArray full;
    QString expected;
    for (int i = 1; i <= 100; ++i) {
        full.Append(QStringLiteral("entry %1").arg(i));
        expected += QStringLiteral("entry %1\n\n\n").arg(i);
    }
    frmLog hundred(full);
    EXPECT_EQ(Shown(hundred), expected);
}

TEST(DebugLog, IsReadOnlyAndClosesWithReturnOrEscape)
{
    StringArray log;
    log.Append("entry");
    // A new window for each key, because the first key closes the window it is pressed in.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmLog window(log);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
        Text(window)->setFocus();
        // Typed letters and a Backspace must leave the text exactly as it was: the entry and its
        // three line ends.
        QTest::keyClicks(Text(window), "typed");
        QTest::keyClick(Text(window), Qt::Key_Backspace);
        EXPECT_EQ(Shown(window), "entry\n\n\n");
        QTest::keyClick(Text(window), key);
        EXPECT_FALSE(window.isVisible()) << key;
    }
}

TEST(DebugLog, OkFollowsTheBottomRightCornerWhileTheTextKeepsItsPlace)
{
    StringArray log;
    frmLog window(log);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    auto* ok = window.findChild<QPushButton*>("PushButton1");
    const QRect text = Text(window)->geometry();
    // The distance from OK's bottom-right corner to the window's must survive the resize, while
    // the text view keeps its exact geometry.
    const QPoint fromCorner = window.rect().bottomRight() - ok->geometry().bottomRight();

    window.resize(window.width() + 150, window.height() + 100);
    // Lets the resize and the layout it triggers run before any geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(window)->geometry(), text);
    EXPECT_EQ(window.rect().bottomRight() - ok->geometry().bottomRight(), fromCorner);
}

TEST(DebugLog, ARunWithCredentialsShowsNoPassword)
{
    SvnFixture svn;
    // The server asks for these credentials; the window is built from the same App().Log that the
    // shell was given, and must show the quoted user name but no part of the password.
    const QString url = svn.StartServer("alice", "s3cret-Pass");
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot root(FolderItem(svn.WorkingCopy()), "alice", "s3cret-Pass");
    shell.List(url, -1, false, false, root);

    frmLog window(App().Log);
    const QString shown = Shown(window);
    EXPECT_TRUE(shown.contains("--username 'alice'")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("s3cret")) << shown.toStdString();
}

namespace {

// What `svn status --xml` answers for a folder of `files` files, every other one modified, as the
// runner logs it: the command line, then the answer with CR line ends.
QString FolderStatusEntry(int files)
{
    // Only even file numbers get an entry, so 10000 files give 5000 entries of eight lines each;
    // numbers are zero-padded to five digits, 42 becoming 00042.
    QString entry =
        QStringLiteral("'/usr/bin/svn' status --xml --non-interactive -N -- '/wc/big@'\r"
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<status>\r<target\r   path=\"/wc/big\">\r");
    for (int file = 0; file < files; file += 2) {
        entry +=
            QStringLiteral("<entry\r   path=\"/wc/big/file %1 of the listing.txt\">\r<wc-status\r   props=\"none\"\r"
                           "   item=\"modified\"\r   revision=\"1\">\r</wc-status>\r</entry>\r")
                .arg(file, 5, 10, QChar(u'0'));
    }
    return entry + QStringLiteral("</target>\r</status>\r");
}

} // namespace

// The window shows the log's own entries: it holds them shared and copies none of their
// characters, which for a log of a hundred listings of a large folder took gigabytes and half a
// minute.
TEST(DebugLog, ShowsTheLogsOwnEntriesWithoutCopyingThem)
{
    // fromUtf8 gives each entry data allocated for it, so a false isDetached below means that
    // another string, the window's, shares that data.
    StringArray log; // entries of their own, as the runner makes them
    log.Append(QString::fromUtf8("'/usr/bin/svn' status --xml -- '/wc@'\r<status>\r</status>\r"));
    log.Append(QString::fromUtf8("'/usr/bin/svn' info -- '/wc@'\r\nPath: /wc\r\n"));
    log.Append(QString::fromUtf8("'/usr/bin/svn' cleanup -- '/wc@'"));
    frmLog window(log);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    for (const QString& entry : log.Items())
        EXPECT_FALSE(entry.isDetached()) << "the window copied " << entry.toStdString();
}

TEST(DebugLog, AFullLogOfLargeListingsOpensWholeAndIsWorkedByKeys)
{
    StringArray log;
    const QString listing = FolderStatusEntry(10000);
    for (int i = 0; i < 100; ++i)
        log.Append(QStringLiteral("'/usr/bin/svn' info -- '/wc/%1@'\r").arg(i) + listing);
    frmLog window(log);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    LogTextView* text = Text(window);
    const LogText& shown = text->Content();
    // Each entry: its line ends and one line more, then two empty lines; the text's last line after
    // all. Every line is short: one segment, one row.
    const qsizetype entryRows = (1 + listing.count(u'\r')) + 1 + 2;
    EXPECT_EQ(shown.SegmentCount(), 100 * entryRows + 1);
    EXPECT_EQ(shown.At(0).text.toString(), "'/usr/bin/svn' info -- '/wc/0@'");

    text->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    // The text ends in "</status>" and four LFs, so the last four segments are empty and
    // "</status>" is the fifth from the end.
    const qsizetype lastLine = shown.SegmentCount() - 5;
    EXPECT_EQ(shown.At(lastLine).text.toString(), "</status>");
    const qsizetype top = shown.SegmentOf(text->FirstVisibleOffset());
    EXPECT_GE(lastLine, top);
    // After Ctrl+End the last page is full: its top row plus a page of rows reaches exactly the
    // final segment.
    EXPECT_EQ(top + text->RowsPerPage(), shown.SegmentCount());

    // From the last line of the 99th entry's listing into the first line of the 100th.
    const qsizetype hundredth = shown.SegmentCount() - 1 - entryRows;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    text->Select(shown.At(hundredth - 4).start, shown.At(hundredth - 4).start);
    for (int row = 0; row < 4; ++row)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "</status>\n\n\n\n'/usr/bin/svn' info -- '/wc/99@'");
    DialogTest::SaveScreenshot(window, QStringLiteral("debug-log-window"));
}

TEST(DebugLog, TabGoesFromTheTextToOkAndBack)
{
    StringArray log;
    log.Append("entry");
    frmLog window(log);
    window.show();
    // Tab only moves focus within the active window, so the test waits for activation and not just
    // exposure.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs));
    Text(window)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "PushButton1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Text(window));
    // Shift+Tab reaches the view as Backtab and must step back from the text to OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "PushButton1");
}

// A long command line reads whole without scrolling sideways: it wraps at the text's width, and
// the text has no sideways scroll bar.
TEST(DebugLog, ALongCommandLineIsReadableWithoutScrollingSideways)
{
    // Appends paths until the command reaches 2500 characters, then cuts it to exactly that
    // length.
    QString command = QStringLiteral("'/usr/bin/svn' commit --non-interactive -m 'Many files' --");
    for (int path = 0; command.size() < 2500; ++path)
        command += QStringLiteral(" '/wc/project/source folder %1/file %1.cpp@'").arg(path);
    command.truncate(2500);
    StringArray log;
    log.Append(command + QStringLiteral("\rSending        /wc/project/source folder 0/file 0.cpp\r"));
    frmLog window(log);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    LogTextView* text = Text(window);
    EXPECT_FALSE(text->horizontalScrollBar()->isVisible());
    const QRect inside = text->viewport()->rect();
    // Every character's box must lie between the viewport's left and right edges; ASSERT stops at
    // the first character outside, naming its offset.
    for (qint64 offset = 0; offset < command.size(); ++offset) {
        const QRect box = text->CharacterRect(offset);
        ASSERT_GE(box.left(), inside.left()) << "character " << offset;
        ASSERT_LE(box.right(), inside.right()) << "character " << offset;
    }
    DialogTest::SaveScreenshot(window, QStringLiteral("debug-log-long-command-line"));
}
