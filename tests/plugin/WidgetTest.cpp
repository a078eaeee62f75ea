// HostControlWidget with a control registered by the test, and the application's TreeView wrapper
// over the real library.
#include "PluginTestSupport.h"

#include "TreeViewData.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/ui/HostControlWidget.h"

#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_Log;
// Set just before the press and cleared by the handler that deletes it, so the window is deleted
// only once.
QWidget* g_WindowToDelete = nullptr;
// The click callback's return value; false tells the host not to track the press, so no drag or
// release follows.
bool g_TrackPress = true;

struct ProbeData {
    // A record only so the control has an instance size to register.
    int32_t unused;
};
PluginControlDefinition g_Probe{};
PluginControlBehaviour g_ProbeBehaviour{};
const PluginEventDefinition g_ProbeEvents[] = {{"Ping()", 0}};

template <typename F>
PluginFunction Fn(F* f)
{
    return reinterpret_cast<PluginFunction>(f);
}

// Formats entries such as "click 25,36" to compare with the log.
std::string Point(const char* what, int32_t x, int32_t y)
{
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
}

void DefineProbe()
{
    g_Log.clear();
    PluginControlBehaviour& b = g_ProbeBehaviour;
    b = PluginControlBehaviour{};
    // Captureless lambdas convert to the plain function pointers the behaviour fields hold.
    b.constructorFunction = [](PluginControl) { g_Log.push_back("construct"); };
    b.destructorFunction = [](PluginControl) { g_Log.push_back("destroy"); };
    b.openFunction = [](PluginControl) { g_Log.push_back("open"); };
    b.closeFunction = [](PluginControl) { g_Log.push_back("close"); };
    b.redrawFunction = [](PluginControl) { g_Log.push_back("paint"); };
    // The Ping handler is fetched on every click, so a handler set at any time before the press is
    // used; logging after it shows the click finished even when the handler deleted the window.
    b.clickFunction = [](PluginControl c, int32_t x, int32_t y, int32_t modifiers) {
        // An application handler runs inside the click (it may close the window).
        auto ping =
            ServiceOf<PluginGetEventInstanceFn>(*HostRuntime::Current(), "GetEventInstance")(c, &g_ProbeEvents[0]);
        if (ping)
            reinterpret_cast<void (*)(PluginControl)>(ping)(c);
        g_Log.push_back(Point("click", x, y) + " mods " + std::to_string(modifiers));
        return g_TrackPress;
    };
    b.mouseDragFunction = [](PluginControl, int32_t x, int32_t y) { g_Log.push_back(Point("drag", x, y)); };
    b.mouseUpFunction = [](PluginControl, int32_t x, int32_t y) { g_Log.push_back(Point("up", x, y)); };
    b.keyDownFunction = [](PluginControl, int32_t, int32_t keyCode, int32_t modifiers) {
        g_Log.push_back("key " + std::to_string(keyCode) + " mods " + std::to_string(modifiers));
        return true;
    };
    b.gotFocusFunction = [](PluginControl) { g_Log.push_back("got focus"); };
    b.lostFocusFunction = [](PluginControl) { g_Log.push_back("lost focus"); };
    b.stateChangedFunction = [](PluginControl, uint32_t flags) { g_Log.push_back("state " + std::to_string(flags)); };
    b.mouseWheelFunction = [](PluginControl, int32_t, int32_t, int32_t delta) {
        g_Log.push_back("wheel " + std::to_string(delta));
        return true;
    };
    // Host event instances: MouseMove gets moves with no press tracked, and MouseExit gets the
    // Leave event.
    static const PluginEventInstanceDefinition instances[] = {
        {"MouseMove", Fn(+[](PluginControl, int32_t x, int32_t y) { g_Log.push_back(Point("move", x, y)); })},
        {"MouseExit", Fn(+[](PluginControl) { g_Log.push_back("exit"); })},
    };
    // The 120 and 90 set the widget's initial size, which the first test checks.
    g_Probe = PluginControlDefinition{
        PLUGIN_RECORD_VERSION, "Probe", sizeof(ProbeData), 0, 0,         0, 120, 90, nullptr, 0, nullptr, 0,
        g_ProbeEvents,         1,       &g_ProbeBehaviour, 0, instances, 2};
}

class ProbeWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        DefineProbe();
        g_TrackPress = true;
        runtime = std::make_unique<HostRuntime>();
        // Registered per test on a new runtime, so no state carries over from an earlier test.
        ASSERT_TRUE(runtime->RegisterControl(&g_Probe));
    }
    std::unique_ptr<HostRuntime> runtime;
};

bool Logged(const std::string& entry) { return std::find(g_Log.begin(), g_Log.end(), entry) != g_Log.end(); }

} // namespace

// The widget constructs the control at once, opens it only when shown, paints on grab, and closes
// then destroys it when deleted.
TEST_F(ProbeWidgetTest, IsSizedFromTheRecordAndOpensBeforeItIsShown)
{
    QWidget window;
    auto* widget = new HostControlWidget("Probe", &window);
    EXPECT_EQ(widget->size(), QSize(120, 90));
    EXPECT_EQ(g_Log, (std::vector<std::string>{"construct"}));
    window.show();
    EXPECT_TRUE(widget->IsOpen());
    EXPECT_TRUE(Logged("open"));
    widget->grab();
    EXPECT_TRUE(Logged("paint"));
    g_Log.clear();
    delete widget;
    EXPECT_EQ(g_Log, (std::vector<std::string>{"close", "destroy"}));
}

TEST_F(ProbeWidgetTest, ForwardsMouseKeysWheelFocusAndStateInWindowCoordinates)
{
    QWidget window;
    window.resize(300, 200);
    auto* widget = new HostControlWidget("Probe", &window);
    widget->move(20, 30);
    window.show();
    g_Log.clear();

    // The widget sits at 20,30, so a press at 5,6 reaches the plug-in as 25,36 in window
    // coordinates; Control maps to PLUGIN_MODIFIER_COMMAND.
    QTest::mousePress(widget, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, QPoint(5, 6));
    QTest::mouseMove(widget, QPoint(8, 9));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, 9));
    EXPECT_EQ(g_Log[0], "click 25,36 mods " + std::to_string(PLUGIN_MODIFIER_COMMAND | PLUGIN_MODIFIER_SHIFT));
    EXPECT_TRUE(Logged("drag 28,39"));
    EXPECT_EQ(g_Log.back(), "up 28,39");

    g_Log.clear();
    // With no press tracked the move goes to the MouseMove instance, in control coordinates, so
    // 3,4 stays 3,4.
    QTest::mouseMove(widget, QPoint(3, 4)); // no press tracked: the host's MouseMove, control coordinates
    EXPECT_TRUE(Logged("move 3,4"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_TRUE(Logged("exit"));

    g_Log.clear();
    QTest::keyClick(widget, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"key 125 mods " + std::to_string(PLUGIN_MODIFIER_SHIFT)}));

    g_Log.clear();
    // An angle delta of -120 arrives as +1 and +120 as -1: one step per 120, sign flipped.
    QWheelEvent towardsUser(QPointF(5, 5), QPointF(25, 35), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &towardsUser);
    QWheelEvent away(QPointF(5, 5), QPointF(25, 35), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &away);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"wheel 1", "wheel -1"}));

    g_Log.clear();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(widget, &in);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(widget, &out);
    // Focus in and out come as their own callbacks; the resize and the disabling each log a state
    // change with the flags the test expects.
    widget->resize(150, 100);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"got focus", "lost focus", "state 8"}));
    widget->setEnabled(false);
    EXPECT_EQ(g_Log.back(), "state 2");
}

TEST_F(ProbeWidgetTest, AnUntrackedPressGetsNoDragOrRelease)
{
    // The click answers false, so the release that follows is not forwarded.
    g_TrackPress = false;
    HostControlWidget widget("Probe");
    widget.show();
    g_Log.clear();
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(g_Log, (std::vector<std::string>{"click 5,6 mods 0"}));
}

TEST_F(ProbeWidgetTest, AHandlerMayDeleteTheWindowInsideACallback)
{
    auto* window = new QWidget;
    auto* widget = new HostControlWidget("Probe", window);
    widget->Control()->SetEventHandler("Ping",
                                       Fn(+[](PluginControl) { delete std::exchange(g_WindowToDelete, nullptr); }));
    window->show();
    // Lets the show finish before the press, so the press reaches an open control.
    QCoreApplication::processEvents();
    g_WindowToDelete = window;
    g_Log.clear();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // The window's destruction hides the control inside the click; closing waits for the click.
    ASSERT_GE(g_Log.size(), 3u);
    // Only the last three entries are compared, since deleting the window may log other entries
    // first.
    EXPECT_EQ(std::vector<std::string>(g_Log.end() - 3, g_Log.end()),
              (std::vector<std::string>{"click 5,6 mods 0", "close", "destroy"}))
        << "the control finished the click before it was closed and destroyed";
}

