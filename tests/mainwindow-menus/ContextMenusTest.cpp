// The main window's pop-up menus: the items each selection offers, in order; every tag reaching its
// command; the button bar's pop-up; screenshots of the grid's and the tree's menus.
#include "MenusFixture.h"

#include "config/frmEditRoot.h"
#include "dialogs/frmChooseFile.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmSelectRevision.h"
#include "dialogs/frmUpdateList.h"
#include "framework/system/FileManager.h"
#include "framework/system/FolderChooser.h"
#include "framework/ui/ContextualMenu.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTest>

namespace {

// The fixture adds a file-manager revealer that records each path instead of opening a file
// manager.
class ContextMenus : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        SetFileManagerRevealer([this](const QString& path) {
            revealed << path;
            return true;
        });
    }
    void TearDown() override
    {
        // Resets the revealer before the base tears down, so that no later call reaches this
        // fixture's `revealed` after the fixture is gone.
        SetFileManagerRevealer({});
        MenusFixture::TearDown();
    }

    // Closes the next window of that type that shows and tells whether one did.
    template <class T>
    std::shared_ptr<bool> CloseWhenShown()
    {
        // A shared pointer keeps the flag alive for the handler that the script stores, since that
        // handler may run after this call has returned.
        auto seen = std::make_shared<bool>(false);
        script.WhenShown<T>([seen](T& shown) {
            *seen = true;
            shown.close();
        });
        return seen;
    }

    // A contextual click on the tree's row (-1: below the rows), as the mouse makes it; the pop-up's
    // item tagged `choose` is chosen (none for ""). Answers the pop-up's tags, empty when none showed.
    QStringList ChooseInTreeMenu(const QString& choose, int row = 0)
    {
        // The list is cleared first, so the answer holds only this pop-up's tags.
        shownTags.clear();
        ChooseInPopUps(choose);
        // Aims at x 40, in the middle of the row. With a NodeHeight of 20, row 2 gives y = 40 + 10
        // = 50. Row -1 aims 5 pixels above the tree's bottom edge.
        const QPoint at(40, row < 0 ? Tree().height() - 5 : Tree().NodeHeight() * row + Tree().NodeHeight() / 2);
        QTest::mousePress(&Tree(), Qt::RightButton, Qt::NoModifier, at);
        // A QTest press raises no context-menu event, so one is sent between the press and the
        // release, in the order a real right click gives.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, Tree().mapToGlobal(at));
        QApplication::sendEvent(&Tree(), &request);
        QTest::mouseRelease(&Tree(), Qt::RightButton, Qt::NoModifier, at);
        return shownTags;
    }

    ListContextBar& Bar() const { return *window->findChild<ListContextBar*>("contextBar"); }
    // Aims at the middle of the button. For example, a StartOffset of 30 and a Width of 24 give
    // (42, kHeight / 2).
    QPoint ButtonCentre(int index) const
    {
        const ListContextBarButton& button = Bar().Buttons.at(static_cast<size_t>(index));
        return {button.StartOffset + button.Width / 2, ListContextBar::kHeight / 2};
    }

    // Pops every menu up over the window and saves both into `name` in the test output folder.
    void ScreenshotPopUps(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
        QDir().mkpath(folder);
        // Replaces how the next pop-ups run. Each is shown without blocking, drawn into one
        // picture with the window, then closed. nullptr is returned, so no item is chosen.
        ContextualMenu::SetRunner([this, file = folder + "/" + name](QMenu& menu, const QPoint& at) -> QAction* {
            menu.popup(at);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu, Waiting::kHangGuardMs));
            const QPixmap content = window->grab();
            const QPixmap popUp = menu.grab();
            const QPoint menuAt = window->mapFromGlobal(menu.pos());
            // The union covers the window and a menu that spills outside it. For example, a window
            // of 800x600 with a 200x300 menu at (700,500) gives an area of 900x800. Dark grey
            // fills what neither covers.
            const QRect area = QRect(QPoint(), content.size()).united(QRect(menuAt, popUp.size()));
            QPixmap shot(area.size());
            shot.fill(Qt::darkGray);
            QPainter painter(&shot);
            // Drawing is shifted by the area's top-left corner, so a menu that opens above or left
            // of the window, at a negative position, still lands inside the picture.
            painter.drawPixmap(-area.topLeft(), content);
            painter.drawPixmap(menuAt - area.topLeft(), popUp);
            painter.end();
            EXPECT_TRUE(shot.save(file));
            menu.close();
            return nullptr;
        });
    }

    QStringList revealed;
};

