// Dragging an entry of the browser onto a folder: the verdicts while the pointer moves, the drop
// that opens the copy dialog (and never moves), and the ancestor test behind the verdicts.
#include "BrowserCommandFixture.h"

#include "app/images/Images.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/TreeViewExtensions.h"
#include "repobrowser/frmCopyTo.h"

#include "framework/plugin/DragItem.h"

#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

class DragDrop : public BrowserCommandFixture {
public:
    // Raises the drag-over event as the control does and answers whether the target was taken.
    static bool Over(frmRespositoryBrowser& browser, const TreeViewNode& target, ObjectRef drag = ObjectRef())
    {
        browser.Tree().SetCancelEventAction(false);
        browser.Tree().DragOverNode(target, target ? RowOf(browser, target) : -1, drag);
        return !browser.Tree().CancelEventAction();
    }
    // A drag item of the browser's tree, as the control makes one when a drag starts.
    static ObjectRef NewDrag(frmRespositoryBrowser& browser)
    {
        return DragItem::New(browser.Tree().Instance(), QRect(0, 0, 100, 18));
    }
    static bool SameCursor(const QCursor& shown, const QCursor& expected)
    {
        return shown.hotSpot() == expected.hotSpot() && shown.pixmap().toImage() == expected.pixmap().toImage() &&
            !shown.pixmap().isNull();
    }
};

} // namespace

TEST_F(DragDrop, VerdictsWhileDragging)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/");
    const ObjectRef drag = NewDrag(*browser);
    DragItem* item = DragItem::From(drag.Get());
    ASSERT_TRUE(item);
    struct Case {
        const char* name;
        QString target; // empty: no target
        bool taken;
    };
    const std::vector<Case> cases = {
        {"nil", "", false},
        {"itself", "Alpha/trunk/", false},
        {"a folder inside it", "Alpha/trunk/sub/", false},
        {"its own folder", "Alpha/", false},
        {"another folder", "Beta/", true},
        {"a folder beside it", "Alpha/Tags/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeViewNode target = c.target.isEmpty() ? TreeViewNode() : NodeAt(*browser, c.target);
        Select(*browser, "Alpha/trunk/");
        EXPECT_EQ(Over(*browser, target, drag), c.taken);
        // The drag itself shows the verdict: Qt's drag pointers cover any pointer of the tree.
        EXPECT_TRUE(SameCursor(item->DragCursor(), c.taken ? Images::PointerCursor() : Images::CannotDropCursor()));
    }
    // With the Alt key (the Option key of other desktops) held, an accepted target shows the copy
    // pointer; a drop copies either way.
    Select(*browser, "Alpha/trunk/");
    QTest::keyPress(&browser->Tree(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(Over(*browser, NodeAt(*browser, "Beta/"), drag));
    EXPECT_TRUE(SameCursor(item->DragCursor(), Images::CopyCursor()));
    QTest::keyRelease(&browser->Tree(), Qt::Key_Alt, Qt::NoModifier);
    Over(*browser, NodeAt(*browser, "Alpha/"), drag);
    browser->Tree().DragExit(drag);
    EXPECT_TRUE(SameCursor(item->DragCursor(), Images::PointerCursor()));
}

TEST_F(DragDrop, ADragStartsWithItsDataAndTheRefusalOnTheDrag)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const ObjectRef drag = NewDrag(*browser);
    browser->Tree().BeginDragNode(browser->Tree().SelectedNode(), browser->Tree().SelectedIndex(), drag);
    const DragItem* item = DragItem::From(drag.Get());
    EXPECT_EQ(item->RawData("Rova"), "Test");
    // Over the entry itself a drop is refused: the drag starts with that pointer, for whatever
    // action Qt would take.
    EXPECT_TRUE(SameCursor(item->DragCursor(), Images::CannotDropCursor()));
    const QList<QDrag*> started = browser->Tree().findChildren<QDrag*>();
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0]->mimeData()->formats().isEmpty()); // the data stays inside the program
    for (Qt::DropAction action : {Qt::IgnoreAction, Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        EXPECT_FALSE(started[0]->dragCursor(action).isNull()) << action;
}

TEST_F(DragDrop, DropOpensTheCopyDialogAndNeverMoves)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/");
    const TreeViewNode beta = NodeAt(*browser, "Beta/");
    Select(*browser, "Alpha/trunk/");

    // The copy dialog is answered wherever it shows: a drop opens it modally, within the drop.
    QString from, to;
    bool renameChecked = false, okEnabled = true;
    WhenShown<frmCopyTo>([&](frmCopyTo& dialog) {
        from = dialog.findChild<EditFieldEx*>("tbFromPath")->Text();
        to = dialog.findChild<EditFieldEx*>("tbToPath")->Text();
        renameChecked = dialog.findChild<QCheckBox*>("chkRenameTo")->isChecked();
        okEnabled = dialog.findChild<QPushButton*>("btnOk")->isEnabled();
        dialog.findChild<QPushButton*>("PushButton1")->click();
    });

    // A drop after a refusal does nothing, even after the pointer left the tree.
    Over(*browser, NodeAt(*browser, "Alpha/"));
    browser->Tree().DragExit(ObjectRef());
    browser->Tree().DropObject(beta, ObjectRef());
    EXPECT_EQ(seen, 0);

    Over(*browser, beta);
    browser->Tree().DropObject(beta, ObjectRef());
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(from, Url() + "/Alpha/trunk/");
    EXPECT_EQ(to, Url() + "/Beta/");
    EXPECT_TRUE(renameChecked);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Head(), 3);

    // Confirmed, the copy lands in the folder dropped on, which is then listed afresh and selected.
    WhenShown<frmCopyTo>([](frmCopyTo& dialog) {
        dialog.findChild<QCheckBox*>("chkRenameTo")->setChecked(false);
        dialog.findChild<QPushButton*>("btnOk")->setEnabled(true);
        dialog.findChild<QPushButton*>("btnOk")->click();
    });
    Over(*browser, beta);
    browser->Tree().DropObject(beta, ObjectRef());
    EXPECT_EQ(List("Beta/"), "trunk/\n");
    EXPECT_EQ(List("Alpha/"), "Tags/\ntrunk/\n");
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Beta/");
    EXPECT_TRUE(NodeAt(*browser, "Beta/trunk/"));
}

