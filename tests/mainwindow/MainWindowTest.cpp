/*
 * Tests the main window as it first opens: the toolbar's order and enabled state, and how the
 * window's place, size and splitter position are read from and written back to the MainWindow
 * element of the settings document. It also checks the splitter's limits, closing while a command
 * runs, and how the folder tree looks with focus. Store and Stored write and read that element
 * through the application's settings manager. Ended reads the process's entry under /proc to tell
 * when a child has exited. Each test builds its own frmMain after the fixture has loaded an empty
 * settings document.
 */
#include "MainWindowFixture.h"
#include "engine/SubVersionShell.h"
#include "engine/XmlUtilities.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QtTest/QTest>
#include <csignal>
#include <optional>
#include <vector>

namespace {
// Centred on the main screen at the design size.
QRect FrameworkPlacement()
{
    // The design-size rectangle centred on the primary screen's available area, which is where a
    // window with Left and Top of -1 is expected to land.
    QRect placed(QPoint(0, 0), frmMain::kDesignSize);
    placed.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    return placed;
}

QDomElement MainWindowElement() { return App().SettingsManager->GetNamedNode(QStringLiteral("MainWindow")); }

QString Stored(const QString& name)
{
    const QDomElement value = Utilities::FindChild(MainWindowElement(), name);
    // Answers "<missing>" when there is no element, so a test can tell an absent value from an
    // empty one.
    return value.isNull() ? QStringLiteral("<missing>") : value.text();
}

// An empty value is an element without text, as a settings file holds it.
void Store(const QString& name, const QString& value)
{
    // SetNamedNodeValue may leave a text node even for an empty value, so the element's children
    // are removed afterwards.
    Utilities::SetNamedNodeValue(MainWindowElement(), name, value);
    if (value.isEmpty()) {
        QDomElement element = Utilities::FindChild(MainWindowElement(), name);
        while (element.hasChildNodes())
            element.removeChild(element.firstChild());
    }
}

// The process has ended (gone, or only waiting to be reaped).
bool Ended(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process whose stat entry cannot be opened no longer exists.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter comes two characters after the last ')', because the command name in
    // parentheses may itself contain spaces or parentheses. "Z" means the process has exited but
    // has not been reaped.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}
} // namespace

TEST_F(MainWindowTest, OpensWithTheToolbarInItsOrderAndOnlyRefreshEnabled)
{
    frmMain window;
    QStringList order;
    QStringList enabled;
    for (QAction* item : window.findChild<QToolBar*>(QStringLiteral("toolbar"))->actions()) {
        order << item->objectName();
        // Separators are recorded in the order list but never count as enabled and need no icon.
        if (item->isEnabled() && !item->isSeparator())
            enabled << item->objectName();
        if (!item->isSeparator()) {
            EXPECT_FALSE(item->icon().isNull()) << item->objectName().toStdString() << " has no picture";
        }
    }
    EXPECT_EQ(order,
              (QStringList{"btnBack", "btnForward", "StandardToolbarItem1", "btnShowLogs", "btnUpdate", "btnCommit",
                           "StandardToolbarItem2", "btnRefresh", "StandardToolbarItem3", "btnNewFolder", "btnDelete"}));
    EXPECT_EQ(enabled, QStringList{"btnRefresh"});
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("btnShowLogs"))->text(), QStringLiteral("Show Log"));
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("btnNewFolder"))->text(), QStringLiteral("New Folder..."));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vorlane"));
    for (const char* name : {"lstLocalPaths", "contextBar", "grdList", "statusBar", "WindowSplitter1"})
        EXPECT_NE(window.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(MainWindowTest, FirstStartStoresTheDefaultsAndClosingTheRealValues)
{
    frmMain window;
    // Constructing the window writes the defaults before it is ever shown: Left and Top of -1, a
    // size of 663 by 491, and a splitter position of 196.
    EXPECT_EQ(Stored(QStringLiteral("Left")), QStringLiteral("-1"));
    EXPECT_EQ(Stored(QStringLiteral("Top")), QStringLiteral("-1"));
    EXPECT_EQ(Stored(QStringLiteral("Width")), QStringLiteral("663"));
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("491"));
    EXPECT_EQ(Stored(QStringLiteral("SplitterPosition")), QStringLiteral("196"));

    EXPECT_EQ(window.geometry(), FrameworkPlacement());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    EXPECT_EQ(window.SplitterPosition(), 196);
    const QRect placed = window.geometry();

    // Closing writes the real values back: the position the window system chose, the new size 700
    // by 520, and 230 for the first pane.
    window.resize(700, 520);
    window.findChild<QSplitter*>()->setSizes({230, 400});
    window.close();
    EXPECT_EQ(Stored(QStringLiteral("Left")), QString::number(placed.left()));
    EXPECT_EQ(Stored(QStringLiteral("Top")), QString::number(placed.top()));
    EXPECT_EQ(Stored(QStringLiteral("Width")), QStringLiteral("700"));
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("520"));
    EXPECT_EQ(Stored(QStringLiteral("SplitterPosition")), QStringLiteral("230"));
}