TEST_F(ContextMenus, TheGridMenuOffersWhatTheFirstSelectedRowAllows)
{
    // "-" stands for a separator in the tags, and these pieces repeat in the expected menus.
    const QStringList head = {"Update", "UpdateToRevision", "Commit"};
    const QStringList browse = {"-", "BrowseRepository", "-"};
    const QList<std::pair<QString, QStringList>> cases = {
        {"a.txt",
         head +
             QStringList{"CompareWithRevision", "GetLockFile", "-", "EditConflict", "ConflictChooseCopy",
                         "MarkResolved"} +
             browse + QStringList{"ShowFileInformation", "ShowInFinder", "ShowLog"}},
        {"locked.txt",
         head + QStringList{"CompareWithRevision", "ReleaseLockFile"} + browse +
             QStringList{"ShowFileInformation", "ShowInFinder", "ShowLog"}},
        {"new.txt", head + QStringList{"Ignore"} + browse + QStringList{"ShowInFinder"}},
        {"build.o", browse + QStringList{"ShowInFinder"}},
        {"sub", head + browse + QStringList{"ShowFileInformation", "ShowInFinder", "ShowLog"}},
    };
    // An empty choice dismisses every pop-up, so only the offered tags are recorded.
    ChooseInPopUps("");
    for (const auto& [row, tags] : cases) {
        SCOPED_TRACE(row.toStdString());
        shownTags.clear();
        ContextClickGridRow(row);
        EXPECT_EQ(shownTags, tags);
        // The grid keeps the focus after its menu closes.
        EXPECT_TRUE(Grid().HasFocus());
    }

    // Several rows: every condition comes from the first selected one.
    SelectRows({"new.txt", "build.o"});
    shownTags.clear();
    ContextClickGridRow("new.txt");
    // The click lands on new.txt, yet the menu opens with the separator that build.o's own menu
    // starts with, and both rows stay selected.
    EXPECT_EQ(shownTags.first(), "-");
    EXPECT_EQ(Grid().SelectedRowCount(), 2);
}

TEST_F(ContextMenus, TheGridMenuCaptionsEndTheButtonTextsWithThreeFullStops)
{
    QStringList captions;
    ContextualMenu::SetRunner([&captions](QMenu& menu, const QPoint&) -> QAction* {
        for (const QAction* item : menu.actions())
            captions << item->text();
        return nullptr;
    });
    ContextClickGridRow("new.txt");
    // Separators show as empty captions, and the ShowInFinder tag's caption is "Show In File
    // Manager".
    EXPECT_EQ(captions,
              (QStringList{"Update...", "Update To Revision...", "Commit...", "Ignore", "", "Browse Repository...", "",
                           "Show In File Manager"}));
}

TEST_F(ContextMenus, AClickOnNoRowShowsNoMenu)
{
    bool shown = false;
    ContextualMenu::SetRunner([&shown](QMenu&, const QPoint&) -> QAction* {
        shown = true;
        return nullptr;
    });
    // Mouse events for the rows go to the viewport, not to the grid itself.
    QWidget* rows = Grid().viewport();
    const QPoint below(10, rows->height() - 5);
    // A precondition: the point lies below the last row.
    ASSERT_EQ(Grid().rowAt(below.y()), -1);
    QTest::mousePress(rows, Qt::RightButton, Qt::NoModifier, below);
    QContextMenuEvent request(QContextMenuEvent::Mouse, below, rows->mapToGlobal(below));
    QApplication::sendEvent(rows, &request);
    EXPECT_FALSE(Grid().HasSelection());
    EXPECT_FALSE(shown);
}

