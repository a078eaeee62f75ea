// The debug-log window.
#include "DialogTestSupport.h"
#include "app/App.h"
#include "dialogs/frmLog.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/containers/StringArray.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QPlainTextEdit* Text(frmLog& window) { return window.findChild<QPlainTextEdit*>("tbLog"); }

}

TEST(DebugLog, ShowsEveryEntryOldestFirstWithThreeLineEndsAfterEach)
{
    StringArray empty;
    frmLog none(empty);
    EXPECT_EQ(Text(none)->toPlainText(), "");

    StringArray one;
    one.Append("'/usr/bin/svn' status --non-interactive -- '/wc@'\rM       /wc/a.txt\r");
    frmLog single(one);
    EXPECT_EQ(Text(single)->toPlainText(),
              "'/usr/bin/svn' status --non-interactive -- '/wc@'\nM       /wc/a.txt\n\n\n\n");
    EXPECT_EQ(Text(single)->document()->findBlockByNumber(1).text(), "M       /wc/a.txt");

    StringArray full;
    QString expected;
    for (int i = 1; i <= 100; ++i) {
        full.Append(QStringLiteral("entry %1").arg(i));
        expected += QStringLiteral("entry %1\n\n\n").arg(i);
    }
    frmLog hundred(full);
    EXPECT_EQ(Text(hundred)->toPlainText(), expected);
}

TEST(DebugLog, IsReadOnlyAndClosesWithReturnOrEscape)
{
    StringArray log;
    log.Append("entry");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmLog window(log);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Text(window)->setFocus();
        QTest::keyClicks(Text(window), "typed");
        QTest::keyClick(Text(window), Qt::Key_Backspace);
        EXPECT_EQ(Text(window)->toPlainText(), "entry\n\n\n");
        QTest::keyClick(Text(window), key);
        EXPECT_FALSE(window.isVisible()) << key;
    }
}

TEST(DebugLog, OkFollowsTheBottomRightCornerWhileTheTextKeepsItsPlace)
{
    StringArray log;
    frmLog window(log);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* ok = window.findChild<QPushButton*>("PushButton1");
    const QRect text = Text(window)->geometry();
    const QPoint fromCorner = window.rect().bottomRight() - ok->geometry().bottomRight();

    window.resize(window.width() + 150, window.height() + 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(window)->geometry(), text);
    EXPECT_EQ(window.rect().bottomRight() - ok->geometry().bottomRight(), fromCorner);
}

TEST(DebugLog, ARunWithCredentialsShowsNoPassword)
{
    SvnFixture svn;
    const QString url = svn.StartServer("alice", "s3cret-Pass");
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot root(FolderItem(svn.WorkingCopy()), "alice", "s3cret-Pass");
    shell.List(url, -1, false, false, root);

    frmLog window(App().Log);
    const QString shown = Text(window)->toPlainText();
    EXPECT_TRUE(shown.contains("--username 'alice'")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("s3cret")) << shown.toStdString();
}
