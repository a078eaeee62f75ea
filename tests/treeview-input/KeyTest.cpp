// Keys and the wheel on the real tree view in the demo window: the arrows move the selection and
// scroll the new row into view by exactly the amount needed, the space key turns a check box, the
// wheel scrolls one row per notch.
#include "InputFixture.h"

#include "framework/plugin/HostContainers.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace {

class Keys : public InputFixture {
public:
    // Sends a key press to the tree; answers whether the tree took it.
    bool Send(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&Tree(), &event);
        return event.isAccepted();
    }
    bool Wheel(int angle)
    {
        const QPointF at(100, 50);
        QWheelEvent event(at, Tree().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Tree(), &event);
        return event.isAccepted();
    }
    int Scroll() { return Data()->VerticalScroll; }
    static int SelectedCount(const ObjectRef& collection)
    {
        const HostObjectCollection* selected = HostObjectCollection::From(collection.Get());
        return selected ? selected->Count() : 0;
    }
    // Installs a KeyDown handler: the control takes its handlers when it opens.
    void HandleKeys(std::function<bool(int keyCode)> handler)
    {
        Tree().KeyDown = [this, handler](int, int keyCode, int) {
            Log() << QStringLiteral("KeyDown %1").arg(keyCode);
            return handler(keyCode);
        };
        Tree().CloseControl();
        Tree().OpenControl();
        Tree().repaint();
    }
};

} // namespace

TEST_F(Keys, ArrowsMoveTheSelectionAndScrollByExactlyWhatIsNeeded)
{
    EXPECT_TRUE(Send(Qt::Key_Down));
    EXPECT_EQ(Tree().SelectedIndex(), -1) << "no selection: nothing moves";
    EXPECT_EQ(Log(), QStringList());

    struct Step {
        Qt::Key key;
        int selectedIndex;
        int scroll;
        bool changed;
    };
    const Step steps[] = {
        {Qt::Key_Down, 5, 5, true},   // row 5 ends 5 pixels below the view
        {Qt::Key_Down, 6, 23, true},  // row 6 ends 18 pixels further
        {Qt::Key_Down, 6, 23, false}, // the last row
        {Qt::Key_Up, 5, 23, true},    {Qt::Key_Up, 4, 23, true}, {Qt::Key_Up, 3, 23, true},
        {Qt::Key_Up, 2, 23, true},    {Qt::Key_Up, 1, 18, true}, // row 1 starts 5 pixels above the view
        {Qt::Key_Up, 0, 0, true},     {Qt::Key_Up, 0, 0, false}, // the first row
    };
    Click(4);
    for (const Step& step : steps) {
        Log().clear();
        EXPECT_TRUE(Send(step.key)) << "arrows are always taken";
        EXPECT_EQ(Tree().SelectedIndex(), step.selectedIndex);
        EXPECT_EQ(Scroll(), step.scroll) << "at row " << step.selectedIndex;
        EXPECT_EQ(Log(), step.changed ? QStringList("SelectionChanged") : QStringList());
    }
}

TEST_F(Keys, TheShiftKeyExtendsTheSelectionInMultipleSelection)
{
    Tree().SetMultiSelection(true);
    Click(1);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Tree().SelectedIndex(), 3);
    EXPECT_EQ(SelectedCount(Tree().SelectedNodes()), 3);
    Key(Qt::Key_Up);
    EXPECT_EQ(Tree().SelectedIndex(), 2);
    EXPECT_EQ(SelectedCount(Tree().SelectedNodes()), 1) << "without shift the new row is selected alone";
}

TEST_F(Keys, TheSpaceKeyTurnsTheSelectedEnabledCheckBox)
{
    Click(1);
    Log().clear();
    EXPECT_TRUE(Send(Qt::Key_Space, Qt::NoModifier, " "));
    EXPECT_EQ(Log(), QStringList("NodeAction Report.txt 1"));
    Click(0);
    EXPECT_TRUE(Send(Qt::Key_Space, Qt::NoModifier, " "));
    EXPECT_EQ(Log().last(), "NodeAction Documents 0") << "a mixed box becomes checked";

    Log().clear();
    for (int row : {4, 5}) { // a disabled box, a plain node
        Tree().SetSelectedIndex(row);
        EXPECT_FALSE(Send(Qt::Key_Space, Qt::NoModifier, " ")) << "row " << row;
    }
    EXPECT_FALSE(Log().join(' ').contains("NodeAction"));
    Tree().SetSelectedIndex(-1);
    EXPECT_FALSE(Send(Qt::Key_Space, Qt::NoModifier, " "));
}

TEST_F(Keys, AKeyDownHandlerAnswersForTheKeyAndMayCancelTheControlsOwnHandling)
{
    bool cancel = false;
    HandleKeys([&](int) {
        Tree().SetCancelEventAction(cancel);
        return true;
    });
    Tree().SetSelectedIndex(5);
    Log().clear();
    EXPECT_TRUE(Send(Qt::Key_Space, Qt::NoModifier, " ")) << "the handler's answer for a plain node";
    EXPECT_TRUE(Send(Qt::Key_Down));
    EXPECT_EQ(Tree().SelectedIndex(), 6);
    cancel = true;
    EXPECT_TRUE(Send(Qt::Key_Up));
    EXPECT_EQ(Tree().SelectedIndex(), 6) << "cancelled: the selection stays";
    EXPECT_EQ(Log(), QStringList({"KeyDown 49", "KeyDown 125", "SelectionChanged", "KeyDown 126"}));
}

TEST_F(Keys, TheWheelScrollsOneRowPerCall)
{
    EXPECT_TRUE(Wheel(-360)); // three notches towards the user
    EXPECT_EQ(Scroll(), 18);
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(Scroll(), 23) << "no further than the end";
    EXPECT_TRUE(Wheel(120));
    EXPECT_EQ(Scroll(), 5);
    EXPECT_TRUE(Wheel(120));
    EXPECT_EQ(Scroll(), 0);

    Tree().RootNodes(0).SetExpanded(false, true);
    Tree().repaint();
    EXPECT_TRUE(Wheel(-120)) << "all rows fit: the bar is hidden, the wheel is still taken";
    EXPECT_EQ(Scroll(), 0);
}
