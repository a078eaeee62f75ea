// The menu-bar items of the main window: which are enabled for each kind of selection, that they
// run their commands, and that a disabled item's shortcut runs nothing.
#include "MenusFixture.h"

#include "app/MainMenuBar.h"
#include "dialogs/frmNewFolder.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmSelectRevision.h"
#include "framework/system/FileManager.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QAction>
#include <QTest>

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

TEST_F(MenuEnabling, ItemsRunTheirCommands)
{
    QStringList revealed;
    SetFileManagerRevealer([&revealed](const QString& path) {
        revealed << path;
        return true;
    });
    SelectRows({"new.txt"});
    MainMenuBar().Item("FileShowInFinder")->trigger();
    EXPECT_EQ(revealed, QStringList{Wc() + "/new.txt"});
    MainMenuBar().Item("FileIgnore")->trigger();
    EXPECT_EQ(svn.Svn({"propget", "svn:ignore", Wc()}).trimmed(), "new.txt");

    bool informationShown = false;
    script.WhenShown<frmProperties>([&informationShown](frmProperties& information) {
        informationShown = true;
        information.close();
    });
    SelectRows({"locked.txt"});
    MainMenuBar().Item("FileFileInformation")->trigger();
    EXPECT_TRUE(informationShown);
    SelectRows({"locked.txt"});
    MainMenuBar().Item("ToolsReleaseLock")->trigger();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), "'locked.txt' was unlocked.");

    // Update from the menu always goes to HEAD, recursively; the revision is asked only by Update To
    // Revision.
    bool revisionAsked = false;
    script.WhenShown<frmSelectRevision>([&revisionAsked](frmSelectRevision& chooser) {
        revisionAsked = true;
        chooser.close();
    });
    SelectRows({"sub"});
    MainMenuBar().Item("FileUpdateToRevision")->trigger();
    EXPECT_TRUE(revisionAsked);
    CommitIncomingChange("newest\n");
    DismissOutputWithOk();
    SelectRows({"sub"});
    MainMenuBar().Item("FileUpdate")->trigger();
    EXPECT_EQ(InfoItem(Wc() + "/sub", "revision"), InfoItem(TrunkUrl(), "revision"));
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
