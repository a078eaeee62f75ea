// The File Information window on files and folders of the history repository's working copy.
#include "HistoryFixture.h"
#include "ItemDialogSupport.h"
#include "app/App.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmProperties.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QStringPrinter.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

using ItemDialogTest::Control;

namespace {

class Properties : public ::testing::Test {
protected:
    Properties()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
    }
    ~Properties() override { SetMsgBoxPresenter({}); }
    void SetUp() override { ASSERT_TRUE(history.Built) << history.Output.toStdString(); }

    QString Wc(const QString& relative) const { return history.Wc() + "/" + relative; }
    // The property as svn stores it now; "<none>" when the item does not have it.
    QString Stored(const QString& name, const QString& relative) const
    {
        int status = 0;
        const QString value = history.Svn({"propget", "--strict", name, Wc(relative)}, &status);
        return status == 0 && !value.contains("W200017") ? value : QStringLiteral("<none>");
    }
    static QStringList Rows(const frmProperties& window)
    {
        const auto* list = Control<QTreeWidget>(window, "lstProperties");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + "=" + list->topLevelItem(i)->text(1));
        return rows;
    }
    static QString Text(const frmProperties& window, const char* label)
    {
        return Control<QLabel>(window, label)->text();
    }
    static QPlainTextEdit* Mask(const frmProperties& window) { return Control<QPlainTextEdit>(window, "tbIgnoreMask"); }
    static QCheckBox* NeedsLock(const frmProperties& window)
    {
        return Control<QCheckBox>(window, "chkNeedsExclusiveLocking");
    }

    HistoryFixture history;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot root{FolderItem(history.Wc()), QString(), QString()};
    QStringList messages;
};

} // namespace

