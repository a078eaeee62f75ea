// The menu bar worked from the keyboard (Alt and a menu's letter, the arrow keys, Return), or with
// the mouse once Escape has left it in keyboard mode, holds the focus meanwhile; its items are still
// those of the list the user works in, and the command chosen acts on that list's selection. Keys
// go where the desktop sends them, through the shortcut matching that finds the menu bar's letters.
#include "MenusFixture.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "dialogs/frmSelectRevision.h"
#include "engine/Settings.h"
#include "framework/system/FileManager.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/mainwindow-commands/FakeTool.h"
#include "tests/support/Waiting.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using KeyboardMenus = MenusFixture;

QStringList Sorted(QStringList items)
{
    items.sort();
    return items;
}

// Where the desktop sends a key: to the open menu, which holds the keyboard, else to the control
// that has the focus in the window the user works in. (The offscreen platform makes every menu it
// shows the active window and leaves a hidden one active once it closes, which no desktop does; the
// key goes to the window's own focus widget instead of the application's.)
QWidget* KeyTarget(QWidget& window)
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : window.focusWidget();
}

void Key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(window), key, modifiers);
}

// Alt held down while F is pressed: the File menu opens and the menu bar takes the focus.
void AltF(QWidget& window)
{
    QTest::keyPress(KeyTarget(window), Qt::Key_Alt, Qt::AltModifier);
    Key(window, Qt::Key_F, Qt::AltModifier);
    QTest::keyRelease(KeyTarget(window), Qt::Key_Alt, Qt::NoModifier);
}

QMenu* ShownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The names of the entries that the menu shown now offers enabled.
QStringList EnabledInShownMenu()
{
    QStringList enabled;
    if (QMenu* menu = ShownMenu())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                enabled << static_cast<MenuItem*>(action)->Name();
    return enabled;
}

// The names among `names` that `served` holds, in their order.
QStringList Served(const QStringList& names, const QStringList& served)
{
    QStringList kept;
    for (const QString& name : names)
        if (served.contains(name))
            kept << name;
    return kept;
}

// The menu title of the window's menu bar that opens the menu of that name.
QAction* Title(QMainWindow& window, const QString& menu)
{
    for (QAction* title : window.menuBar()->actions())
        if (static_cast<MenuItem*>(title)->Name() == menu)
            return title;
    return nullptr;
}

void ClickTitle(QMainWindow& window, const QString& menu)
{
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(Title(window, menu)).center());
}

const QStringList kMenus = {"FileMenu", "EditMenu", "ToolsMenu", "ConflictMenu"};

// Each way of working the menus, reading the enabled entries of every menu it opens.
struct Way {
    const char* name;
    std::function<QStringList(QMainWindow&)> readMenus;
};

const QList<Way> kWays = {
    {"Alt+F and the arrow keys",
     [](QMainWindow& window) {
         AltF(window);
         QStringList enabled;
         for (const QString& menu : kMenus) {
             EXPECT_EQ(ShownMenu() ? ShownMenu()->objectName() : QString(), menu);
             enabled << EnabledInShownMenu();
             if (menu != kMenus.last())
                 Key(window, Qt::Key_Right);
         }
         Key(window, Qt::Key_Escape); // the menu closes, the bar keeps the focus
         Key(window, Qt::Key_Escape); // the bar gives the focus back
         return enabled;
     }},
    {"the mouse once Escape closed another menu",
     [](QMainWindow& window) {
         // Escape closes the menu and leaves the bar worked from the keyboard.
         ClickTitle(window, kMenus.last());
         Key(window, Qt::Key_Escape);
         QStringList enabled;
         for (const QString& menu : kMenus) {
             ClickTitle(window, menu);
             EXPECT_EQ(ShownMenu() ? ShownMenu()->objectName() : QString(), menu);
             enabled << EnabledInShownMenu();
             Key(window, Qt::Key_Escape);
         }
         Key(window, Qt::Key_Escape);
         return enabled;
     }},
};

// Works the menus from the keyboard: Alt+F, Right to the menu, Down to the item, Return. False
// when the item cannot be reached (a disabled item is passed over).
bool ChooseFromKeyboard(QWidget& window, const QString& menu, const QString& item)
{
    AltF(window);
    for (int i = 0; i < kMenus.size() && ShownMenu() && ShownMenu()->objectName() != menu; ++i)
        Key(window, Qt::Key_Right);
    QMenu* shown = ShownMenu();
    if (!shown || shown->objectName() != menu)
        return false;
    for (int i = 0; i <= shown->actions().size(); ++i) {
        const auto* active = static_cast<MenuItem*>(shown->activeAction());
        if (active && active->Name() == item) {
            Key(window, Qt::Key_Return);
            return true;
        }
        Key(window, Qt::Key_Down);
    }
    Key(window, Qt::Key_Escape);
    Key(window, Qt::Key_Escape);
    return false;
}

} // namespace

