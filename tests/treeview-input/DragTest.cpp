// Drags from and onto the real tree view in the demo window: when a drag starts and with which
// rectangle, which node a drop goes to, refusals, a drop after the drag left, and nodes removed
// while a drag or a press is under way.
#include "InputFixture.h"

#include "framework/plugin/DragItem.h"

#include <QMimeData>

namespace {

// Feeds one hand-made drag to the tree as Qt drag events. m_Entered records whether the tree
// accepted an enter, so DragTo sends the enter only once per drag and TearDown can send the leave
// that a test left open.
class Drags : public InputFixture {
public:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Every drag here carries raw data "Rova" with the bytes "Test", stored under the format
        // DragItem::MimeFormat gives for that type.
        m_Data.setData(DragItem::MimeFormat(QStringLiteral("Rova")), "Test");
    }
    void TearDown() override
    {
        // A drag still entered gets its leave before the base teardown deletes the window and
        // checks that every host object was released.
        if (m_Entered)
            Leave();
        InputFixture::TearDown();
    }

    // The drag of the test over the tree at a point; answers whether the drop is allowed there.
    bool DragTo(const QPoint& at)
    {
        // While the tree refuses the enter, every later call repeats it, so a refused drag is
        // retried at each point.
        if (!m_Entered) {
            QDragEnterEvent enter(at, Qt::CopyAction, &m_Data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&Tree(), &enter);
            m_Entered = enter.isAccepted();
        }
        QDragMoveEvent move(at, Qt::CopyAction, &m_Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Tree(), &move);
        // The answer is the move's acceptance, not the enter's, so a target refused inside
        // DragOverNode shows here as false.
        return move.isAccepted();
    }
    void Leave()
    {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&Tree(), &leave);
        m_Entered = false;
    }
    void Drop(const QPoint& at)
    {
        QDropEvent drop(at, Qt::CopyAction, &m_Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Tree(), &drop);
        // A drop ends the drag, so TearDown sends no leave after it.
        m_Entered = false;
    }
    QString Target()
    {
        // Retain takes its own reference to the control's drop target, so the node lives while its
        // text is read. A null target reads "nil", the word the log uses.
        const TreeViewNode node = TreeViewNode::Retain(Data()->DropTarget);
        return node ? node.Text() : QStringLiteral("nil");
    }
    // The rectangle BeginDragNode gets for a row: window coordinates.
    QString RowRectangle(int row)
    {
        // The row's top left in window coordinates, one pixel in on each axis, 18 pixels per row,
        // moved up by the scroll, as wide as the visible width. For example, row 2 at scroll 5
        // starts at tree y 1 + 36 - 5 = 32, before the tree's offset in the window is added.
        const QPoint topLeft = Tree().mapTo(window, QPoint(0, 0));
        return QStringLiteral("at %1,%2 %3x18")
            .arg(topLeft.x() + 1)
            .arg(topLeft.y() + 1 + row * 18 - Data()->VerticalScroll)
            .arg(Data()->VisibleWidth);
    }
    // An entry with arguments is the name and a space; one without is the bare name. The space
    // keeps a longer name that starts the same from matching.
    QStringList Entries(const QString& event)
    {
        QStringList picked;
        for (const QString& entry : Log())
            if (entry.startsWith(event + u' ') || entry == event)
                picked << entry;
        return picked;
    }

private:
    QMimeData m_Data;
    bool m_Entered = false;
};

} // namespace

TEST_F(Drags, ADragStartsOnceWhenThePointerMovesThreePixelsFromAPressOnARow)
{
    const QPoint press = window->RowPoint(1);
    Press(press);
    Move(press + QPoint(2, 2));
    Move(press + QPoint(-2, -2));
    // Moves of 2 pixels, forwards and back, stay under the threshold on both axes.
    EXPECT_EQ(Entries("BeginDragNode"), QStringList()) << "2 pixels on both axes start nothing";
    // Three pixels on one axis starts the drag; the later move and the release must not start a
    // second one.
    Move(press + QPoint(3, 0));
    Move(press + QPoint(30, 20));
    Release(press + QPoint(30, 20));
    EXPECT_EQ(Entries("BeginDragNode"), QStringList("BeginDragNode Report.txt 1 " + RowRectangle(1)));

    // Scrolled: the rectangle follows the row on the screen.
    Tree().SetVerticalScrollbarValue(5);
    Tree().repaint();
    Log().clear();
    // Moving the tick clock well past the 30-tick double-click time keeps this press from pairing
    // with the last release as a double click.
    ticks += 100;
    const QPoint scrolled = window->RowPoint(2);
    Press(scrolled);
    // Three pixels upward counts the same as three to the right.
    Move(scrolled + QPoint(0, -3));
    Release(scrolled + QPoint(0, -3));
    EXPECT_EQ(Entries("BeginDragNode"), QStringList("BeginDragNode Budget.ods 2 " + RowRectangle(2)));
}

TEST_F(Drags, APressOnAnExpanderOrACheckBoxOrAnUntrackedPressNeverStartsADrag)
{
    // Two presses on row 0, left of the text: per the test's name, an expander and a check box.
    // Advancing the ticks between them keeps the second from being a double click.
    for (const QPoint& at : {QPoint(10, 10), QPoint(30, 10)}) {
        Press(at);
        Move(at + QPoint(40, 40));
        Release(at + QPoint(40, 40));
        ticks += 100;
    }
    // The window answers false to the mouse down, so the tree does not track the press and the
    // move after it cannot start a drag.
    window->mouseDownAnswer = false;
    Press(window->RowPoint(2));
    Move(window->RowPoint(2) + QPoint(40, 0));
    Release(window->RowPoint(2) + QPoint(40, 0));
    EXPECT_EQ(Entries("BeginDragNode"), QStringList());
}

