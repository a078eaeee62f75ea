#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Application.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Kind = MenuItem::Kind;

struct Row {
    QString name;
    Kind kind;
    QString caption; // "-" for a separator, which shows no text
    QString shortcut;
    bool autoEnable;
};

struct MenuRows {
    QString name;
    QString caption;
    bool autoEnable;
    QList<Row> entries;
};

// The bar as this desktop shows it: the About item and its separator in a trailing Help menu,
// Preferences and Quit last in the File menu.
const QList<MenuRows> kExpectedBar = {
    {"FileMenu",
     "&File",
     true,
     {
         {"FileUpdate", Kind::Plain, "Update", "Ctrl+U", true},
         {"FileUpdateToRevision", Kind::Plain, "Update To Revision...", "", false},
         {"FileCommit", Kind::Plain, "Commit...", "", false},
         {"UntitledMenu9", Kind::Plain, "-", "", false},
         {"FileIgnore", Kind::Plain, "Ignore", "", false},
         {"FileCompareWithRevision", Kind::Plain, "Compare With Revision...", "", false},
         {"WorkingCopyNewFolder", Kind::Plain, "New Folder...", "", true},
         {"WorkingCopyDelete", Kind::Plain, "Delete...", "", true},
         {"FileSaveAs", Kind::Plain, "Save As...", "Ctrl+S", true},
         {"UntitledMenu8", Kind::Plain, "-", "", false},
         {"FileFileInformation", Kind::Plain, "File Information...", "Ctrl+I", true},
         {"FileShowInFinder", Kind::Plain, "Show In File Manager", "", false},
         {"FileShowLog", Kind::Plain, "Show Log...", "", false},
         {"UntitledMenu7", Kind::Plain, "-", "", true},
         {"RootBrowseRepository", Kind::Plain, "Browse Repository...", "Ctrl+R", true},
         {"UntitledMenu6", Kind::Plain, "-", "", true},
         {"FilePreferences", Kind::Preferences, "Preferences...", "Ctrl+,", false},
         {"FileQuit", Kind::Quit, "Quit", "Ctrl+Q", true},
     }},
    {"EditMenu",
     "&Edit",
     true,
     {
         {"EditUndo", Kind::Plain, "&Undo", "Ctrl+Z", true},
         {"UntitledMenu5", Kind::Plain, "-", "", true},
         {"EditCut", Kind::Plain, "Cu&t", "Ctrl+X", true},
         {"EditCopy", Kind::Plain, "&Copy", "Ctrl+C", true},
         {"EditPaste", Kind::Plain, "&Paste", "Ctrl+V", true},
         {"EditClear", Kind::Plain, "Clear", "", true},
         {"UntitledMenu4", Kind::Plain, "-", "", true},
         {"EditSelectAll", Kind::Plain, "Select All", "Ctrl+A", true},
     }},
    {"ToolsMenu",
     "Tools",
     false,
     {
         {"RootSwitch", Kind::Plain, "Switch...", "", false},
         {"ToolsCleanup", Kind::Plain, "Clean Up", "", true},
         {"UntitledMenu3", Kind::Plain, "-", "", true},
         {"ToolsGetLock", Kind::Plain, "Get Lock...", "", true},
         {"ToolsReleaseLock", Kind::Plain, "Release Lock", "", true},
         {"UntitledMenu2", Kind::Plain, "-", "", true},
         {"RootAddRoot", Kind::Plain, "Add Working Copy...", "", true},
         {"RootEditRoot", Kind::Plain, "Edit Working Copy...", "", true},
         {"WorkingCopyRemove", Kind::Plain, "Remove Working Copy...", "", false},
         {"UntitledMenu1", Kind::Plain, "-", "", true},
         {"FileViewLog", Kind::Plain, "View Debug Log...", "", true},
     }},
    {"ConflictMenu",
     "Conflict",
     true,
     {
         {"ConflictEdit", Kind::Plain, "Edit...", "", false},
         {"ConflictChooseCopy", Kind::Plain, "Choose Copy...", "", false},
         {"UntitledMenu0", Kind::Plain, "-", "", false},
         {"ConflictMarkResolved", Kind::Plain, "Mark Resolved", "", false},
     }},
    {"HelpMenu",
     "&Help",
     false,
     {
         {"AppleAbout", Kind::ApplicationMenu, "About Vorlane...", "", true},
         {"UntitledMenu11", Kind::ApplicationMenu, "-", "", false},
     }},
};

class TestApplication : public Application {};