TEST_F(ContextMenus, EveryGridTagReachesItsCommand)
{
    const auto choose = [this](const QString& row, const QString& tag) {
        SCOPED_TRACE(tag.toStdString());
        ChooseInPopUps(tag);
        ContextClickGridRow(row);
        EXPECT_TRUE(shownTags.contains(tag));
    };
    // Each dialog command is checked by closing the window it opens; `seen` is replaced before
    // each one.
    std::shared_ptr<bool> seen = CloseWhenShown<frmUpdateList>();
    choose("a.txt", "Update");
    EXPECT_TRUE(*seen);
    seen = CloseWhenShown<frmSelectRevision>();
    choose("a.txt", "UpdateToRevision");
    EXPECT_TRUE(*seen);
    seen = CloseWhenShown<frmCommit>();
    choose("a.txt", "Commit");
    EXPECT_TRUE(*seen);
    seen = CloseWhenShown<frmChooseFile>();
    choose("a.txt", "ConflictChooseCopy");
    EXPECT_TRUE(*seen);
    seen = CloseWhenShown<frmLogMessages>();
    choose("a.txt", "ShowLog");
    EXPECT_TRUE(*seen);
    seen = CloseWhenShown<frmProperties>();
    choose("a.txt", "ShowFileInformation");
    EXPECT_TRUE(*seen);

    choose("a.txt", "GetLockFile");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Message, "Do you want to lock the selected file exclusively?");

    messages.clear();
    // PATH points at a folder that does not exist, so the external conflict and comparison tools
    // cannot start, and each command answers with a message naming its tool. PATH is restored
    // afterwards.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    choose("a.txt", "EditConflict");
    choose("a.txt", "CompareWithRevision");
    qputenv("PATH", path);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("meld"));
    EXPECT_TRUE(messages[1].contains("kdiff3")) << "the settings' comparison tool, kdiff3 by default";

    choose("a.txt", "ShowInFinder");
    EXPECT_EQ(revealed, QStringList{Wc() + "/a.txt"});

    choose("a.txt", "BrowseRepository");
    frmRespositoryBrowser* browser = ModalScript::FindVisible<frmRespositoryBrowser>();
    ASSERT_NE(browser, nullptr);
    browser->close();

    choose("a.txt", "MarkResolved");
    // Mark Resolved takes the conflict mark off a.txt's status.
    EXPECT_FALSE(svn.Svn({"status", Wc() + "/a.txt"}).startsWith("C"));

    choose("locked.txt", "ReleaseLockFile");
    EXPECT_EQ(messages.last(), "'locked.txt' was unlocked.");

    choose("new.txt", "Ignore");
    // Ignore writes new.txt into the working copy's svn:ignore property.
    EXPECT_EQ(svn.Svn({"propget", "svn:ignore", Wc()}).trimmed(), "new.txt");
}

