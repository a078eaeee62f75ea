// Adding, editing and removing working copies, browsing a working copy's repository and the
// debug log, from the main window.
#include "CommandsFixture.h"
#include "app/App.h"
#include "config/frmEditRoot.h"
#include "dialogs/LogTextView.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmLog.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmProperties.h"
#include "engine/Settings.h"
#include "framework/system/FolderChooser.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using WorkingCopyCommands = CommandsFixture;

// Replaces the folder chooser so that every later request answers `folder` without showing a
// dialog. An empty string stands for the user cancelling, and is answered with a default
// FolderItem.
void ChooseFolderAnswer(const QString& folder)
{
    // The lambda captures `folder` by value, so the answer stays valid after the caller's string
    // is gone.
    SetFolderChooser(
        [folder](QWidget*, const QString&) { return folder.isEmpty() ? FolderItem() : FolderItem(folder); });
}

} // namespace

TEST_F(WorkingCopyCommands, ACancelledFolderChooserAddsNothing)
{
    OpenWindow();
    // With an empty answer, neither the settings nor the tree gain a row, and no check-out dialog
    // is offered.
    ChooseFolderAnswer(QString());
    window->AddWorkingCopy();
    EXPECT_TRUE(StoredRoots().isEmpty());
    EXPECT_TRUE(TreeRows().isEmpty());
    EXPECT_EQ(ModalScript::FindVisible<frmCheckOut>(), nullptr);
}

TEST_F(WorkingCopyCommands, AnExistingWorkingCopyIsAddedAtOnceAndTwiceGivesTwoEntries)
{
    OpenWindow();
    ChooseFolderAnswer(Wc());
    window->AddWorkingCopy();
    // Both calls answer the same folder, and two entries are expected, so adding a working copy
    // does not merge duplicates.
    window->AddWorkingCopy();

    EXPECT_EQ(StoredRoots(), (QStringList{Wc(), Wc()}));
    EXPECT_EQ(TreeRows(), (QStringList{Wc(), Wc()}));
    // Adding a working copy leaves the tree with no selected row, which is index -1.
    EXPECT_EQ(Tree().SelectedIndex(), -1);
    ObjectArray<LocalRoot> stored = App().SettingsManager->GetLocalPaths();
    // A working copy that already exists is stored without credentials, because no check-out
    // dialog asked for any.
    EXPECT_EQ(stored.Item(0)->UserName, "");
    EXPECT_EQ(stored.Item(0)->Password, "");
}

TEST_F(WorkingCopyCommands, AVersionedSubFolderIsRecognisedAsPartOfAWorkingCopy)
{
    OpenWindow();
    ChooseFolderAnswer(Wc() + "/sub");
    window->AddWorkingCopy(); // no check-out dialog: the test would wait for it
    // The chosen sub-folder itself is stored, not the top of the working copy that holds it.
    EXPECT_EQ(StoredRoots(), QStringList{Wc() + "/sub"});
    EXPECT_EQ(TreeRows(), QStringList{Wc() + "/sub"});
}

TEST_F(WorkingCopyCommands, ANewFolderReceivesACheckOutAndIsAddedWithItsCredentials)
{
    // Wc() is registered first, so the checked-out folder becomes entry 1, which is where its user
    // name is read at the check below.
    Register(Wc());
    OpenWindow();
    const QString target = svn.Root() + "/fresh";
    QDir().mkpath(target);
    ChooseFolderAnswer(target);
    // Fills the dialog when it shows. DismissOutputWithOk is armed before OK is clicked, so the
    // output window of the check-out that OK starts is dismissed instead of waiting for a click.
    script.WhenShown<frmCheckOut>([this](frmCheckOut& checkOut) {
        checkOut.findChild<QLineEdit*>("tbRepository")->setText(TrunkUrl());
        checkOut.findChild<QLineEdit*>("tbUsername")->setText("carol");
        DismissOutputWithOk();
        checkOut.findChild<QPushButton*>("btnOk")->click();
    });
    window->AddWorkingCopy();

    EXPECT_EQ(StoredRoots(), (QStringList{Wc(), target}));
    EXPECT_EQ(TreeRows(), (QStringList{Wc(), target}));
    EXPECT_EQ(App().SettingsManager->GetLocalPaths().Item(1)->UserName, "carol");
    // A file from the repository's sub folder proves that the check-out really ran into `target`.
    EXPECT_TRUE(QFile::exists(target + "/sub/b.txt"));
    SelectFolder(target);
    // The picture shows the new working copy's files.
    EXPECT_TRUE(Waiting::Until([this] { return GridRowOf("a.txt") != 0; }));
    // The picture goes to TEST_OUTPUT_DIR, or to the temporary folder when that variable is unset.
    EXPECT_TRUE(window->grab().save(
        QDir(qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath())).filePath("main-window-after-check-out.png")));
}

