// The main window's failure messages come from the text table: this program runs with a lookup that
// marks every text with its key, set before any text is fetched, and provokes each failure on a real
// working copy.
#include "CommandsFixture.h"
#include "FakeTool.h"
#include "dialogs/frmChooseFile.h"
#include "tests/support/MarkedTexts.h"
#include "tests/support/UnreadableEntry.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

::testing::Environment* const markedTexts = ::testing::AddGlobalTestEnvironment(new MarkedTexts);

class MessageTexts : public CommandsFixture {
protected:
    void OpenAt(const QString& folder)
    {
        Register(Wc());
        OpenWindow();
        SelectFolder(folder);
    }
    // The message shown last, when it is the text of `key` (with its details after it).
    void ExpectLastMessageFrom(const char* key)
    {
        ASSERT_FALSE(messages.isEmpty()) << key;
        EXPECT_TRUE(messages.last().startsWith(QStringLiteral("[Localization.%1] ").arg(key)))
            << messages.last().toStdString();
    }
    // The detail line below the message shown last, when it is the text of `key`.
    void ExpectDetailFrom(const char* key)
    {
        ASSERT_FALSE(messages.isEmpty()) << key;
        const QStringList lines = messages.last().split('\r');
        ASSERT_GE(lines.size(), 2) << messages.last().toStdString();
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("[Localization.%1] ").arg(key))) << lines[1].toStdString();
    }
    void ChooseYours()
    {
        script.WhenShown<frmChooseFile>([](frmChooseFile& dialog) {
            dialog.findChild<QRadioButton*>("optYours")->click();
            dialog.findChild<QPushButton*>("btnOk")->click();
        });
    }
};

TEST_F(MessageTexts, ConflictCommands)
{
    CommitIncomingChange("theirs\n");
    WriteFileAt(Wc() + "/a.txt", "mine\n");
    svn.Svn({"update", Wc()});
    OpenAt(Wc());
    SelectRow("a.txt");

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    window->EditConflict();
    qputenv("PATH", path);
    ExpectLastMessageFrom("AppleFileMergeNotFound");
    EXPECT_TRUE(messages.last().contains("meld"));

    // A copy that cannot be read, then none at all.
    const QString mine = Wc() + "/a.txt.mine";
    QFile::remove(mine);
    PlaceUnreadableEntry(mine);
    ChooseYours();
    window->ChooseConflictFile();
    ExpectLastMessageFrom("ChooseCopyFailed");
    ExpectDetailFrom("ItemRefused");
    QFile::remove(mine);
    ChooseYours();
    window->ChooseConflictFile();
    ExpectLastMessageFrom("ChosenCopyMissing");

    for (const QString& name : QDir(Wc()).entryList({"a.txt.r*"}, QDir::Files))
        QFile::remove(Wc() + "/" + name);
    window->ChooseConflictFile();
    ExpectLastMessageFrom("TheirCopyNotFound");
}

TEST_F(MessageTexts, DropsAndIgnore)
{
    QTemporaryDir desktop;
    PlaceUnreadableEntry(desktop.path() + "/socket");
    WriteFileAt(Wc() + "/build.log", "x");
    OpenAt(Wc());
    MessageDialog::SetPresenter([](const MessageDialog&) { return MessageDialog::Button::Action; }); // Copy
    window->grdList_DropObject({QUrl::fromLocalFile(desktop.path() + "/socket")});
    ExpectLastMessageFrom("CopyOrMoveFailed");
    ExpectDetailFrom("ItemRefused");

    // svn cannot read the working copy's database.
    SelectRow("build.log");
    QFile database(Wc() + "/.svn/wc.db");
    ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
    database.write("not a database");
    database.close();
    window->Ignore();
    ExpectLastMessageFrom("IgnoreFailed");
    EXPECT_TRUE(messages.last().contains("build.log"));
}

TEST_F(MessageTexts, AnItemNotOnDisk)
{
    OpenAt(Wc());
    SelectRow("a.txt");
    ASSERT_TRUE(QFile::remove(Wc() + "/a.txt"));
    window->ShowInFinder();
    ExpectLastMessageFrom("ItemNotOnDisk");
    EXPECT_TRUE(messages.last().contains("a.txt"));
}

// No session bus, so no file manager, and a desktop opener that fails.
TEST_F(MessageTexts, AnItemThatCannotBeShownInTheFileManager)
{
    OpenAt(Wc());
    SelectRow("sub");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(svn.Root() + "/no-bus"));
    const FakeTool opener("xdg-open", 3);
    window->ShowInFinder();
    ASSERT_TRUE(Waiting::Until([this] { return !messages.isEmpty(); }));
    EXPECT_EQ(opener.NextArguments(), QStringList{Wc()});
    ExpectLastMessageFrom("ShowInFileManagerFailed");
    EXPECT_TRUE(messages.last().contains("sub"));
}

} // namespace