// A main window showing the shared bar, active and with the focus on a plain control.
class BarWindow : public QMainWindow {
public:
    BarWindow()
    {
        MainMenuBar().ShowIn(this);
        Control = new QPushButton(QStringLiteral("control"), this);
        setCentralWidget(Control);
        show();
        activateWindow();
        Control->setFocus();
    }
    QPushButton* Control;
};

MenuItem* Item(const char* name) { return MainMenuBar().Item(QString::fromLatin1(name)); }

// What the handlers of a window saw: their calls, and those that came once the window's own
// destructor had run.
struct HandlerCalls {
    bool ended = false;
    int hooks = 0;
    int runs = 0;
    int late = 0;
};

// Binds a handler of `item` and the enabling hook of `owner` (which enables the items that the
// windows below serve), as a window does in its constructor. The handlers capture the test's
// record, never the window, so a late call is only counted.
void BindNoting(QObject* owner, const char* item, HandlerCalls& calls)
{
    MenuHandlers& handlers = MenuHandlers::Of(owner);
    handlers.Bind(item, [&calls] {
        calls.late += calls.ended;
        ++calls.runs;
        return true;
    });
    handlers.SetEnableMenuItems([&calls] {
        calls.late += calls.ended;
        ++calls.hooks;
        Item("FileCommit")->setEnabled(true);
        Item("RootSwitch")->setEnabled(true);
    });
}

// A window as the program makes one over its main window: modal to it, showing the shared bar,
// with a text field to hold the focus, binding its handlers in its constructor.
class ClosingWindow : public QMainWindow {
    Q_OBJECT

public:
    ClosingWindow(QWidget* parent, HandlerCalls& calls) : QMainWindow(parent), m_Calls(calls)
    {
        MakeWindowModal(this, parent);
        MainMenuBar().ShowIn(this);
        First = new QLineEdit(this);
        setCentralWidget(First);
        BindNoting(this, "FileCommit", calls);
    }
    ~ClosingWindow() override { m_Calls.ended = true; }

    QLineEdit* First;

private:
    HandlerCalls& m_Calls;
};

// A subclass that binds one more item after its base did.
class SubclassedWindow : public ClosingWindow {
    Q_OBJECT

public:
    SubclassedWindow(QWidget* parent, HandlerCalls& calls) : ClosingWindow(parent, calls)
    {
        BindNoting(this, "RootSwitch", calls);
    }
};

// A window class without a meta-object of its own.
class PlainClosingWindow : public ClosingWindow {
public:
    using ClosingWindow::ClosingWindow;
};

}

TEST(MainMenuBar, ShowsTheMenuTableInOrderWithKindsCaptionsShortcutsAndFlags)
{
    const auto& menus = MainMenuBar().Menus();
    ASSERT_EQ(menus.size(), kExpectedBar.size());
    int named = 0;
    for (int m = 0; m < menus.size(); ++m) {
        const MenuRows& expected = kExpectedBar[m];
        MenuItem* menu = menus[m];
        SCOPED_TRACE(expected.name.toStdString());
        EXPECT_EQ(menu->Name(), expected.name);
        EXPECT_EQ(menu->text(), expected.caption);
        EXPECT_TRUE(menu->KeyboardShortcut().isEmpty());
        if (expected.name != "HelpMenu") {
            EXPECT_EQ(menu->AutoEnable(), expected.autoEnable);
            ++named;
        }
        const QList<QAction*> actions = menu->Menu()->actions();
        ASSERT_EQ(actions.size(), expected.entries.size());
        for (int e = 0; e < actions.size(); ++e) {
            const Row& row = expected.entries[e];
            auto* entry = dynamic_cast<MenuItem*>(actions[e]);
            ASSERT_NE(entry, nullptr);
            SCOPED_TRACE(row.name.toStdString());
            EXPECT_EQ(entry->Name(), row.name);
            EXPECT_EQ(entry->ItemKind(), row.kind);
            EXPECT_EQ(entry->isSeparator(), row.caption == "-");
            EXPECT_EQ(entry->text(), entry->isSeparator() ? QString() : row.caption);
            EXPECT_EQ(entry->KeyboardShortcut(), row.shortcut);
            EXPECT_EQ(entry->shortcut(), QKeySequence(row.shortcut));
            EXPECT_EQ(entry->AutoEnable(), row.autoEnable);
            ++named;
        }
    }
    EXPECT_EQ(named, 47);
    // The bar's own widget shows the same menus.
    ASSERT_EQ(MainMenuBar().actions().size(), menus.size());
    for (int m = 0; m < menus.size(); ++m)
        EXPECT_EQ(MainMenuBar().actions()[m], menus[m]);
}