TEST_F(WorkingCopyCommands, ACheckOutFromSvnserveKeepsItsPasswordForLaterCommands)
{
    // The password holds a dollar sign, a space and a single quote, so it must reach svn unchanged
    // through whatever quoting the runs apply.
    const QString password = "pa$$ 'word";
    // StartServer takes the user and the password and answers the server's base URL; the check-out
    // uses its trunk.
    const QString served = svn.StartServer("erin", password) + "/trunk";
    OpenWindow();
    const QString target = svn.Root() + "/served";
    QDir().mkpath(target);
    ChooseFolderAnswer(target);
    script.WhenShown<frmCheckOut>([this, served, password](frmCheckOut& checkOut) {
        checkOut.findChild<QLineEdit*>("tbRepository")->setText(served);
        checkOut.findChild<QLineEdit*>("tbUsername")->setText("erin");
        checkOut.findChild<QLineEdit*>("tbPassword")->setText(password);
        DismissOutputWithOk();
        checkOut.findChild<QPushButton*>("btnOk")->click();
    });
    window->AddWorkingCopy();
    // An ASSERT, because every later step works on `target`.
    ASSERT_EQ(StoredRoots(), QStringList{target});
    EXPECT_EQ(InfoItem(target, "url"), served);

    // The update reaches the server with the stored credentials.
    CommitIncomingChange("two\n");
    SelectFolder(target);
    DismissOutputWithOk();
    window->Update(-1, true);
    // Reaching revision 3 shows that the update fetched the incoming commit from the server, which
    // it could do only with the stored password.
    EXPECT_EQ(InfoItem(target, "revision"), "3");
    // No entry of the debug log may hold the password.
    EXPECT_FALSE(App().Log.Items().join('\n').contains(password));
}

TEST_F(WorkingCopyCommands, AVersionedSubFolderOfAnSvnserveWorkingCopyIsAddedAtOnce)
{
    const QString served = svn.StartServer("erin", "secret") + "/trunk";
    const QString target = svn.Root() + "/served";
    // Checked out with svn's own client, outside the window, with the password given on standard
    // input.
    svn.Svn({"checkout", "--username", "erin", "--password-from-stdin", served, target}, nullptr, "secret");
    ASSERT_TRUE(QFile::exists(target + "/sub/b.txt"));
    OpenWindow();
    ChooseFolderAnswer(target + "/sub");
    // Records whether the check-out dialog appeared. If it did, PushButton1 dismisses it, so the
    // test goes on to report the failure.
    bool checkOutOffered = false;
    script.WhenShown<frmCheckOut>([&checkOutOffered](frmCheckOut& checkOut) {
        checkOutOffered = true;
        checkOut.findChild<QPushButton*>("PushButton1")->click();
    });
    window->AddWorkingCopy();
    EXPECT_FALSE(checkOutOffered) << "its svn:// URL was taken for an error";
    EXPECT_EQ(StoredRoots(), QStringList{target + "/sub"});
}

TEST_F(WorkingCopyCommands, ACheckOutDialogCancelledStoresNothing)
{
    OpenWindow();
    const QString target = svn.Root() + "/fresh";
    QDir().mkpath(target);
    ChooseFolderAnswer(target);
    // PushButton1 dismisses the dialog without a check-out, as the empty settings and tree below
    // show.
    script.WhenShown<frmCheckOut>(
        [](frmCheckOut& checkOut) { checkOut.findChild<QPushButton*>("PushButton1")->click(); });
    window->AddWorkingCopy();
    EXPECT_TRUE(StoredRoots().isEmpty());
    EXPECT_TRUE(TreeRows().isEmpty());
}