// Stored values and where they put the window. Left and Top of -1 keep the window system's place
// (centred on the main screen), each axis on its own; every value is read as the number it begins
// with, 0 when it begins with none.
TEST_F(MainWindowTest, StoredGeometryTable)
{
    struct Case {
        const char* left;
        const char* top;
        const char* width;
        const char* height;
        const char* splitter;
        std::optional<int> x; // nullopt: the window system's place
        std::optional<int> y;
        QSize size;
        int splitterPosition;
    };
    // Traced: "40px" reads as 40, "abc" as 0, " 700.9" as 700 and "5e2" as 500. Only exactly -1
    // keeps the window system's place, so "-20" and "-30" are used as given. Empty strings fall
    // back to the defaults and to the centred place.
    const std::vector<Case> cases = {
        {"-1", "200", "663", "491", "196", std::nullopt, 200, {663, 491}, 196},
        {"150", "-1", "600", "450", "150", 150, std::nullopt, {600, 450}, 150},
        {"-20", "-30", "640", "480", "0", -20, -30, {640, 480}, 0},
        {"40px", "abc", " 700.9", "5e2", "250 wide", 40, 0, {700, 500}, 250},
        {"", "", "", "", "", std::nullopt, std::nullopt, {663, 491}, 196},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.width << " " << c.height);
        Store(QStringLiteral("Left"), QString::fromLatin1(c.left));
        Store(QStringLiteral("Top"), QString::fromLatin1(c.top));
        Store(QStringLiteral("Width"), QString::fromLatin1(c.width));
        Store(QStringLiteral("Height"), QString::fromLatin1(c.height));
        Store(QStringLiteral("SplitterPosition"), QString::fromLatin1(c.splitter));
        // Confirms that Store left an empty element rather than none, so the last case really
        // reads empty values.
        if (QString::fromLatin1(c.left).isEmpty()) {
            EXPECT_EQ(Stored(QStringLiteral("Left")), QString()) << "an empty value is not replaced by its default";
        }

        frmMain window;
        // Where the window asks to be put (the window system may keep a frame on the screen).
        const QRect home = FrameworkPlacement();
        EXPECT_EQ(window.geometry().left(), c.x.value_or(home.left()));
        EXPECT_EQ(window.geometry().top(), c.y.value_or(home.top()));
        EXPECT_EQ(window.size(), c.size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
        EXPECT_EQ(window.SplitterPosition(), c.splitterPosition);

        window.close();
        // After closing, the values written back are the actual position, so a stored -1 is
        // replaced by the coordinates of the centred place.
        EXPECT_EQ(Stored(QStringLiteral("Left")), QString::number(window.geometry().left()));
        EXPECT_EQ(Stored(QStringLiteral("Top")), QString::number(window.geometry().top()));
    }
}

TEST_F(MainWindowTest, TheGridSideStaysAtLeast200WideAndTheTreeSideMayClose)
{
    // 1000 is wider than the window, so the grid side is held at its 200-pixel minimum. The
    // splitter position is then the splitter's width minus the handle and those 200 pixels.
    Store(QStringLiteral("SplitterPosition"), QStringLiteral("1000"));
    frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("WindowSplitter1"));
    EXPECT_EQ(splitter->sizes().value(1), 200);
    EXPECT_EQ(window.SplitterPosition(), splitter->width() - splitter->handleWidth() - 200);

    // The tree side may shrink to nothing, and that 0 is what gets stored on close.
    splitter->setSizes({0, splitter->width()});
    EXPECT_EQ(window.SplitterPosition(), 0) << "the tree side closed";
    window.close();
    EXPECT_EQ(Stored(QStringLiteral("SplitterPosition")), QStringLiteral("0"));
}

TEST_F(MainWindowTest, ClosingEndsACommandThatStillRuns)
{
    frmMain window;
    window.show();
    // "sleep 30" keeps the command running long enough for close to find it still active. Close
    // must return true without asking anything, and the process must then reach /proc as gone or
    // as a zombie.
    window.Subversion().Execute(QStringLiteral("sleep 30"));
    const int pid = window.Subversion().ProcessId();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(window.close()) << "the window asks nothing";
    EXPECT_FALSE(window.Subversion().IsRunning());
    EXPECT_TRUE(Waiting::Until([pid] { return Ended(pid); }));
}

TEST_F(MainWindowTest, EmptyWindowScreenshot)
{
    frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    EXPECT_TRUE(window.grab().save(OutputFile(QStringLiteral("main-window-empty.png"))));
}

TEST_F(MainWindowTest, TheFolderTreeDrawsNoFocusRing)
{
    frmMain window;
    window.show();
    // Waits for the window to become active, not just exposed, so that the focus changes below
    // take effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs));
    auto* tree = window.findChild<SubversionTree*>(QStringLiteral("lstLocalPaths"));
    window.findChild<SubversionGrid*>(QStringLiteral("grdList"))->setFocus();
    // Lets the focus change and the repaint it causes happen before the tree is grabbed.
    QApplication::processEvents();
    const QImage unfocused = tree->grab().toImage();

    tree->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tree->HasFocus());
    EXPECT_EQ(tree->grab().toImage(), unfocused) << "the tree looks the same with the keyboard focus";
}