TEST(TreeViewWidget, StartsWithTheRealLibraryAndBindsEveryMember)
{
    EnsureApplication();
    const int objects = HostObject::LiveCount();
    const int strings = HostString::LiveCount();
    HostRuntime runtime;
    // An empty string means every plug-in started and every member was bound.
    ASSERT_EQ(StartPlugins(runtime), QString());
    {
        QWidget window;
        window.resize(400, 300);
        auto* tree = new TreeView(&window);
        tree->resize(301, 200);
        // An unparented TreeView reports its own default size hint.
        EXPECT_EQ(TreeView(nullptr).sizeHint(), QSize(171, 200));
        tree->SetColumnCount(3);
        tree->SetMultiSelection(true);
        tree->SetBackColor(QColor(0x10, 0x20, 0x30));
        int selectionChanges = 0;
        bool openedWithColumns = false;
        tree->SelectionChanged = [&] { ++selectionChanges; };
        tree->BeforeNodeExpanding = [](TreeViewNode, int) {};
        // Runs during show, after the column count set above, and can change column widths and
        // headers while open.
        tree->Open = [&] {
            openedWithColumns = tree->ColumnCount() == 3 && tree->IsOpen();
            tree->SetColumnWidth(0, 200);
            tree->SetColumnHeaderText(1, "Size");
        };
        window.show();
        EXPECT_TRUE(openedWithColumns);
        const auto* data = static_cast<const TreeViewData*>(tree->Control()->InstanceData());
        // Only SelectionChanged and BeforeNodeExpanding should have a handler slot filled in the
        // instance record; every other event index stays null.
        for (int i = 0; i < kEventCount; ++i)
            EXPECT_EQ(data->EventHandlers[i] != nullptr, i == kEventSelectionChanged || i == kEventBeforeNodeExpanding)
                << i;
        EXPECT_EQ(tree->ColumnWidth(0), 200);
        // Column 1's width was not set, so it keeps its default; header 7 lies out of range and
        // reads as empty.
        EXPECT_EQ(tree->ColumnWidth(1), 75);
        EXPECT_EQ(tree->ColumnHeaderText(1), "Size");
        EXPECT_EQ(tree->ColumnHeaderText(7), QString());
        EXPECT_TRUE(tree->MultiSelection());
        EXPECT_EQ(tree->BackColor(), QColor(0x10, 0x20, 0x30));
        EXPECT_EQ(tree->NodeHeight(), 18);
        EXPECT_EQ(tree->TextFont(), QGuiApplication::font().family());
        EXPECT_EQ(selectionChanges, 0);
    }
    // With the window and tree gone, object and string counts are back at their baseline even
    // though the runtime still exists.
    EXPECT_EQ(HostObject::LiveCount(), objects);
    EXPECT_EQ(HostString::LiveCount(), strings);
}

TEST(TreeViewWidget, AMissingMemberStopsStartUpWithItsKey)
{
    EnsureApplication();
    HostRuntime runtime;
    // With this host version the library registers nothing, so start-up stops at the first member
    // it cannot bind and names its key.
    runtime.SetHostVersion(5.4); // the library registers nothing for this host
    QTemporaryDir dir;
    // A copy under a new file name gets fresh static state from the loader; ARBORLET_PATH points
    // at it only for this call and is restored after.
    const QString copy = dir.filePath("libarborlet-old-host.so");
    QFile::copy(qEnvironmentVariable("ARBORLET_PATH"), copy);
    const QByteArray saved = qgetenv("ARBORLET_PATH");
    qputenv("ARBORLET_PATH", copy.toLocal8Bit());
    const QString problem = StartPlugins(runtime);
    qputenv("ARBORLET_PATH", saved);
    EXPECT_TRUE(problem.contains("\"TreeViewNode.__init\"")) << problem.toStdString();

    // A library that does not exist must also give a non-empty error.
    qputenv("ARBORLET_PATH", dir.filePath("missing.so").toLocal8Bit());
    HostRuntime other;
    const QString notFound = StartPlugins(other);
    qputenv("ARBORLET_PATH", saved);
    EXPECT_FALSE(notFound.isEmpty());
}