TEST_F(WorkingCopyCommands, RemovingAsksAndLeavesTheFilesOnDisk)
{
    Register(svn.WorkingCopy());
    Register(Wc());
    OpenWindow();
    // A sub-folder of Wc() is selected, so removal must act on the working copy that holds the
    // selection, not on the first entry.
    SelectFolder(Wc() + "/sub");

    // `answer` is what the fixture's question presenter returns. Cancel must leave both entries,
    // in their order.
    answer = MessageDialog::Button::Cancel;
    window->RemoveWorkingCopy();
    EXPECT_EQ(StoredRoots(), (QStringList{svn.WorkingCopy(), Wc()}));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Title, "Remove Working Copy...");
    EXPECT_EQ(questions[0].Message, "Are you sure you want to remove the selected working copy?");
    EXPECT_EQ(questions[0].ActionCaption, "Yes");
    EXPECT_EQ(questions[0].CancelCaption, "No");
    EXPECT_TRUE(questions[0].CancelVisible);
    EXPECT_EQ(questions[0].IconKind, MessageDialog::Icon::Question);

    // Action is the "Yes" button of the question checked above.
    answer = MessageDialog::Button::Action;
    window->RemoveWorkingCopy();
    EXPECT_EQ(StoredRoots(), QStringList{svn.WorkingCopy()});
    EXPECT_EQ(TreeRows(), QStringList{svn.WorkingCopy()});
    // Removal only drops the entry: the working copy's files and its .svn folder stay on disk.
    EXPECT_TRUE(QFile::exists(Wc() + "/sub/b.txt"));
    EXPECT_TRUE(QFile::exists(Wc() + "/.svn"));
}

TEST_F(WorkingCopyCommands, EditWorkingCopyChangesTheSelectedOneInPlace)
{
    const std::shared_ptr<LocalRoot> stored = Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    script.WhenShown<frmEditRoot>([](frmEditRoot& edit) {
        edit.findChild<QLineEdit*>("tbUsername")->setText("dave");
        edit.findChild<QPushButton*>("btnOk")->click();
    });
    window->EditWorkingCopy();
    // The tree's selected root and the stored settings both carry the new name, so editing changes
    // the entry in place instead of adding one.
    EXPECT_EQ(Tree().GetSelectedRoot()->UserName, "dave");
    EXPECT_EQ(App().SettingsManager->GetLocalPaths().Item(0)->UserName, "dave");
}

TEST_F(WorkingCopyCommands, IgnoredDirectoryNamesKeepTheirLetterCase)
{
    // Two folders whose names differ in letter case only; "build" is ignored at first.
    QDir(Wc()).mkpath("build");
    QDir(Wc()).mkpath("Build");
    const std::shared_ptr<LocalRoot> stored = Register(Wc());
    // The ignore text is set on the shared root, then UpdateLocalPath writes it to the settings
    // before the window reads them.
    stored->SetHardIgnoredDirectoriesText("build");
    App().SettingsManager->UpdateLocalPath(*stored);
    OpenWindow();
    SelectFolder(Wc());
    // Reads the status column of the grid row that shows `name`.
    const auto statusOf = [this](const QString& name) {
        return Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(name));
    };
    EXPECT_EQ(statusOf("build"), "ignored");
    EXPECT_EQ(statusOf("Build"), "non-versioned");

    bool okEnabled = false;
    // Records whether OK was enabled for "Build". If it was not, the other button is clicked, so
    // the modal dialog closes either way and the test can report the failure.
    script.WhenShown<frmEditRoot>([&](frmEditRoot& edit) {
        edit.findChild<QPlainTextEdit*>("tbDirectoryIgnores")->setPlainText("Build");
        QPushButton* ok = edit.findChild<QPushButton*>("btnOk");
        okEnabled = ok->isEnabled();
        (okEnabled ? ok : edit.findChild<QPushButton*>("PushButton1"))->click();
    });
    window->EditWorkingCopy();
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(App().SettingsManager->GetLocalPaths().Item(0)->HardIgnoredDirectoriesText(), "Build");
    // Relists the folder, so that the new ignore list is applied to both folders.
    window->UpdateCurrentView(false);
    EXPECT_EQ(statusOf("build"), "non-versioned");
    EXPECT_EQ(statusOf("Build"), "ignored");
}

TEST_F(WorkingCopyCommands, BrowseRepositoryOpensTheBrowserDownToTheSelectedFolder)
{
    Register(Wc());
    OpenWindow();
    // The top folder gives no steps: the browser opens at the working copy's URL.
    for (const QString& folder : {Wc() + "/sub", Wc()}) {
        SelectFolder(folder);
        window->BrowseRepository();
        // The part of the selected path after Wc() is appended to the trunk URL. For Wc() + "/sub"
        // that gives TrunkUrl() + "/sub/", and for Wc() itself TrunkUrl() + "/".
        const QString expected = TrunkUrl() + folder.mid(Wc().size()) + "/";
        // A QPointer turns null when the browser is deleted, which the wait after the close relies
        // on.
        QPointer<frmRespositoryBrowser> browser;
        EXPECT_TRUE(Waiting::Until([&] {
            browser = ModalScript::FindVisible<frmRespositoryBrowser>();
            return browser && RepositoryNode::From(browser->Tree().SelectedNode()).Path() == expected;
        })) << expected.toStdString();
        ASSERT_TRUE(browser);
        // The browser is modal only to the main window, not to the whole application.
        EXPECT_EQ(browser->windowModality(), Qt::WindowModal);
        browser->close();
        EXPECT_TRUE(Waiting::Until([&] { return browser.isNull(); }));
    }
}

