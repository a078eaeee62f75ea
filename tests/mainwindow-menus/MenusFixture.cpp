/*
 * Builds a working copy holding a conflicted file, a file locked by this working copy and two
 * non-versioned files, then opens the main window on it with its folder selected. The tests then
 * use the helpers here to move the focus and selection between the tree and the grid, to read
 * which served menu items the menu bar's enabling pass leaves enabled, and to stand in for context
 * menus by recording their tags and picking one by tag.
 */
#include "MenusFixture.h"

#include "app/MainMenuBar.h"
#include "app/MenuItemEx.h"
#include "framework/ui/ContextualMenu.h"
#include "mainwindow/SubversionGrid.h"
#include "tests/support/Waiting.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>

namespace {
// The items the main window serves, in the menu bar's order.
const QStringList kServedItems = {"FileUpdate",
                                  "FileUpdateToRevision",
                                  "FileCommit",
                                  "FileIgnore",
                                  "FileCompareWithRevision",
                                  "WorkingCopyNewFolder",
                                  "WorkingCopyDelete",
                                  "FileFileInformation",
                                  "FileShowInFinder",
                                  "FileShowLog",
                                  "RootBrowseRepository",
                                  "RootSwitch",
                                  "ToolsCleanup",
                                  "ToolsGetLock",
                                  "ToolsReleaseLock",
                                  "RootAddRoot",
                                  "RootEditRoot",
                                  "WorkingCopyRemove",
                                  "FileViewLog",
                                  "ConflictEdit",
                                  "ConflictChooseCopy",
                                  "ConflictMarkResolved"};
} // namespace

void MenusFixture::SetUp()
{
    CommandsFixture::SetUp();
    WriteFileAt(Wc() + "/locked.txt", "locked\n");
    svn.Svn({"add", Wc() + "/locked.txt"});
    svn.Svn({"commit", "-m", "locked", Wc()});
    // The incoming change must be committed before a.txt is edited locally, so that the update
    // that follows conflicts; the assertion stops the test here if it did not.
    CommitIncomingChange("theirs\n");
    WriteFileAt(Wc() + "/a.txt", "mine\n");
    svn.Svn({"update", Wc()});
    ASSERT_TRUE(svn.Svn({"status", Wc() + "/a.txt"}).startsWith("C"));
    svn.Svn({"lock", Wc() + "/locked.txt"});
    WriteFileAt(Wc() + "/new.txt", "new\n");
    WriteFileAt(Wc() + "/build.o", "object\n");

    // The window is opened only after the working copy is in its final state, so its first listing
    // already shows the conflict, the lock and the new files.
    Register(Wc());
    OpenWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
    SelectFolder(Wc());
}

// The context-menu runner is cleared before the base teardown, so no later test inherits this
// test's choice.
void MenusFixture::TearDown()
{
    ContextualMenu::SetRunner({});
    CommandsFixture::TearDown();
}

const QStringList& MenusFixture::ServedItems() { return kServedItems; }

void MenusFixture::SelectTreeFolder(const QString& path)
{
    BringToFront();
    SelectFolder(path);
}

void MenusFixture::BringToFront()
{
    // A window that was closed over the main one leaves no window active here.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
}

// Grid rows count from 1 while model rows count from 0, hence found - 1; if two rows share a name
// the last one wins, and a missing name fails the test. Each row is added with Select | Rows, so
// every name given stays selected.
void MenusFixture::SelectRows(const QStringList& names)
{
    BringToFront();
    Grid().setFocus();
    Grid().clearSelection();
    for (const QString& name : names) {
        int found = 0;
        for (int row = 1; row <= Grid().Rows(); ++row)
            if (Grid().CellText(SubversionGrid::FileColumn, row) == name)
                found = row;
        ASSERT_NE(found, 0) << "no row " << name.toStdString();
        Grid().selectionModel()->select(Grid().model()->index(found - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// The enabling pass runs first so the states read reflect the current focus and selection, not
// those of an earlier pass; names come back in kServedItems order.
QStringList MenusFixture::EnabledItems() const
{
    MainMenuBar().RunEnablingPass();
    QStringList enabled;
    for (const QString& name : kServedItems)
        if (MainMenuBar().Item(name)->isEnabled())
            enabled << name;
    return enabled;
}

// Each tag sits at its action's index, with "-" for a separator and "?" for an action that is no
// MenuItemEx, so an index found among the tags picks the same action.
QStringList MenusFixture::TagsOf(const QMenu& menu)
{
    QStringList tags;
    for (const QAction* item : menu.actions()) {
        const auto* tagged = dynamic_cast<const MenuItemEx*>(item);
        tags << (item->isSeparator() ? QStringLiteral("-") : tagged ? tagged->Tag() : QStringLiteral("?"));
    }
    return tags;
}

// An empty or unknown tag returns null, as if the menu were dismissed; either way the tags and
// position shown are kept for the test to check.
void MenusFixture::ChooseInPopUps(const QString& choose)
{
    ContextualMenu::SetRunner([this, choose](QMenu& menu, const QPoint& at) -> QAction* {
        shownTags = TagsOf(menu);
        shownAt = at;
        const int index = choose.isEmpty() ? -1 : static_cast<int>(shownTags.indexOf(choose));
        return index < 0 ? nullptr : menu.actions().at(index);
    });
}

void MenusFixture::ContextClickGridRow(const QString& name)
{
    int found = 0;
    for (int row = 1; row <= Grid().Rows(); ++row)
        if (Grid().CellText(SubversionGrid::FileColumn, row) == name)
            found = row;
    ASSERT_NE(found, 0) << "no row " << name.toStdString();
    QWidget* rows = Grid().viewport();
    const QPoint at = Grid().visualRect(Grid().model()->index(found - 1, 0)).center();
    // The press, then a context-menu event carrying both the local and the global point, then the
    // release, so the grid sees the whole right click.
    QTest::mousePress(rows, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &request);
    QTest::mouseRelease(rows, Qt::RightButton, Qt::NoModifier, at);
}