TEST_F(Properties, AFileShowsItsInformationAndSwitchesNeedsLockAtOnce)
{
    frmProperties window(Wc("a.txt"), shell, root);
    EXPECT_EQ(window.windowTitle(), "File Information");
    EXPECT_EQ(Control<QLineEdit>(window, "tbUrl")->text(), history.Url() + "/trunk/a.txt");
    EXPECT_EQ(Text(window, "lblCurrentRevision"), "7");
    EXPECT_EQ(Text(window, "lblLastChangedRevision"), "7");
    EXPECT_EQ(Text(window, "lblAuthor"), "bob");
    EXPECT_TRUE(Text(window, "lblDate").contains(" - ")) << Text(window, "lblDate").toStdString();
    EXPECT_EQ(Rows(window), QStringList({"reviewed-by=carol\ndave", "svn:needs-lock=*"}));
    EXPECT_FALSE(NeedsLock(window)->isHidden());
    EXPECT_TRUE(NeedsLock(window)->isChecked());
    // svn keeps no ignore mask on a file.
    EXPECT_FALSE(Control<QGroupBox>(window, "GroupBox3")->isEnabled());

    window.show();
    ItemDialogTest::SaveScreenshot(window, "file-information-file.png");
    ItemDialogTest::ExpectCaptionsFit(window);

    NeedsLock(window)->click();
    EXPECT_EQ(Stored("svn:needs-lock", "a.txt"), "<none>");
    EXPECT_EQ(Rows(window), QStringList({"reviewed-by=carol\ndave"}));
    EXPECT_FALSE(NeedsLock(window)->isChecked());
    NeedsLock(window)->click();
    EXPECT_EQ(Stored("svn:needs-lock", "a.txt"), "*");
    EXPECT_EQ(Rows(window), QStringList({"reviewed-by=carol\ndave", "svn:needs-lock=*"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    Control<QPushButton>(window, "btnClose")->click();
    EXPECT_TRUE(window.ModalResult);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Properties, AFolderEditsItsIgnoreMaskWhenClosed)
{
    // svn ends a stored mask with a line end.
    const QString shown = "*.o\n*.tmp\n";
    struct Case {
        const char* name;
        QString typed; // the whole mask after the edit
        QString stored;
    };
    const Case cases[] = {
        {"unchanged", shown, shown},
        {"letter case only", shown.toUpper(), shown.toUpper()},
        {"a pattern more", shown + "*.bak", shown + "*.bak\n"},
        {"emptied (svn keeps the property, with one line end)", "", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.Svn({"propset", "svn:ignore", "*.o\n*.tmp", Wc("sub")});
        frmProperties window(Wc("sub"), shell, root);
        EXPECT_TRUE(NeedsLock(window)->isHidden());
        EXPECT_EQ(Mask(window)->toPlainText(), shown);
        EXPECT_EQ(Rows(window), QStringList());
        Mask(window)->setPlainText(c.typed);
        Control<QPushButton>(window, "btnClose")->click();
        EXPECT_TRUE(window.ModalResult);
        EXPECT_EQ(Stored("svn:ignore", "sub"), c.stored);
    }
}

// A value goes to svn in a file, so one longer than a command-line argument may be (128 KiB) is
// saved whole. A mask that svn does not set is shown, and the window stays open with the text.
TEST_F(Properties, AMaskOfAnyLengthIsSavedOrItsFailureShown)
{
    QString mask;
    for (int line = 0; mask.size() < 180 * 1024; ++line)
        mask += QStringLiteral("generated-pattern-%1-*.o\n").arg(line, 6, 10, QLatin1Char('0'));
    {
        frmProperties window(Wc("sub"), shell, root);
        window.show();
        Mask(window)->setPlainText(mask);
        Control<QPushButton>(window, "btnClose")->click();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').left(500).toStdString();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(Stored("svn:ignore", "sub") == mask) << "the mask was not saved byte for byte";
    }

    frmProperties window(Wc("sub"), shell, root);
    window.show();
    history.Svn({"delete", "--keep-local", Wc("sub")}); // svn sets no property on a deleted folder
    Mask(window)->setPlainText("*.refused\n");
    Control<QPushButton>(window, "btnClose")->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("E155023")) << messages.first().toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Mask(window)->toPlainText(), "*.refused\n");
}

// Values that begin like svn's messages are values: svn's exit status tells a failed read.
TEST_F(Properties, AValueThatBeginsLikeAnSvnMessageIsListed)
{
    history.Svn({"propset", "note", "svn: E1: first\nsvn: E2: second", Wc("a.txt")});
    history.Svn({"propset", "svn:ignore", "svn:notes\n", Wc("sub")});
    frmProperties file(Wc("a.txt"), shell, root);
    EXPECT_TRUE(Rows(file).contains("note=svn: E1: first\nsvn: E2: second")) << Rows(file).join('|').toStdString();
    frmProperties folder(Wc("sub"), shell, root);
    EXPECT_EQ(Mask(folder)->toPlainText(), "svn:notes\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(Properties, AFolderWithoutMaskWritesOneOnlyWhenTyped)
{
    {
        frmProperties window(history.Wc(), shell, root);
        EXPECT_EQ(Mask(window)->toPlainText(), "");
        Control<QPushButton>(window, "btnClose")->click();
        EXPECT_EQ(Stored("svn:ignore", "."), "<none>");
    }
    frmProperties window(history.Wc(), shell, root);
    QTest::keyClicks(Mask(window), "build");
    QTest::keyClick(Mask(window), Qt::Key_Return); // a line break in the mask, no button
    QTest::keyClicks(Mask(window), "*.log");
    Control<QPushButton>(window, "btnClose")->click();
    EXPECT_EQ(Stored("svn:ignore", "."), "build\n*.log\n");
}

TEST_F(Properties, EscapePressesShowLogAndTheCloseBoxWritesNothing)
{
    frmProperties window(Wc("sub"), shell, root);
    window.show();
    ItemDialogTest::SaveScreenshot(window, "file-information-folder.png");
    ItemDialogTest::ExpectCaptionsFit(window);
    Mask(window)->setPlainText("changed");
    int rows = -1;
    ModalScript script;
    script.WhenShown<frmLogMessages>(
        [&](frmLogMessages& log) {
            rows = log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount();
            log.findChild<QPushButton*>("btnOk")->click();
        },
        [](frmLogMessages& log) { return log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount() == 2; });
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(rows, 2); // r7 (its mask) and r1 (its creation)
    EXPECT_TRUE(window.isVisible());

    window.close();
    EXPECT_FALSE(window.ModalResult);
    EXPECT_EQ(Stored("svn:ignore", "sub"), "*.o\n*.tmp\n");
}

TEST_F(Properties, AnAddedItemOpensWithoutRevisionsAndDate)
{
    QFile added(Wc("new.txt"));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.close();
    history.Svn({"add", Wc("new.txt")});
    frmProperties window(Wc("new.txt"), shell, root);
    EXPECT_EQ(Control<QLineEdit>(window, "tbUrl")->text(), history.Url() + "/trunk/new.txt");
    EXPECT_EQ(Text(window, "lblCurrentRevision"), "0");
    EXPECT_EQ(Text(window, "lblDate"), "");
    EXPECT_EQ(Rows(window), QStringList());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Properties, AFailedPropertyListIsShown)
{
    frmProperties window(history.Root(), shell, root); // not a working copy
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("E155007")) << messages.first().toStdString();
    EXPECT_EQ(Rows(window), QStringList());
}