TEST_F(ContextMenus, TheTreeMenuEndsWithCollapseOrExpandAndEveryTreeTagReachesItsCommand)
{
    const QStringList body = {"AddWorkingCopy",
                              "EditWorkingCopy",
                              "RemoveWorkingCopy",
                              "-",
                              "BrowseRepository",
                              "-",
                              "Update",
                              "UpdateToRevision",
                              "Commit",
                              "-",
                              "ShowFileInformation",
                              "ShowInFinder",
                              "ShowLog",
                              "-"};
    // The selected top node is collapsed first, so the menu ends with Expand.
    const int top = Tree().SelectedIndex();
    Tree().SetExpanded(top, false);
    EXPECT_EQ(ChooseInTreeMenu("Expand"), body + QStringList{"Expand"});
    EXPECT_TRUE(Tree().SelectedNode().Expanded());
    EXPECT_EQ(ChooseInTreeMenu("Collapse"), body + QStringList{"Collapse"});
    EXPECT_FALSE(Tree().SelectedNode().Expanded());

    QStringList chooserTitles;
    // The chooser records its title and answers with an empty FolderItem, so nothing is added.
    SetFolderChooser([&chooserTitles](QWidget*, const QString& title) {
        chooserTitles << title;
        return FolderItem();
    });
    ChooseInTreeMenu("AddWorkingCopy");
    EXPECT_EQ(chooserTitles, QStringList{"Add Working Copy..."});
    std::shared_ptr<bool> seen = CloseWhenShown<frmEditRoot>();
    ChooseInTreeMenu("EditWorkingCopy");
    EXPECT_TRUE(*seen);
    ChooseInTreeMenu("RemoveWorkingCopy");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].Message, "Are you sure you want to remove the selected working copy?");
    ChooseInTreeMenu("ShowInFinder");
    EXPECT_EQ(revealed, QStringList{Wc()});

    // Without a selected row only a working copy can be added.
    Tree().SetSelectedIndex(-1);
    // Row -1 aims below the rows.
    EXPECT_EQ(ChooseInTreeMenu("", -1), QStringList{"AddWorkingCopy"});
}

TEST_F(ContextMenus, TheBarsSecondButtonPopsTheTreeMenuUpAtTheButtonAndItsCommandTakesTheActiveList)
{
    // The grid keeps the focus while the bar is pressed, so the command acts on the grid's row.
    SelectRows({"sub"});
    ChooseInPopUps("ShowInFinder");
    // Press and release are sent separately; the button's IsDown state is checked after the
    // release.
    QTest::mousePress(&Bar(), Qt::LeftButton, Qt::NoModifier, ButtonCentre(1));
    QTest::mouseRelease(&Bar(), Qt::LeftButton, Qt::NoModifier, ButtonCentre(1));
    // The pop-up is anchored at the button's left edge, on the bar's top edge, in screen
    // coordinates.
    EXPECT_EQ(shownAt, Bar().mapToGlobal(QPoint(Bar().Buttons.at(1).StartOffset, 0)));
    EXPECT_EQ(shownTags.first(), "AddWorkingCopy");
    // 15 tags: the 14 tags of the tree menu's body plus its closing Expand or Collapse.
    EXPECT_EQ(shownTags.size(), 15);
    EXPECT_EQ(revealed, QStringList{Wc() + "/sub"});
    EXPECT_FALSE(Bar().Buttons.at(1).IsDown) << "the button comes up when the pop-up closes";

    // Dismissed: nothing runs.
    ChooseInPopUps("");
    // With the pop-up dismissed, neither the revealer nor a question runs.
    QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, ButtonCentre(1));
    EXPECT_EQ(revealed.size(), 1);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(ContextMenus, TheBarsFirstButtonAddsAWorkingCopyWithoutAMenu)
{
    bool menuShown = false;
    ContextualMenu::SetRunner([&menuShown](QMenu&, const QPoint&) -> QAction* {
        menuShown = true;
        return nullptr;
    });
    int chooserCalls = 0;
    SetFolderChooser([&chooserCalls](QWidget*, const QString&) {
        ++chooserCalls;
        return FolderItem();
    });
    // The first button goes straight to the folder chooser, and the pop-up runner is never called.
    QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, ButtonCentre(0));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(menuShown);
}

TEST_F(ContextMenus, Screenshots)
{
    // Each ScreenshotPopUps call sets the picture's name for the pop-up that the click after it
    // raises.
    ScreenshotPopUps("main-window-grid-menu-conflict.png");
    ContextClickGridRow("a.txt");
    ScreenshotPopUps("main-window-grid-menu-locked.png");
    ContextClickGridRow("locked.txt");
    ScreenshotPopUps("main-window-tree-menu.png");
    // The tree takes the focus, so the picture shows the tree's menu as the bar's second button
    // raises it.
    Tree().setFocus();
    QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, ButtonCentre(1));
}

} // namespace