TEST(MainMenuBar, IsBuiltOnceAndFindsItemsByNameAnywhere)
{
    class MainMenuBar* first = &MainMenuBar();
    EXPECT_EQ(&MainMenuBar(), first);
    EXPECT_EQ(first->Item("FileMenu"), first->Menus().first());
    EXPECT_EQ(first->Item("ConflictMarkResolved")->text(), "Mark Resolved");
    EXPECT_EQ(first->Item("AppleAbout")->text(), "About Vorlane...");
    EXPECT_EQ(first->Item("UntitledMenu11")->ItemKind(), Kind::ApplicationMenu);
    EXPECT_EQ(first->Item("UntitledMenu10"), nullptr);
    EXPECT_EQ(first->Item("Nothing"), nullptr);

    // The accessors read the application object's bar.
    EXPECT_EQ(AppleAbout(), nullptr);
    TestApplication application;
    application.SetMenuBar(first);
    EXPECT_EQ(AppleAbout(), first->Item("AppleAbout"));
    EXPECT_EQ(EditSelectAll(), first->Item("EditSelectAll"));
    EXPECT_EQ(FilePreferences(), first->Item("FilePreferences"));
    EXPECT_EQ(FileShowLog(), first->Item("FileShowLog"));
    EXPECT_EQ(FileSaveAs(), first->Item("FileSaveAs"));

    // A window shows the same items: a state set through an accessor is what the window shows.
    QMainWindow window;
    first->ShowIn(&window);
    QMenuBar* shown = window.menuBar();
    ASSERT_NE(shown, first);
    EXPECT_EQ(shown->actions(), first->actions());
    FileShowLog()->setEnabled(false);
    EXPECT_FALSE(first->Item("FileMenu")->Menu()->actions()[12]->isEnabled());
    FileShowLog()->setEnabled(true);
    EXPECT_TRUE(first->Item("FileMenu")->Menu()->actions()[12]->isEnabled());
}

TEST(MainMenuBar, AShortcutRunsItsCommandOnlyWhileTheItemIsEnabled)
{
    BarWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs));
    bool allowed = true;
    int runs = 0;
    MenuHandlers& handlers = MenuHandlers::Of(&window);
    handlers.Bind("FileUpdate", [&] {
        ++runs;
        return true;
    });
    handlers.SetEnableMenuItems([&] { Item("FileUpdate")->setEnabled(allowed); });

    QTest::keyClick(window.Control, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    // The state shown was decided while the command was allowed; the key must not run it now.
    allowed = false;
    QTest::keyClick(window.Control, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    // Nor may a stale enabled state let a chosen item through.
    Item("FileUpdate")->setEnabled(true);
    Item("FileUpdate")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Item("FileUpdate")->isEnabled());

    // And a stale disabled state does not block an allowed command.
    allowed = true;
    QTest::keyClick(window.Control, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(runs, 2);
}

TEST(MainMenuBar, EnablingPassFollowsHandlersAndAutoEnable)
{
    BarWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs));
    MenuHandlers& handlers = MenuHandlers::Of(&window);
    handlers.Bind("FileUpdate", [] { return true; }); // AutoEnable on
    handlers.Bind("FileCommit", [] { return true; }); // AutoEnable off
    handlers.Bind("RootSwitch", [] { return true; }); // AutoEnable off, enabled by the window
    handlers.SetEnableMenuItems([] { Item("RootSwitch")->setEnabled(true); });

    MainMenuBar().RunEnablingPass();
    EXPECT_TRUE(Item("FileUpdate")->isEnabled());
    EXPECT_FALSE(Item("FileCommit")->isEnabled());
    EXPECT_TRUE(Item("RootSwitch")->isEnabled());
    EXPECT_FALSE(Item("ToolsCleanup")->isEnabled()); // AutoEnable on, but nobody serves it
    EXPECT_TRUE(Item("FileQuit")->isEnabled());
    EXPECT_FALSE(Item("EditCopy")->isEnabled()); // no text field has the focus
    // A menu whose own AutoEnable is off still opens with its enabled entries.
    EXPECT_TRUE(Item("ToolsMenu")->isEnabled());

    // Opening a menu runs the pass.
    Item("RootSwitch")->setEnabled(false);
    Item("ToolsMenu")->Menu()->popup(window.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(Item("RootSwitch")->isEnabled());
    Item("ToolsMenu")->Menu()->close();
}

