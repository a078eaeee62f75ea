// The toolbar and the menus follow the list the user last clicked in: a click in the folder tree,
// also on its row that is selected already, makes the tree the active list again.
#include "CommandsFixture.h"
#include "app/MainMenuBar.h"
#include "dialogs/frmProperties.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <algorithm>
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
        SelectFolder(Wc());
        SelectRow(c.row);
        c.gridCommand();
        // The window system hands the activation back when a dialog of the command closes.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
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

// A press in the grid makes the grid the active list, as one in the tree does: also on its row
// that is selected already, or beside its rows, which change no selection. Each case selects in
// the grid (or not), makes the tree the active list with a click on its selected row, then presses
// in the grid.
TEST_F(ToolbarState, APressInTheGridMakesItTheActiveListAlsoWhereItChangesNoSelection)
{
    Register(Wc());
    const QStringList commands{"btnUpdate", "btnCommit", "btnShowLogs", "btnNewFolder", "btnDelete"};
    struct Case {
        const char* name;
        const char* row; // the grid row selected first and pressed again; "" for none, pressed beside the rows
        Qt::MouseButton button;
        QStringList enabled; // the toolbar's commands enabled after the press
    };
    const Case cases[] = {
        {"the selected file again", "a.txt", Qt::LeftButton, commands},
        {"the selected ignored file again", "build.o", Qt::LeftButton, {"btnShowLogs", "btnNewFolder", "btnDelete"}},
        {"beside the rows", "", Qt::LeftButton, {}},
        {"the selected file with another button", "a.txt", Qt::MiddleButton, commands},
    };
    WriteFileAt(Wc() + "/build.o", "ignored by svn's default patterns\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
        SelectFolder(Wc());
        const int row = GridRowOf(c.row);
        const QPoint at = row > 0 ? Grid().visualRect(Grid().model()->index(row - 1, 1)).center()
                                  : QPoint(10, Grid().viewport()->height() - 5);
        ASSERT_TRUE(row > 0 || Grid().rowAt(at.y()) == -1) << "the rows reach the grid's bottom";
        if (row > 0) {
            QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
            ASSERT_EQ(Grid().FirstSelectedRow(), row);
        }

        QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, QPoint(40, Tree().NodeHeight() / 2));
        ASSERT_TRUE(Tree().HasFocus());
        ASSERT_TRUE(Enabled(*window, "btnUpdate"));
        ASSERT_FALSE(Enabled(*window, "btnDelete"));

        // A focus move from the keyboard alone re-evaluates nothing.
        Grid().setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(Enabled(*window, "btnUpdate"));
        EXPECT_FALSE(Enabled(*window, "btnDelete"));
        Tree().setFocus(Qt::TabFocusReason);

        QTest::mousePress(Grid().viewport(), c.button, Qt::NoModifier, at);
        QTest::mouseRelease(Grid().viewport(), c.button, Qt::NoModifier, at);
        EXPECT_TRUE(Grid().HasFocus());
        EXPECT_EQ(Grid().FirstSelectedRow(), std::max(row, 0));
        for (const QString& command : commands)
            EXPECT_EQ(Enabled(*window, qPrintable(command)), c.enabled.contains(command)) << command.toStdString();
        MainMenuBar().RunEnablingPass();
        EXPECT_EQ(MainMenuBar().Item("FileUpdate")->isEnabled(), c.enabled.contains("btnUpdate"));
        EXPECT_EQ(MainMenuBar().Item("WorkingCopyDelete")->isEnabled(), c.enabled.contains("btnDelete"));
    }
}
