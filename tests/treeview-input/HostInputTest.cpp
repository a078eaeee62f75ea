// The host's side of a control's input: drag items, Qt's drag and drop forwarded to the control's
// drag handlers, the context-menu events after a contextual click, and a press that a drag takes over.
#include "PluginTestSupport.h"

#include "framework/plugin/DragItem.h"
#include "framework/ui/ContextualMenu.h"
#include "framework/ui/HostControlWidget.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The probe's callbacks, written as text in the order they ran, for the tests to compare.
std::vector<std::string> g_Log;
// DragExit compares its item with this to show whether one item served the whole drag.
PluginObject g_LastDrag = nullptr; // not held: compared only
// DragOver returns this flag; true makes the host refuse the move.
bool g_RefuseDrop = false;
// The click callback answers this: whether the control tracks the press. An untracked right press
// is what raises the context-menu events.
bool g_TrackPress = true;
// When set, the drag callback starts a real drag from a new 30 by 18 item.
bool g_StartDragOnMove = false;

struct ProbeData {
    int32_t unused;
};
PluginControlDefinition g_Probe{};
PluginControlBehaviour g_ProbeBehaviour{};

// The event table holds handlers of different signatures as one PluginFunction type. The lambdas
// below need the unary + to become plain function pointers first.
template <typename F>
PluginFunction Fn(F* f)
{
    return reinterpret_cast<PluginFunction>(f);
}

// Formats "what x,y"; for example, Point("drag", 5, 12) gives "drag 5,12".
std::string Point(const char* what, int32_t x, int32_t y)
{
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
}

// The host's LoadObjectMethod service finds NewDragItem by this signature text.
const char* const kNewDragItem =
    "NewDragItem(x as Integer,y as Integer,width as Integer,height as Integer) as DragItem";
using NewDragItemFn = PluginObject (*)(PluginControl, int32_t, int32_t, int32_t, int32_t);

NewDragItemFn NewDragItemOf(PluginControl control)
{
    auto load = ServiceOf<PluginLoadObjectMethodFn>(*HostRuntime::Current(), "LoadObjectMethod");
    return reinterpret_cast<NewDragItemFn>(load(control, kNewDragItem));
}

// Resets the flags and the log, then rebuilds the behaviour and the event table. SetUp calls it
// before the new runtime registers the probe, so each test starts from the same definition.
void DefineProbe()
{
    g_Log.clear();
    g_LastDrag = nullptr;
    g_RefuseDrop = false;
    g_TrackPress = true;
    g_StartDragOnMove = false;
    PluginControlBehaviour& b = g_ProbeBehaviour;
    b = PluginControlBehaviour{};
    // The click asks the host's IsCMMClick service whether this press is contextual, and logs it
    // as such.
    b.clickFunction = [](PluginControl, int32_t x, int32_t y, int32_t) {
        const bool contextual = ServiceOf<PluginIsCMMClickFn>(*HostRuntime::Current(), "IsCMMClick")();
        g_Log.push_back(Point(contextual ? "contextual click" : "click", x, y));
        return g_TrackPress;
    };
    b.mouseDragFunction = [](PluginControl c, int32_t x, int32_t y) {
        g_Log.push_back(Point("drag", x, y));
        if (!g_StartDragOnMove)
            return;
        // Adopt takes over the new item's reference. The item is released when item leaves scope,
        // after Drag returns.
        ObjectRef item = ObjectRef::Adopt(NewDragItemOf(c)(c, 1, 2, 30, 18));
        DragItem::From(item.Get())->Drag();
    };
    b.mouseUpFunction = [](PluginControl, int32_t x, int32_t y) { g_Log.push_back(Point("up", x, y)); };
    // The table is static because g_Probe keeps pointing at it after DefineProbe returns.
    static const PluginEventInstanceDefinition instances[] = {
        {"DragOver", Fn(+[](PluginControl, int32_t x, int32_t y, PluginObject drag) {
             g_Log.push_back(Point("drag over", x, y));
             g_LastDrag = drag;
             return g_RefuseDrop;
         })},
        {"DragExit", Fn(+[](PluginControl, PluginObject drag) {
             g_Log.push_back(drag == g_LastDrag ? "drag exit, same item" : "drag exit, other item");
         })},
        {"DropObject", Fn(+[](PluginControl, PluginObject drag) {
             const DragItem* item = DragItem::From(drag);
             g_Log.push_back("drop " + (item ? item->RawData("Rova").toStdString() : std::string("nil")));
         })},
    };
    // The name "InputProbe" is the one HostControlWidget creates the control by. The last two
    // entries give the three event handlers and their count.
    g_Probe = PluginControlDefinition{PLUGIN_RECORD_VERSION,
                                      "InputProbe",
                                      sizeof(ProbeData),
                                      0,
                                      0,
                                      0,
                                      120,
                                      90,
                                      nullptr,
                                      0,
                                      nullptr,
                                      0,
                                      nullptr,
                                      0,
                                      &g_ProbeBehaviour,
                                      0,
                                      instances,
                                      3};
}

class HostInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        DefineProbe();
        // Each test gets a new runtime, made after DefineProbe reset the globals, with the probe
        // registered on it.
        runtime = std::make_unique<HostRuntime>();
        ASSERT_TRUE(runtime->RegisterControl(&g_Probe));
    }
    std::unique_ptr<HostRuntime> runtime;
};

// The caller owns the returned data; the tests hold it in a unique_ptr.
QMimeData* RawData(const QString& type, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(DragItem::MimeFormat(type), bytes);
    return data;
}

} // namespace

TEST_F(HostInput, ADragItemKeepsItsRectangleAndRawDataAndPrivateDataStaysInside)
{
    HostControlWidget widget("InputProbe");
    ObjectRef item = ObjectRef::Adopt(NewDragItemOf(widget.Instance())(widget.Instance(), 5, 6, 70, 18));
    DragItem* drag = DragItem::From(item.Get());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->Bounds(), QRect(5, 6, 70, 18));
    // Private and public raw data are both readable on the item that set them.
    drag->SetPrivateRawData("Rova", "Test");
    drag->SetRawData("Publ", "shown");
    EXPECT_TRUE(drag->RawDataAvailable("Rova"));
    EXPECT_EQ(drag->RawData("Rova"), "Test");
    EXPECT_FALSE(drag->RawDataAvailable("None"));

    // What another program offers arrives as a new item over its data.
    QMimeData foreign;
    foreign.setData(DragItem::MimeFormat("Publ"), "shown");
    foreign.setText("plain text is no raw data");
    ObjectRef arrived = DragItem::Of(&foreign);
    const DragItem* other = DragItem::From(arrived.Get());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, drag);
    EXPECT_EQ(other->RawData("Publ"), "shown");
    EXPECT_FALSE(other->RawDataAvailable("Rova"));
    // No mime data gives no item.
    EXPECT_EQ(DragItem::Of(nullptr).Get(), nullptr);
}

TEST_F(HostInput, ADragShowsTheItemsPointerForEveryActionWithItsHotSpotInTheMiddle)
{
    HostControlWidget widget("InputProbe");
    widget.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ObjectRef item = ObjectRef::Adopt(NewDragItemOf(widget.Instance())(widget.Instance(), 0, 0, 30, 18));
    DragItem* drag = DragItem::From(item.Get());
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // (1,1) is the hot spot. The second, off-centre pixel makes a shifted or mirrored copy fail
    // the comparison.
    picture.setPixel(1, 1, qRgba(0, 0, 0, 255)); // the tip
    picture.setPixel(20, 30, qRgba(200, 0, 0, 255));
    drag->SetDragCursor(QCursor(QPixmap::fromImage(picture), 1, 1));
    drag->Drag();
    // Drag leaves its QDrag as a child of the widget; exactly one must exist.
    const QList<QDrag*> started = widget.findChildren<QDrag*>();
    ASSERT_EQ(started.size(), 1);
    for (Qt::DropAction action : {Qt::IgnoreAction, Qt::CopyAction, Qt::MoveAction, Qt::LinkAction}) {
        SCOPED_TRACE(action);
        const QImage shown = started[0]->dragCursor(action).toImage().convertToFormat(picture.format());
        // With the hot spot (1,1) moved to the centre of a 62-pixel square, 31,31, the picture
        // starts at 31 - 1 = 30 on each axis and ends at 30 + 32 = 62.
        ASSERT_EQ(shown.size(), QSize(62, 62));
        // Qt puts the hot spot of a drag pointer at the picture's centre.
        EXPECT_EQ(shown.copy(30, 30, 32, 32), picture);
    }
}

