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
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

using ItemDialogTest::Control;

namespace {

// Fixture for the File Information window. It works like the log fixture and is built on the same
// history repository, shell and captured message boxes.
class Properties : public ::testing::Test {
protected:
    Properties()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
    }
    ~Properties() override { SetMsgBoxPresenter({}); }
    void SetUp() override { ASSERT_TRUE(history.Built) << history.Output.toStdString(); }

    // Turns a path relative to the working copy into a full path, for example "sub" becomes
    // "<wc>/sub".
    QString Wc(const QString& relative) const { return history.Wc() + "/" + relative; }
    // The property as svn stores it now; "<none>" when the item does not have it.
    QString Stored(const QString& name, const QString& relative) const
    {
        int status = 0;
        const QString value = history.Svn({"propget", "--strict", name, Wc(relative)}, &status);
        return status == 0 && !value.contains("W200017") ? value : QStringLiteral("<none>");
    }
    // Gives one "name=value" string for each listed property. Values keep their line breaks, as in
    // "reviewed-by=carol\ndave".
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
    // The date of the revision as the window shows it: svn's date (in UTC) in local time.
    QString ShownDate(int revision) const
    {
        // Reads the svn:date revision property from the repository. That value is in UTC and is
        // parsed as ISO with milliseconds.
        const QString date =
            history.Svn({"propget", "--revprop", "-r", QString::number(revision), "svn:date", history.Url()});
        const QDateTime local = QDateTime::fromString(date.trimmed(), Qt::ISODateWithMs).toLocalTime();
        // The default QLocale's short date and short time are joined with " - ". The window is
        // expected to format the date the same way.
        const QLocale locale;
        return locale.toString(local.date(), QLocale::ShortFormat) + " - " +
            locale.toString(local.time(), QLocale::ShortFormat);
    }
    static QPlainTextEdit* Mask(const frmProperties& window) { return Control<QPlainTextEdit>(window, "tbIgnoreMask"); }
    static QCheckBox* NeedsLock(const frmProperties& window)
    {
        return Control<QCheckBox>(window, "chkNeedsExclusiveLocking");
    }

    // `root` uses `history.Wc()`, so `history` must stay declared first.
    HistoryFixture history;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot root{FolderItem(history.Wc()), QString(), QString()};
    QStringList messages;
};

} // namespace

