// The menu-bar items of the main window: which are enabled for each kind of selection, that they
// run their commands, and that a disabled item's shortcut runs nothing.
#include "MenusFixture.h"
#include "WindowCloser.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "dialogs/RepositoryUrlPicker.h"
#include "dialogs/frmNewFolder.h"
#include "engine/Settings.h"
#include "framework/system/FileManager.h"
#include "framework/system/FolderChooser.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/ConflictFiles.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "tests/mainwindow-commands/FakeTool.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

using MenuEnabling = MenusFixture;

// Items enabled whenever the list read has a selection.
const QStringList kSelectionItems = {"RootBrowseRepository", "RootSwitch", "RootEditRoot", "WorkingCopyRemove",
                                     "FileShowInFinder"};
// Items that follow the toolbar's Update and Commit.
const QStringList kUpdateCommitItems = {"FileUpdate", "FileUpdateToRevision", "FileCommit", "ToolsCleanup"};

QStringList Sorted(QStringList items)
{
    items.sort();
    items.removeDuplicates();
    return items;
}

struct Situation {
    const char* name;
    QStringList gridRows; // empty: the tree has the focus
    QStringList enabled;  // besides FileViewLog and RootAddRoot, always enabled
};

TEST_F(MenuEnabling, EachSelectionEnablesItsItems)
{
    const QStringList conflictItems = {"ConflictEdit", "ConflictChooseCopy", "ConflictMarkResolved"};
    const QStringList inGrid = kSelectionItems + QStringList{"WorkingCopyNewFolder", "WorkingCopyDelete"};
    const QList<Situation> situations = {
        {"a folder in the tree",
         {},
         kSelectionItems + kUpdateCommitItems +
             QStringList{"FileFileInformation", "WorkingCopyNewFolder", "FileShowLog"}},
        {"a non-versioned file", {"new.txt"}, inGrid + kUpdateCommitItems + QStringList{"FileIgnore"}},
        {"an ignored file", {"build.o"}, inGrid},
        {"a conflicted file",
         {"a.txt"},
         inGrid + kUpdateCommitItems + conflictItems +
             QStringList{"FileFileInformation", "FileCompareWithRevision", "FileShowLog", "ToolsGetLock"}},
        {"a file whose lock this working copy holds",
         {"locked.txt"},
         inGrid + kUpdateCommitItems +
             QStringList{"FileFileInformation", "FileCompareWithRevision", "FileShowLog", "ToolsReleaseLock"}},
        {"a versioned folder",
         {"sub"},
         inGrid + kUpdateCommitItems + QStringList{"FileFileInformation", "FileShowLog"}},
        // Type, folder and lock token come from the first selected row only.
        {"the locked file and a non-versioned one below it",
         {"new.txt", "locked.txt"},
         inGrid + kUpdateCommitItems +
             QStringList{"FileFileInformation", "FileCompareWithRevision", "FileShowLog", "ToolsReleaseLock"}},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        if (situation.gridRows.isEmpty())
            SelectFolder(Wc());
        else
            SelectRows(situation.gridRows);
        EXPECT_EQ(Sorted(EnabledItems()), Sorted(situation.enabled + QStringList{"FileViewLog", "RootAddRoot"}));
    }
}

TEST_F(MenuEnabling, WithoutASelectionOnlyTheDebugLogAndAddingAWorkingCopyAreEnabled)
{
    Tree().SetSelectedIndex(-1);
    Tree().setFocus();
    EXPECT_EQ(Sorted(EnabledItems()), Sorted({"FileViewLog", "RootAddRoot"}));
}

// The toolbar is not read again when only the focus moves, and the items that follow it keep its
// state for the grid while the others are decided for the tree.
TEST_F(MenuEnabling, ItemsThatFollowTheToolbarKeepItsStateWhenOnlyTheFocusMoves)
{
    SelectRows({"build.o"});
    Tree().setFocus();
    EXPECT_EQ(Sorted(EnabledItems()),
              Sorted(kSelectionItems +
                     QStringList{"FileViewLog", "RootAddRoot", "FileFileInformation", "WorkingCopyNewFolder",
                                 "WorkingCopyDelete"}));
}