TEST_F(HostInput, DragsReachTheControlOnlyWithAnAcceptedTypeAsOneItemFromEntryToDrop)
{
    QWidget window;
    window.resize(300, 200);
    auto* widget = new HostControlWidget("InputProbe", &window);
    widget->move(20, 30);
    window.show();

    // Before AcceptRawDataDrop the widget takes no drops at all. After it registers "Rova", an
    // enter carrying only "Othr" is still refused.
    std::unique_ptr<QMimeData> wrongType(RawData("Othr", "x"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, wrongType.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &refused);
    EXPECT_FALSE(widget->acceptDrops());
    widget->AcceptRawDataDrop("Rova");
    QApplication::sendEvent(widget, &refused);
    EXPECT_FALSE(refused.isAccepted());

    std::unique_ptr<QMimeData> data(RawData("Rova", "Test"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(QPoint(7, 8), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    EXPECT_TRUE(move.isAccepted());
    g_RefuseDrop = true;
    QDragMoveEvent refusedMove(QPoint(9, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &refusedMove);
    EXPECT_FALSE(refusedMove.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(widget, &leave);
    // The enter at 5,5 logs nothing; the moves reach DragOver at the points they were sent to.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"drag over 7,8", "drag over 9,10", "drag exit, same item"}))
        << "control coordinates, one item for the whole drag";

    g_Log.clear();
    g_RefuseDrop = false;
    QApplication::sendEvent(widget, &enter);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(7, 8), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Counted before the drop, so the drag's item is the one object that must go with it.
    const int objects = HostObject::LiveCount();
    QApplication::sendEvent(widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"drag over 7,8", "drop Test"}));
    EXPECT_EQ(HostObject::LiveCount(), objects - 1) << "the drag's item goes with the drop";
}

TEST_F(HostInput, AContextualClickTheControlDoesNotTrackRaisesTheContextMenuEvents)
{
    QWidget window;
    window.resize(300, 200);
    auto* widget = new HostControlWidget("InputProbe", &window);
    widget->move(20, 30);
    window.show();
    QPoint menuAt;
    QString chosen;
    // The menu hook gets widget coordinates, 5,6, while the click logs 25,36, the same point
    // offset by the widget's position 20,30.
    widget->ConstructContextualMenu = [&](QMenu& base, int x, int y) {
        menuAt = QPoint(x, y);
        base.addAction("Update");
        base.addAction("Show Log");
        return true;
    };
    widget->ContextualMenuAction = [&](QAction* item) {
        chosen = item->text();
        return false;
    };
    // The runner picks the second action instead of showing the menu, so "Show Log" is chosen
    // without user input.
    ContextualMenu::SetRunner([](QMenu& menu, const QPoint&) { return menu.actions().value(1); });

    bool parentSawMenu = false;
    // Sees whether the ContextMenu event went on to the window after the widget.
    struct MenuWatcher : QObject {
        bool* seen;
        explicit MenuWatcher(bool* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::ContextMenu)
                *seen = true;
            return false;
        }
    } watcher(&parentSawMenu);
    window.installEventFilter(&watcher);

    g_TrackPress = false;
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    QContextMenuEvent fromSystem(QContextMenuEvent::Mouse, QPoint(5, 6), widget->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(widget, &fromSystem);
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    // The untracked press logs only its click: no "up" follows it.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"contextual click 25,36"}));
    EXPECT_EQ(menuAt, QPoint(5, 6));
    EXPECT_EQ(chosen, "Show Log");
    // The widget handled the menu request, so the window never received it.
    EXPECT_FALSE(parentSawMenu);

    // A press the control tracks (a scroll bar, an expander) shows no menu; a left press is no
    // contextual click.
    menuAt = QPoint();
    g_TrackPress = true;
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, QPoint(9, 9));
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(9, 9), widget->mapToGlobal(QPoint(9, 9)));
    QApplication::sendEvent(widget, &again);
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, QPoint(9, 9));
    g_TrackPress = false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    EXPECT_EQ(menuAt, QPoint());
    // 29,39 is the widget's position 20,30 plus 9,9, and it is logged as a plain click.
    EXPECT_EQ(g_Log.back(), "click 29,39");
    // Removes the runner so later tests do not get the chosen action.
    ContextualMenu::SetRunner({});
}

TEST_F(HostInput, ADragStartedFromTheTrackedPressEndsTheTracking)
{
    HostControlWidget widget("InputProbe");
    widget.show();
    g_StartDragOnMove = true;
    // DragsRun counts the drags run, so taking it before the press shows exactly one more.
    const quint64 before = DragItem::DragsRun();
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // This move reaches the drag callback, which starts the drag. The expected log shows no entry
    // for the later move to 5,20 and no "up" for the release.
    QTest::mouseMove(&widget, QPoint(5, 12));
    QTest::mouseMove(&widget, QPoint(5, 20));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));
    EXPECT_EQ(DragItem::DragsRun(), before + 1);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"click 5,6", "drag 5,12"}))
        << "the release belonged to the drag; the later moves are plain pointer moves";
}