TEST_F(Drags, TheDropTargetIsTheNodeThatCanTakeTheDrop)
{
    // Eight rows of 18 pixels, with Readme appended, take 144 of the 160 pixels, leaving 16 empty
    // pixels for the last case.
    Tree().setFixedSize(DemoWindow::kTreeWidth, 160); // every row shows, with room below the last
    Tree().AppendNode(TreeViewNode::Create("Readme"));
    Tree().repaint();
    struct Case {
        const char* over;
        QPoint at;
        const char* target;
    };
    // Each target reads "text row" as DragOverNode logs it; Target is compared with the text part
    // alone.
    const Case cases[] = {
        {"a node with an expander", window->RowPoint(0), "Documents 0"},
        {"a leaf: its parent", window->RowPoint(1), "Documents 0"},
        {"a leaf in the first 18 pixels: no level 0", window->RowPoint(1, 10), "nil -1"},
        {"a deeper folder", window->RowPoint(3), "Drafts 3"},
        {"a deeper folder left of its indentation", window->RowPoint(3, 25), "Documents 0"},
        {"a disabled leaf", window->RowPoint(4), "Documents 0"},
        {"a top-level leaf: the hidden root is no target", window->RowPoint(7), "nil -1"},
        {"the space below the rows", QPoint(120, 150), "nil -1"},
    };
    for (const Case& c : cases) {
        Log().clear();
        EXPECT_TRUE(DragTo(c.at)) << c.over;
        EXPECT_EQ(Entries("DragOverNode"), QStringList(QStringLiteral("DragOverNode ") + c.target)) << c.over;
        // section(u' ', 0, 0) keeps the text before the first space, so "nil -1" compares as
        // "nil".
        EXPECT_EQ(Target(), QString::fromLatin1(c.target).section(u' ', 0, 0)) << c.over;
    }

    Tree().SetHasHeader(true);
    Tree().repaint();
    Log().clear();
    // With the header shown, y 8 falls on the header rather than on row 0.
    DragTo(QPoint(50, 8));
    EXPECT_EQ(Entries("DragOverNode"), QStringList("DragOverNode nil -1")) << "the header";
}

TEST_F(Drags, ATargetRefusedByDragOverNodeLosesItsHighlightAndTheDrop)
{
    EXPECT_TRUE(DragTo(window->RowPoint(0)));
    EXPECT_EQ(Target(), "Documents");
    // The hook runs right after DragOverNode is logged, so the cancel flag set there refuses this
    // very move.
    window->hooks = {{"DragOverNode", [this] { Tree().SetCancelEventAction(true); }}};
    EXPECT_FALSE(DragTo(window->RowPoint(0)));
    // The refused move also clears the control's drop target.
    EXPECT_EQ(Target(), "nil");
}

TEST_F(Drags, ADropAfterTheDragLeftGoesToTheLastTarget)
{
    DragTo(window->RowPoint(3));
    Leave();
    EXPECT_EQ(Target(), "nil") << "the highlight goes with the drag";
    EXPECT_EQ(Entries("DragExit"), QStringList("DragExit"));

    // The host hands the control a drop that follows its drag exit.
    auto drop = reinterpret_cast<void (*)(PluginControl, PluginObject)>(runtime->Member("TreeView.Events.DropObject"));
    ASSERT_NE(drop, nullptr);
    drop(Tree().Instance(), nullptr);
    EXPECT_EQ(Entries("DropObject"), QStringList("DropObject Drafts"));
    EXPECT_EQ(Data()->LastDropTarget, nullptr);

    Log().clear();
    drop(Tree().Instance(), nullptr);
    // The first drop cleared LastDropTarget, so a second one finds no target.
    EXPECT_EQ(Entries("DropObject"), QStringList("DropObject nil")) << "a drop consumes the target";
}

TEST_F(Drags, ATargetRemovedWhileTheDragIsUnderWayIsNeverUsed)
{
    DragTo(window->RowPoint(3));
    EXPECT_EQ(Target(), "Drafts");
    Tree().RemoveNode(3); // nothing but the control's drop target holds the node now
    Tree().repaint();
    Drop(window->RowPoint(3));
    EXPECT_EQ(Entries("DropObject"), QStringList("DropObject nil"));

    Log().clear();
    DragTo(window->RowPoint(0));
    Leave();
    // Here the last target is removed after the leave, and the late drop must report nil too.
    Tree().RemoveAllNodes();
    auto drop = reinterpret_cast<void (*)(PluginControl, PluginObject)>(runtime->Member("TreeView.Events.DropObject"));
    drop(Tree().Instance(), nullptr);
    EXPECT_EQ(Entries("DropObject"), QStringList("DropObject nil"));
}

TEST_F(Drags, AReleaseAfterThePressedRowWentEndsThePress)
{
    Tree().setFixedSize(DemoWindow::kTreeWidth, 160);
    Tree().repaint();
    // x 10 on row 6, the expander of Music. The press records PressedRow 6 before the row is
    // removed.
    const QPoint expander(10, window->RowPoint(6).y());
    Press(expander);
    EXPECT_EQ(Data()->PressedRow, 6);
    Tree().RemoveNode(6);
    Release(expander);
    // The release still clears PressedRow even though its row is gone, and only the six remaining
    // rows are listed.
    EXPECT_EQ(Data()->PressedRow, -1);
    EXPECT_EQ(window->Rows().size(), 6);
}