TEST_F(DragDrop, IsAncestor)
{
    auto browser = OpenBrowser();
    TreeView& tree = browser->Tree();
    const TreeViewNode top = tree.RootNodes(0);
    const TreeViewNode alpha = NodeAt(*browser, "Alpha/");
    const TreeViewNode trunk = NodeAt(*browser, "Alpha/trunk/");
    const TreeViewNode tags = NodeAt(*browser, "Alpha/Tags/");
    EXPECT_TRUE(TreeViewExtensions::IsAncestor(tree, trunk, trunk));
    EXPECT_TRUE(TreeViewExtensions::IsAncestor(tree, top, trunk));
    EXPECT_TRUE(TreeViewExtensions::IsAncestor(tree, alpha, trunk));
    EXPECT_FALSE(TreeViewExtensions::IsAncestor(tree, tags, trunk));
    EXPECT_FALSE(TreeViewExtensions::IsAncestor(tree, trunk, alpha));
}

TEST_F(DragDrop, ADropThroughTheWindowSystemReachesTheCopyDialog)
{
    auto browser = OpenBrowser();
    TreeView& tree = browser->Tree();
    const TreeViewNode beta = NodeAt(*browser, "Beta/");
    Select(*browser, "Alpha/trunk/a.txt");
    QPoint over;
    for (int y = 0; y < tree.height() && over.isNull(); ++y) {
        int row = -1, part = 0;
        if (tree.NodeFromPoint(40, y, row, part) == beta)
            over = QPoint(40, y + 4);
    }
    ASSERT_FALSE(over.isNull());
    QMimeData data;
    data.setData(DragItem::MimeFormat("Rova"), "Test");
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tree, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tree, &move);
    EXPECT_TRUE(move.isAccepted());
    QString to;
    WhenShown<frmCopyTo>([&](frmCopyTo& dialog) {
        to = dialog.findChild<EditFieldEx*>("tbToPath")->Text();
        dialog.findChild<QPushButton*>("PushButton1")->click();
    });
    QDropEvent drop(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tree, &drop);
    EXPECT_EQ(to, Url() + "/Beta/");
    EXPECT_EQ(Head(), 3);
}
