/*
 * Sets up each input test with a new host runtime whose clock reads the fixture's ticks field, the
 * plugins started, and the demo window shown, painted and its log emptied. TearDown deletes the
 * window, runs deferred deletions and drops the runtime, then checks that the host object and
 * string counts match those taken in SetUp. The helpers reach the tree, its instance data and a
 * check box node's record, and send mouse and key input at rows through QTest.
 */
#pragma once
// The demo window over the real library, shown offscreen and painted once, with the host's tick
// clock in the test's hands (double-click time 30 ticks).
#include "DemoWindow.h"
#include "NodeRecords.h"
#include "PluginTestSupport.h"
#include "TreeViewData.h"
#include "framework/plugin/PluginStartup.h"
#include "tests/support/Waiting.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class InputFixture : public ::testing::Test {
public:
    static constexpr uint32_t kDoubleClickTicks = 30;

    void SetUp() override
    {
        EnsureApplication();
        // The counts are taken before this test's runtime and window exist, so anything they leave
        // behind shows in TearDown.
        m_Objects = HostObject::LiveCount();
        m_Strings = HostString::LiveCount();
        runtime = std::make_unique<HostRuntime>();
        // Tests move ticks forward themselves to keep one click apart from the next.
        runtime->SetTickSource([this] { return ticks; });
        runtime->SetDoubleClickTicks(kDoubleClickTicks);
        ASSERT_EQ(StartPlugins(*runtime), QString());
        window = new DemoWindow;
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, Waiting::kHangGuardMs));
        Tree().repaint();
        // Cleared after the first paint, so events from opening the window are not in the log.
        window->log.clear();
    }

    void TearDown() override
    {
        delete window.data();
        // Objects released through deleteLater are freed here, before the counts are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runtime.reset();
        EXPECT_EQ(HostObject::LiveCount(), m_Objects) << "every node and drag item was released";
        EXPECT_EQ(HostString::LiveCount(), m_Strings);
    }

    TreeView& Tree() { return window->Tree(); }
    TreeViewData* Data() { return static_cast<TreeViewData*>(Tree().Control()->InstanceData()); }
    QStringList& Log() { return window->log; }
    TreeViewCheckboxNodeRecord& CheckboxRecordOf(const TreeViewNode& node)
    {
        const PluginClassDefinition* definition = runtime->PluginClass(QStringLiteral("TreeViewCheckboxNode"));
        // The check box record lies at the class's dataOffset inside the node's data.
        return *reinterpret_cast<TreeViewCheckboxNodeRecord*>(node.Get()->Data() + definition->dataOffset);
    }

    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int x = 120)
    {
        QTest::mouseClick(&Tree(), Qt::LeftButton, modifiers, window->RowPoint(row, x));
    }
    void Press(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&Tree(), button, Qt::NoModifier, at);
    }
    // A right-button press as the window system delivers it: the press, then its request for the menu.
    void RightPress(const QPoint& at)
    {
        QTest::mousePress(&Tree(), Qt::RightButton, Qt::NoModifier, at);
        // If the press deleted the window, the QPointer reads null and no menu request is sent.
        if (!window)
            return;
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, Tree().mapToGlobal(at));
        QApplication::sendEvent(&Tree(), &request);
    }
    void Move(const QPoint& to) { QTest::mouseMove(&Tree(), to); }
    void Release(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&Tree(), button, Qt::NoModifier, at);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Tree(), key, modifiers);
    }

    std::unique_ptr<HostRuntime> runtime;
    QPointer<DemoWindow> window;
    uint32_t ticks = 10000;

private:
    int m_Objects = 0;
    int m_Strings = 0;
};