// a.txt was last changed in r7 by bob. It carries two properties, and svn:needs-lock makes the
// checkbox visible and checked.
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

    // The checkbox writes at once, with the window still open: one click removes svn:needs-lock in
    // svn and in the list, and the next click restores "*".
    NeedsLock(window)->click();
    EXPECT_EQ(Stored("svn:needs-lock", "a.txt"), "<none>");
    EXPECT_EQ(Rows(window), QStringList({"reviewed-by=carol\ndave"}));
    EXPECT_FALSE(NeedsLock(window)->isChecked());
    NeedsLock(window)->click();
    EXPECT_EQ(Stored("svn:needs-lock", "a.txt"), "*");
    EXPECT_EQ(Rows(window), QStringList({"reviewed-by=carol\ndave", "svn:needs-lock=*"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The Close button is the accepting path: ModalResult becomes true.
    Control<QPushButton>(window, "btnClose")->click();
    EXPECT_TRUE(window.ModalResult);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Properties, AFolderEditsItsIgnoreMaskWhenClosed)
{
    // svn ends a stored mask with a line end.
    const QString shown = "*.o\n*.tmp\n";
    // `typed` replaces the whole mask text, and `stored` is what svn holds after Close.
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
        // Each case resets the mask without a final line end. svn stores and shows it with one,
        // which is the `shown` text.
        history.Svn({"propset", "svn:ignore", "*.o\n*.tmp", Wc("sub")});
        frmProperties window(Wc("sub"), shell, root);
        EXPECT_TRUE(NeedsLock(window)->isHidden());
        EXPECT_EQ(Mask(window)->toPlainText(), shown);
        // svn:ignore is edited in the mask field and does not appear in the property list.
        EXPECT_EQ(Rows(window), QStringList());
        Mask(window)->setPlainText(c.typed);
        // Close writes the mask. A change of letter case alone still counts as a change, and an
        // empty mask keeps the property as one line end.
        Control<QPushButton>(window, "btnClose")->click();
        EXPECT_TRUE(window.ModalResult);
        EXPECT_EQ(Stored("svn:ignore", "sub"), c.stored);
    }
}

// A value goes to svn in a file, so one longer than a command-line argument may be (128 KiB) is
// saved whole. A mask that svn does not set is shown, and the window stays open with the text.
TEST_F(Properties, AMaskOfAnyLengthIsSavedOrItsFailureShown)
{
    // Each line is 29 characters long: "generated-pattern-", a six-digit line number, "-*.o" and a
    // line end. The loop stops at 6356 lines, which is 184324 characters, just over 180 KiB.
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
        // The texts are compared with == so that a failure does not print both masks of nearly 180
        // KiB.
        EXPECT_TRUE(Stored("svn:ignore", "sub") == mask) << "the mask was not saved byte for byte";
    }

    frmProperties window(Wc("sub"), shell, root);
    window.show();
    // The folder is deleted after the window has opened, so saving fails with svn's E155023.
    history.Svn({"delete", "--keep-local", Wc("sub")}); // svn sets no property on a deleted folder
    Mask(window)->setPlainText("*.refused\n");
    Control<QPushButton>(window, "btnClose")->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("E155023")) << messages.first().toStdString();
    // After the failure the window stays open and keeps the typed text, so nothing the user typed
    // is lost.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Mask(window)->toPlainText(), "*.refused\n");
}

// Values that begin like svn's messages are values: svn's exit status tells a failed read.
TEST_F(Properties, AValueThatBeginsLikeAnSvnMessageIsListed)
{
    // Both values begin like svn error lines. The list and the mask still show them as values, and
    // no message box appears.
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
        // A folder with no mask that is closed unchanged leaves svn:ignore unset.
        frmProperties window(history.Wc(), shell, root);
        EXPECT_EQ(Mask(window)->toPlainText(), "");
        Control<QPushButton>(window, "btnClose")->click();
        EXPECT_EQ(Stored("svn:ignore", "."), "<none>");
    }
    frmProperties window(history.Wc(), shell, root);
    QTest::keyClicks(Mask(window), "build");
    QTest::keyClick(Mask(window), Qt::Key_Return); // a line break in the mask, no button
    // The typed "build", line break and "*.log" are stored with a final line end added:
    // "build\n*.log\n".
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
    // The script reads the row count of the log window and presses its OK button. Its second
    // function checks for two listed rows.
    script.WhenShown<frmLogMessages>(
        [&](frmLogMessages& log) {
            rows = log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount();
            log.findChild<QPushButton*>("btnOk")->click();
        },
        [](frmLogMessages& log) { return log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount() == 2; });
    window.show();
    // Escape opens the log window instead of closing this one. Once the log closes, the window is
    // still visible.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(rows, 2); // r7 (its mask) and r1 (its creation)
    EXPECT_TRUE(window.isVisible());

    // Closing through the close box gives a false ModalResult, and the typed "changed" is not
    // written.
    window.close();
    EXPECT_FALSE(window.ModalResult);
    EXPECT_EQ(Stored("svn:ignore", "sub"), "*.o\n*.tmp\n");
}

TEST_F(Properties, AnAddedItemOpensWithoutRevisionsAndDate)
{
    // An empty file scheduled for addition has a URL but no revision, no date and no properties.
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
    // The repository root is not a working copy. svn's E155007 shows as one message, and every
    // field keeps its empty or zero value.
    frmProperties window(history.Root(), shell, root); // not a working copy
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("E155007")) << messages.first().toStdString();
    EXPECT_EQ(Rows(window), QStringList());
    // svn describes nothing: the information is empty.
    EXPECT_EQ(Control<QLineEdit>(window, "tbUrl")->text(), "");
    EXPECT_EQ(Text(window, "lblCurrentRevision"), "0");
    EXPECT_EQ(Text(window, "lblLastChangedRevision"), "0");
    EXPECT_EQ(Text(window, "lblAuthor"), "");
    EXPECT_EQ(Text(window, "lblDate"), "");
}

