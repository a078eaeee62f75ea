// The toolbar and the menus follow the list the user last clicked in: a click in the folder tree,
// also on its row that is selected already, makes the tree the active list again.
#include "CommandsFixture.h"
#include "app/MainMenuBar.h"
#include "dialogs/frmProperties.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using ToolbarState = CommandsFixture;

bool Enabled(frmMain& window, const char* name) { return window.findChild<QAction*>(name)->isEnabled(); }

} // namespace

TEST_F(ToolbarState, AClickOnTheSelectedWorkingCopyAfterAGridCommandEnablesItsCommands)
{
    Register(Wc());
    struct Case {
        const char* name;
        const char* row; // the grid row the command works on
        std::function<void()> gridCommand;
    };
    const Case cases[] = {
        {"Delete", "scratch.txt",
         [this] {
             answer = MessageDialog::Button::Action;
             window->findChild<QAction*>("btnDelete")->trigger();
         }},
        {"File Information", "a.txt",
         [this] {
             script.WhenShown<frmProperties>(
                 [](frmProperties& information) { information.findChild<QPushButton*>("btnClose")->click(); });
             MainMenuBar().Item("FileFileInformation")->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileAt(Wc() + "/scratch.txt", "not versioned\n");
        OpenWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        SelectFolder(Wc());
        SelectRow(c.row);
        c.gridCommand();
        // The window system hands the activation back when a dialog of the command closes.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The refresh left the grid focused with no row selected, while the tree shows the
        // working copy selected.
        ASSERT_EQ(Grid().SelectedRowCount(), 0);
        ASSERT_EQ(Tree().SelectedIndex(), 0);
        ASSERT_FALSE(Enabled(*window, "btnUpdate"));

        // A focus move from the keyboard alone re-evaluates nothing.
        Tree().setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(Enabled(*window, "btnUpdate"));

        const QPoint selectedRow(40, Tree().NodeHeight() / 2);
        QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, selectedRow);
        EXPECT_EQ(Tree().SelectedIndex(), 0);
        EXPECT_TRUE(Tree().HasFocus());
        for (const char* item : {"btnUpdate", "btnCommit", "btnShowLogs", "btnNewFolder"})
            EXPECT_TRUE(Enabled(*window, item)) << item;
        EXPECT_FALSE(Enabled(*window, "btnDelete"));
        MainMenuBar().RunEnablingPass();
        for (const char* item : {"FileUpdate", "FileCommit", "FileShowLog"})
            EXPECT_TRUE(MainMenuBar().Item(item)->isEnabled()) << item;
    }
}