TEST_F(WorkingCopyCommands, ToolbarShowLogListsTheHistoryOfTheSelectedItem)
{
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    // Row 1 is a.txt, which has a single revision.
    Grid().SelectRow(1); // a.txt: committed in r1 only
    // The grid takes the focus, so the toolbar's Show Log acts on the grid's row instead of on the
    // tree's folder.
    Grid().setFocus();
    ASSERT_TRUE(window->findChild<QAction*>("btnShowLogs")->isEnabled());
    int revisions = -1;
    // The second lambda is the script's readiness condition. The handler runs only once the list
    // has rows, so the count is not read from a list that is still being filled.
    script.WhenShown<frmLogMessages>(
        [&revisions](frmLogMessages& log) {
            revisions = log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount();
            log.findChild<QPushButton*>("btnOk")->click();
        },
        [](frmLogMessages& log) { return log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount() > 0; });
    window->findChild<QAction*>("btnShowLogs")->trigger();
    EXPECT_EQ(revisions, 1);
}

TEST_F(WorkingCopyCommands, ShowLogWithTheServerDownShowsSvnsMessage)
{
    const QString served = svn.StartServer("erin", "secret") + "/trunk";
    const QString target = svn.Root() + "/served";
    svn.Svn({"checkout", "--username", "erin", "--password-from-stdin", served, target}, nullptr, "secret");
    ASSERT_TRUE(QFile::exists(target + "/a.txt"));
    // The server is stopped after the check-out, so the log run that follows finds no server to
    // connect to.
    svn.StopServer();
    const std::shared_ptr<LocalRoot> root = Register(target);
    // The credentials are set on the registered root, so the log run uses them.
    root->UserName = "erin";
    root->Password = "secret";
    OpenWindow();
    SelectFolder(target);
    int revisions = -1;
    // The run's entry reaches the debug log just before the window hears of the run's end.
    script.WhenShown<frmLogMessages>(
        [&revisions](frmLogMessages& log) {
            revisions = log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount();
            log.findChild<QPushButton*>("btnOk")->click();
        },
        [](frmLogMessages&) { return App().Log.Item(App().Log.Count() - 1).contains(" log "); });
    window->findChild<QAction*>("btnShowLogs")->trigger();
    // With the server down, the dialog lists no revisions, and svn's own error text reaches the
    // user as exactly one message.
    EXPECT_EQ(revisions, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn: E170013: Unable to connect to a repository at URL '" + served))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Connection refused")) << messages[0].toStdString();
}

TEST_F(WorkingCopyCommands, FileInformationRefreshesOnlyAfterItsCloseButton)
{
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    WriteFileAt(Wc() + "/new.txt", "unversioned\n"); // listed only by a refresh
    // close() shuts the window without its Close button.
    script.WhenShown<frmProperties>([](frmProperties& information) { information.close(); });
    window->ShowFileInformation();
    // Still two rows: closing the window another way does not relist the folder, so new.txt stays
    // unlisted.
    EXPECT_EQ(Grid().Rows(), 2);

    script.WhenShown<frmProperties>(
        [](frmProperties& information) { information.findChild<QPushButton*>("btnClose")->click(); });
    window->ShowFileInformation();
    // The Close button relists the folder, and new.txt becomes the third row.
    EXPECT_EQ(Grid().Rows(), 3);
}

TEST_F(WorkingCopyCommands, ShowDebugLogShowsTheRunnersLog)
{
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc()); // lists the folder: its status run is the newest entry
    // The newest entry of the debug log is the status run of that listing.
    const QString newest = App().Log.Item(App().Log.Count() - 1);
    ASSERT_TRUE(newest.contains(" status ")) << newest.toStdString();
    QString shown;
    script.WhenShown<frmLog>([&shown](frmLog& log) {
        shown = log.findChild<LogTextView*>("tbLog")->Content().Text();
        log.close();
    });
    window->ShowDebugLog();
    // The shown text must end with that entry followed by three line breaks. Every carriage return
    // in the entry becomes a line feed here, as the view's text carries them.
    QString expected = newest + "\n\n\n";
    expected.replace('\r', '\n');
    EXPECT_TRUE(shown.endsWith(expected)) << shown.right(300).toStdString();
}