// Each item chosen through the menu bar runs its own command, seen by what that command shows: the
// windows it opens (by class), its questions (by title, else message), its message boxes, the item
// revealed, the folder chooser, the repository picker, the merge tool's arguments (by file name).
// The windows are closed as they come (a revision chooser answered with HEAD, an output window with
// OK once its run has ended); every question is answered No or Cancel.
TEST_F(MenuEnabling, EveryItemRunsItsOwnCommand)
{
    QStringList trace;
    const auto record = [&trace](const QString& what) { trace << what; };
    App().SettingsManager->SetComparisonTool(0);
    SetMsgBoxPresenter([&](const QString& text) { record("message: " + text); });
    MessageDialog::SetPresenter([&](const MessageDialog& question) {
        record("question: " + (question.Title.isEmpty() ? question.Message : question.Title));
        return MessageDialog::Button::Cancel;
    });
    SetFileManagerRevealer([&](const QString& path) {
        record("reveal: " + path);
        return true;
    });
    SetFolderChooser([&](QWidget*, const QString&) {
        record("choose folder");
        return FolderItem();
    });
    SetRepositoryUrlPicker([&](QWidget*, const QString& url, int, const std::shared_ptr<LocalRoot>&) {
        record("pick url: " + url);
        return RepositoryUrlChoice();
    });
    const FakeTool meld("meld");
    const WindowCloser closer(*window, record);

    const QString incoming = svn.CheckOutAgain("incoming");
    const auto commitIncoming = [&] {
        WriteFileAt(incoming + "/trunk/sub/b.txt", svn.Svn({"info", "--show-item", "revision", TrunkUrl()}).toUtf8());
        svn.Svn({"commit", "-m", "incoming", incoming});
    };
    const QString theirs = ConflictFiles::FindTheirMergeFile(Wc() + "/a.txt").Name();

    struct Row {
        const char* item;
        QStringList gridRows; // empty: the working copy's folder in the tree
        QStringList trace;
        std::function<void()> before = {};
        std::function<void()> check = {};
    };
    const QList<Row> table = {
        {"FileShowInFinder", {"new.txt"}, {"reveal: " + Wc() + "/new.txt"}},
        {"FileIgnore",
         {"new.txt"},
         {},
         {},
         [&] {
             EXPECT_EQ(svn.Svn({"propget", "svn:ignore", Wc()}).trimmed(), "new.txt");
         }},
        {"WorkingCopyNewFolder", {"sub"}, {"window: frmNewFolder"}},
        {"WorkingCopyDelete",
         {"build.o"},
         {"question: Are you sure you want to delete the selected file from the working copy?"}},
        {"FileFileInformation", {"locked.txt"}, {"window: frmProperties"}},
        {"ToolsReleaseLock", {"locked.txt"}, {"message: 'locked.txt' was unlocked."}},
        {"ToolsGetLock", {"a.txt"}, {"question: Get Lock..."}},
        {"FileCompareWithRevision", {"a.txt"}, {"window: frmSelectRevision", "meld: a.txt, a.txt (Head)"}},
        {"ConflictEdit", {"a.txt"}, {"meld: --output, a.txt, a.txt.mine, a.txt, " + theirs}},
        {"ConflictChooseCopy", {"a.txt"}, {"window: frmChooseFile"}},
        {"ConflictMarkResolved",
         {"a.txt"},
         {},
         {},
         [&] {
             EXPECT_FALSE(svn.Svn({"status", Wc() + "/a.txt"}).startsWith("C"));
         }},
        {"FileShowLog", {"sub"}, {"window: frmLogMessages"}},
        {"FileViewLog", {}, {"window: frmLog"}},
        {"RootBrowseRepository", {}, {"window: frmRespositoryBrowser"}},
        {"RootEditRoot", {}, {"window: frmEditRoot"}},
        {"RootSwitch", {}, {"pick url: " + TrunkUrl()}},
        {"WorkingCopyRemove", {}, {"question: Remove Working Copy..."}},
        {"RootAddRoot", {}, {"choose folder"}},
        {"ToolsCleanup", {}, {"message: Cleanup has finished."}},
        {"FileCommit", {}, {"window: frmCommit"}},
        // Update from the menu always goes to HEAD, recursively; the revision is asked only by Update
        // To Revision.
        {"FileUpdateToRevision", {}, {"window: frmSelectRevision", "window: frmUpdateList"}, commitIncoming},
        {"FileUpdate",
         {},
         {"window: frmUpdateList"},
         commitIncoming,
         [&] { EXPECT_EQ(InfoItem(Wc() + "/sub", "revision"), InfoItem(TrunkUrl(), "revision")); }},
    };

    QStringList items;
    for (const Row& row : table) {
        SCOPED_TRACE(row.item);
        items << row.item;
        if (row.before)
            row.before();
        if (row.gridRows.isEmpty())
            SelectTreeFolder(Wc());
        else
            SelectRows(row.gridRows);
        trace.clear();
        ASSERT_TRUE(EnabledItems().contains(row.item));
        MainMenuBar().Item(row.item)->trigger();
        // A window shown without waiting (the repository browser) is closed from the event loop.
        ASSERT_TRUE(Waiting::Until([&] { return closer.AllGone(); }));
        if (std::any_of(row.trace.begin(), row.trace.end(), [](const QString& t) { return t.startsWith("meld: "); })) {
            QStringList names;
            for (const QString& argument : meld.NextArguments())
                names << QFileInfo(argument).fileName();
            record("meld: " + names.join(", "));
        }
        EXPECT_EQ(trace, row.trace);
        if (row.check)
            row.check();
    }
    EXPECT_EQ(Sorted(items), Sorted(ServedItems())) << "one row for every item the window serves";
    SetFileManagerRevealer({});
}

TEST_F(MenuEnabling, TheToolbarsNewFolderAndDeleteRunTheirCommands)
{
    bool asked = false;
    script.WhenShown<frmNewFolder>([&asked](frmNewFolder& dialog) {
        asked = true;
        dialog.close();
    });
    SelectRows({"new.txt"});
    window->findChild<QAction*>("btnNewFolder")->trigger();
    EXPECT_TRUE(asked);
    SelectRows({"new.txt"}); // the view was listed anew
    window->findChild<QAction*>("btnDelete")->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Message, "Are you sure you want to delete the selected file from the working copy?");
}

TEST_F(MenuEnabling, ADisabledItemsShortcutRunsNothing)
{
    // An item that is up to date ends its update with a message.
    SelectRows({"build.o"});
    QTest::keyClick(&Grid(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty()) << "an ignored item cannot be updated";

    SelectRows({"sub"});
    QTest::keyClick(&Grid(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The item is up to date."));
}

} // namespace