TEST_F(KeyboardMenus, ItemsAreEnabledForTheListTheUserWorksIn)
{
    struct Situation {
        const char* name;
        std::function<void()> select;
        QStringList named;  // items of the list worked in that must be enabled
        QStringList absent; // items that must not
    };
    const QList<Situation> situations = {
        {"a conflicted file in the grid",
         [this] { SelectRows({"a.txt"}); },
         {"ConflictEdit", "ConflictChooseCopy", "ConflictMarkResolved", "FileCompareWithRevision", "ToolsGetLock"},
         {"FileIgnore"}},
        {"a file whose lock this working copy holds", [this] { SelectRows({"locked.txt"}); }, {"ToolsReleaseLock"}, {}},
        {"a non-versioned file", [this] { SelectRows({"new.txt"}); }, {"FileIgnore"}, {"FileCompareWithRevision"}},
        {"the tree's folder, pressed after a conflicted grid row",
         [this] {
             SelectRows({"a.txt"});
             QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, QPoint(40, Tree().NodeHeight() / 2));
         },
         {"RootEditRoot", "FileFileInformation"},
         {"ConflictMarkResolved", "FileCompareWithRevision", "ToolsGetLock", "WorkingCopyDelete"}},
        // The toolbar is not read again when only the focus moves: the items that follow it keep
        // its state for the grid's ignored row.
        {"the tree after the focus alone moved from an ignored grid row",
         [this] {
             SelectRows({"build.o"});
             Tree().setFocus(Qt::TabFocusReason);
         },
         {"RootEditRoot", "FileFileInformation", "WorkingCopyDelete"},
         {"FileUpdate", "FileIgnore"}},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        situation.select();
        QWidget* list = QApplication::focusWidget();
        ASSERT_TRUE(list == &Grid() || list == &Tree());
        // What a click on a menu shows: the focus stays in the list.
        const QStringList expected = EnabledItems();
        for (const QString& item : situation.named)
            ASSERT_TRUE(expected.contains(item)) << item.toStdString();
        for (const QString& item : situation.absent)
            ASSERT_FALSE(expected.contains(item)) << item.toStdString();

        for (const Way& way : kWays) {
            SCOPED_TRACE(way.name);
            const QStringList shown = way.readMenus(*window);
            EXPECT_EQ(Sorted(Served(shown, ServedItems())), Sorted(expected));
            EXPECT_EQ(QApplication::focusWidget(), list) << "the focus goes back to the list";
        }
    }
}

// The command chosen from the keyboard acts on the selection of the list worked in, also after a
// window of its own has been in front of the main one.
TEST_F(KeyboardMenus, TheChosenCommandActsOnTheListTheUserWorksIn)
{
    QStringList revealed;
    SetFileManagerRevealer([&revealed](const QString& path) {
        revealed << path;
        return true;
    });
    App().SettingsManager->SetComparisonTool(0);
    const FakeTool meld("meld");
    bool chooserShown = false;
    script.WhenShown<frmSelectRevision>([&chooserShown](frmSelectRevision& chooser) {
        chooserShown = true;
        chooser.findChild<QPushButton*>("btnOk")->click();
    });

    struct Row {
        const char* name;
        std::function<void()> select;
        const char* menu;
        const char* item;
        std::function<void()> check;
    };
    const QList<Row> rows = {
        {"Show In File Manager on a grid row", [this] { SelectRows({"new.txt"}); }, "FileMenu", "FileShowInFinder",
         [&] { EXPECT_EQ(revealed, QStringList{Wc() + "/new.txt"}); }},
        {"Show In File Manager on the tree's folder, pressed after a grid row",
         [this] {
             SelectRows({"new.txt"});
             QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, QPoint(40, Tree().NodeHeight() / 2));
         },
         "FileMenu", "FileShowInFinder", [&] { EXPECT_EQ(revealed, QStringList{Wc()}); }},
        {"Compare With Revision, its revision chooser in front", [this] { SelectRows({"a.txt"}); }, "FileMenu",
         "FileCompareWithRevision",
         [&] {
             ASSERT_TRUE(chooserShown);
             const QStringList arguments = meld.NextArguments();
             ASSERT_FALSE(arguments.isEmpty());
             EXPECT_EQ(arguments.first(), Wc() + "/a.txt");
         }},
        {"Mark Resolved", [this] { SelectRows({"a.txt"}); }, "ConflictMenu", "ConflictMarkResolved",
         [&] {
             EXPECT_FALSE(svn.Svn({"status", Wc() + "/a.txt"}).startsWith("C"));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.select();
        revealed.clear();
        EXPECT_TRUE(ChooseFromKeyboard(*window, row.menu, row.item));
        row.check();
    }
    SetFileManagerRevealer({});
}

// A window that shows the menu bar as its own serves its items from the keyboard as well, the main
// window's lists aside.
TEST_F(KeyboardMenus, TheRepositoryBrowserServesItsOwnItemsFromTheKeyboard)
{
    SelectTreeFolder(Wc());
    ASSERT_TRUE(ChooseFromKeyboard(*window, "FileMenu", "RootBrowseRepository"));
    QPointer<frmRespositoryBrowser> browser;
    ASSERT_TRUE(Waiting::Until([&] {
        browser = ModalScript::FindVisible<frmRespositoryBrowser>();
        return browser && browser->isActiveWindow() &&
            RepositoryNode::From(browser->Tree().SelectedNode()).Path() == TrunkUrl() + "/";
    }));

    AltF(*browser);
    ASSERT_NE(ShownMenu(), nullptr);
    // Show Log for the browser's folder; Save As only for a file; none of the main window's items.
    EXPECT_EQ(Served(EnabledInShownMenu(), ServedItems() + QStringList{"FileSaveAs"}), QStringList{"FileShowLog"});
    Key(*browser, Qt::Key_Escape);
    Key(*browser, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget()->window(), browser.data());

    browser->close();
    EXPECT_TRUE(Waiting::Until([&] { return browser.isNull(); }));
}