TEST_F(Properties, AFileAtAnOlderRevisionShowsThatRevision)
{
    // Only a.txt is moved back to r2. The window shows that revision, its author and its date, not
    // HEAD.
    history.Svn({"update", "-r", "2", Wc("a.txt")});
    frmProperties window(Wc("a.txt"), shell, root);
    EXPECT_EQ(Control<QLineEdit>(window, "tbUrl")->text(), history.Url() + "/trunk/a.txt");
    EXPECT_EQ(Text(window, "lblCurrentRevision"), "2");
    EXPECT_EQ(Text(window, "lblLastChangedRevision"), "2");
    EXPECT_EQ(Text(window, "lblAuthor"), "bob");
    EXPECT_EQ(Text(window, "lblDate"), ShownDate(2));
}

// svn prints an author, a lock's owner and comment and a changelist's name as they are, line
// breaks included: their lines may pose as the information's fields, and they are data.
TEST_F(Properties, ValuesThatPoseAsFieldsAreData)
{
    // These lines imitate the fields of svn's information output. Any field that is read from them
    // shows up as a wrong URL, revision, author or date below.
    const QString fields = "\nURL: file:///spoofed\nRevision: 99\nLast Changed Author: x\nLast Changed Rev: 99\n"
                           "Last Changed Date: 2001-02-03 04:05:06 +0000 (Sat, 03 Feb 2001)\nNode Kind: ";
    // r7 changed a.txt and sub/ last; the kind posed is the other item's.
    for (const QString& kind : {QString("directory"), QString("file")}) {
        SCOPED_TRACE(kind.toStdString());
        const QString posing = fields + kind;
        history.Svn({"propset", "--revprop", "--force", "-r", "7", "svn:author", "bob" + posing, history.Url()});
        // A fresh check-out, so that the working copy knows the author.
        const QString wc = history.Root() + "/wc-" + kind;
        history.Svn({"checkout", history.Url() + "/trunk", wc});
        history.Svn({"lock", "--force", "--username", "o" + posing, "-m", "c" + posing, wc + "/a.txt"});
        history.Svn({"changelist", "cl" + posing, wc + "/a.txt"});
        LocalRoot fresh{FolderItem(wc), QString(), QString()};

        frmProperties file(wc + "/a.txt", shell, fresh);
        EXPECT_EQ(Control<QLineEdit>(file, "tbUrl")->text(), history.Url() + "/trunk/a.txt");
        EXPECT_EQ(Text(file, "lblCurrentRevision"), "7");
        EXPECT_EQ(Text(file, "lblLastChangedRevision"), "7");
        // The author is shown whole, including the posed lines.
        EXPECT_EQ(Text(file, "lblAuthor"), "bob" + posing);
        EXPECT_EQ(Text(file, "lblDate"), ShownDate(7));
        EXPECT_FALSE(NeedsLock(file)->isHidden());

        frmProperties folder(wc + "/sub", shell, fresh);
        EXPECT_EQ(Control<QLineEdit>(folder, "tbUrl")->text(), history.Url() + "/trunk/sub");
        EXPECT_EQ(Text(folder, "lblCurrentRevision"), "7");
        EXPECT_EQ(Text(folder, "lblAuthor"), "bob" + posing);
        EXPECT_TRUE(NeedsLock(folder)->isHidden());
        // The folder's mask group stays enabled, so the posed "file" kind did not change how the
        // folder is handled.
        EXPECT_TRUE(Control<QGroupBox>(folder, "GroupBox3")->isEnabled());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    }
}