TEST(MainMenuBar, TheFocusedControlIsAskedBeforeItsWindowAndTheWindowBeforeTheApplication)
{
    TestApplication application;
    application.SetMenuBar(&MainMenuBar());
    QStringList ran;
    MenuHandlers::Of(&application).Bind("AppleAbout", [&] {
        ran << "application";
        return false;
    });
    BarWindow browser;
    BarWindow main;
    for (BarWindow* window : {&browser, &main}) {
        MenuHandlers& handlers = MenuHandlers::Of(window);
        handlers.Bind("FileShowLog", [&ran, window, &browser] {
            ran << (window == &browser ? "browser" : "main");
            return true;
        });
        // FileShowLog has AutoEnable off: each window enables it itself.
        handlers.SetEnableMenuItems([] { FileShowLog()->setEnabled(true); });
    }
    MenuHandlers::Of(main.Control).Bind("FileShowLog", [&] {
        ran << "control";
        return false; // not dealt with: the window is asked next
    });

    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, Waiting::kHangGuardMs));
    main.Control->setFocus();
    Item("FileShowLog")->trigger();
    EXPECT_EQ(ran, (QStringList{"control", "main"}));

    ran.clear();
    browser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&browser, Waiting::kHangGuardMs));
    Item("FileShowLog")->trigger();
    Item("AppleAbout")->trigger();
    EXPECT_EQ(ran, (QStringList{"browser", "application"}));
}

TEST(MainMenuBar, EditCommandsServeTheFocusedTextField)
{
    QMainWindow window;
    MainMenuBar().ShowIn(&window);
    auto* field = new QLineEdit("hello world", &window);
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs));
    field->setFocus();

    field->setSelection(0, 5);
    MainMenuBar().RunEnablingPass();
    EXPECT_TRUE(Item("EditCopy")->isEnabled());
    EXPECT_TRUE(Item("EditCut")->isEnabled());
    Item("EditCut")->trigger();
    EXPECT_EQ(field->text(), " world");
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");

    field->setReadOnly(true);
    field->selectAll();
    MainMenuBar().RunEnablingPass();
    EXPECT_TRUE(Item("EditCopy")->isEnabled());
    EXPECT_FALSE(Item("EditCut")->isEnabled());
    EXPECT_FALSE(Item("EditPaste")->isEnabled());
    Item("EditClear")->trigger();
    EXPECT_EQ(field->text(), " world");
}

// While a window is being destroyed its fields give up the focus, and the menu bar runs an
// enabling pass each time: none of the window's handlers may run then, whatever the window's class,
// while they all serve as long as the window lives.
TEST(MainMenuBar, AWindowsHandlersServeWhileItLivesAndNeverOnceItsDestructionHasBegun)
{
    BarWindow main;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, Waiting::kHangGuardMs));
    struct Case {
        const char* name;
        std::function<ClosingWindow*(HandlerCalls&)> make;
        QStringList items;
    };
    const Case cases[] = {
        {"a window class of its own",
         [&](HandlerCalls& calls) { return new ClosingWindow(&main, calls); },
         {"FileCommit"}},
        {"a subclass binding more",
         [&](HandlerCalls& calls) { return new SubclassedWindow(&main, calls); },
         {"FileCommit", "RootSwitch"}},
        {"a subclass without a meta-object",
         [&](HandlerCalls& calls) { return new PlainClosingWindow(&main, calls); },
         {"FileCommit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerCalls calls;
        ClosingWindow* window = c.make(calls);
        window->show();
        window->activateWindow();
        // A window modal to the active one counts as active at once; wait until it is itself.
        ASSERT_TRUE(Waiting::Until([&] { return window->isActiveWindow(); }));
        window->First->setFocus();

        MainMenuBar().RunEnablingPass();
        for (const QString& item : c.items) {
            EXPECT_TRUE(MainMenuBar().Item(item)->isEnabled()) << item.toStdString();
            MainMenuBar().Item(item)->trigger();
        }
        EXPECT_EQ(calls.runs, c.items.size());
        EXPECT_GT(calls.hooks, 0);

        // Closed before the window system's activation of it has arrived, as when a window closes
        // right after it was brought forward: it is then the active window, with the focus in it,
        // while it is destroyed.
        window->activateWindow();
        window->close();
        ASSERT_TRUE(Waiting::Until([&] { return QApplication::activeWindow() == window; }));
        delete window;
        EXPECT_EQ(calls.late, 0);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, Waiting::kHangGuardMs));
    }
}

#include "MenuBarTest.moc"
