/*
 * Builds the window the tree input tests drive: a fixed-size TreeView above a status label, with
 * every event of the tree wired to Log. Log appends a text entry to `log`, shows it in the label,
 * then runs any hook a test registered under that event's name. The nodes are built when the tree
 * raises Open. Rows and RowPoint read back the visible rows and the pixel middle of a row, so
 * tests can aim clicks and compare entries such as "NodeMouseDown Report.txt 1".
 */
#include "DemoWindow.h"

#include "TreeViewData.h"
#include "framework/plugin/DragItem.h"
#include "framework/plugin/HostContainers.h"

#include <QVBoxLayout>

namespace {

// Formats a node and row as "text row", with "nil" for a null node, so a click below the rows logs
// "AfterMouseDown nil -1".
QString Described(const TreeViewNode& node, int row)
{
    return QStringLiteral("%1 %2").arg(node ? node.Text() : QStringLiteral("nil")).arg(row);
}

} // namespace

DemoWindow::DemoWindow() : m_Tree(new TreeView(this)), m_Status(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Check boxes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tree);
    layout->addWidget(m_Status);
    m_Tree->setFixedSize(kTreeWidth, kTreeHeight);
    // Drops are accepted only for the "Rova" raw format, the format the drag tests put into their
    // MIME data.
    m_Tree->AcceptRawDataDrop(QStringLiteral("Rova"));

    TreeView& t = *m_Tree;
    // Makes one handler per event name: the handler logs "Name text row" and uses the name as the
    // hook key. The name is a string literal, so the captured pointer stays valid.
    auto nodeEvent = [this](const char* name) {
        return [this, name](TreeViewNode node, int row) {
            Log(QString::fromLatin1(name) + u' ' + Described(node, row), name);
        };
    };
    t.NodeMouseDown = nodeEvent("NodeMouseDown");
    t.NodeDoubleClick = nodeEvent("NodeDoubleClick");
    t.AfterMouseDown = nodeEvent("AfterMouseDown");
    t.NodeAction = nodeEvent("NodeAction");
    t.NodeExpanded = nodeEvent("NodeExpanded");
    t.NodeCollapsed = nodeEvent("NodeCollapsed");
    t.SelectionChanged = [this] { Log(QStringLiteral("SelectionChanged"), "SelectionChanged"); };
    t.GotFocus = [this] { Log(QStringLiteral("GotFocus"), "GotFocus"); };
    t.MouseDown = [this](int x, int y, bool isRightButton) {
        const bool answer = mouseDownAnswer; // read first: the hook may delete the window
        Log(QStringLiteral("MouseDown %1,%2%3").arg(x).arg(y).arg(isRightButton ? " right" : ""), "MouseDown");
        return answer;
    };
    t.MouseUp = [this](int x, int y) { Log(QStringLiteral("MouseUp %1,%2").arg(x).arg(y), "MouseUp"); };
    t.HeaderClick = [this](int column) { Log(QStringLiteral("HeaderClick %1").arg(column), "HeaderClick"); };
    t.BeginDragNode = [this](TreeViewNode node, int row, ObjectRef drag) {
        const DragItem* item = DragItem::From(drag.Get());
        const QRect r = item ? item->Bounds() : QRect();
        Log(QStringLiteral("BeginDragNode %1 at %2,%3 %4x%5")
                .arg(Described(node, row))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height()),
            "BeginDragNode");
    };
    t.DragOverNode = [this](TreeViewNode node, int row, ObjectRef) {
        Log(QStringLiteral("DragOverNode ") + Described(node, row), "DragOverNode");
    };
    t.DropObject = [this](TreeViewNode node, ObjectRef) {
        Log(QStringLiteral("DropObject %1").arg(node ? node.Text() : QStringLiteral("nil")), "DropObject");
    };
    t.DragExit = [this](ObjectRef) { Log(QStringLiteral("DragExit"), "DragExit"); };
    // Answering false is why the right-button test logs no MouseUp after ConstructContextualMenu.
    t.ConstructContextualMenu = [this](QMenu&, int x, int y) {
        Log(QStringLiteral("ConstructContextualMenu %1,%2").arg(x).arg(y), "ConstructContextualMenu");
        return false;
    };
    t.Open = [this] { Build(); };
}

// The entry is recorded and shown before the hook runs, so a test still finds it in `log` even
// when the hook closes the window.
void DemoWindow::Log(const QString& entry, const QString& event)
{
    log << entry;
    m_Status->setText(entry);
    // The hook may close or delete this window: it runs from a copy, and nothing follows it.
    if (auto it = hooks.find(event); it != hooks.end() && it->second) {
        const std::function<void()> hook = it->second;
        hook();
    }
}

// Tree: Documents (state 2, with Report.txt, Budget.ods, Drafts holding Old.txt, and the disabled
// Locked.txt), then Pictures and Music collapsed. With Documents expanded that is 7 screen rows,
// with Locked.txt on row 4.
void DemoWindow::Build()
{
    TreeView& t = *m_Tree;
    if (t.RootNodeCount() > 0) // opened again: the control kept its nodes
        return;
    TreeViewCheckboxNode documents = TreeViewCheckboxNode::Create(QStringLiteral("Documents"), QImage(), true);
    documents.SetState(2);
    documents.AppendNode(TreeViewCheckboxNode::Create(QStringLiteral("Report.txt")));
    documents.AppendNode(TreeViewCheckboxNode::Create(QStringLiteral("Budget.ods"), QImage(), false, true));
    TreeViewCheckboxNode drafts = TreeViewCheckboxNode::Create(QStringLiteral("Drafts"), QImage(), true);
    drafts.AppendNode(TreeViewCheckboxNode::Create(QStringLiteral("Old.txt")));
    documents.AppendNode(drafts);
    TreeViewCheckboxNode locked = TreeViewCheckboxNode::Create(QStringLiteral("Locked.txt"), QImage(), false, true);
    locked.SetEnabled(false);
    documents.AppendNode(locked);
    TreeViewNode pictures = TreeViewNode::Create(QStringLiteral("Pictures"), QImage(), true);
    pictures.AppendNode(TreeViewNode::Create(QStringLiteral("Beach.png")));
    pictures.AppendNode(TreeViewNode::Create(QStringLiteral("Snow.png")));
    TreeViewNode music = TreeViewNode::Create(QStringLiteral("Music"), QImage(), true);
    music.AppendNode(TreeViewNode::Create(QStringLiteral("Song.ogg")));
    t.AppendNode(documents);
    t.AppendNode(pictures);
    t.AppendNode(music);
    documents.SetExpanded(true, false);
    // Drops whatever building logged, so every test starts from an empty log.
    log.clear();
}

QStringList DemoWindow::Rows()
{
    QStringList texts;
    const ObjectRef rows = m_Tree->NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(rows.Get());
    // A missing host array yields an empty list rather than a failure.
    for (int i = 0; array && i < array->Count(); ++i)
        texts << TreeViewNode::Retain(array->At(i).Get()).Text();
    return texts;
}

QPoint DemoWindow::RowPoint(int row, int x)
{
    // The row's vertical middle is RowsTop + row × NodeHeight − VerticalScroll + NodeHeight / 2.
    // For example, NodeHeight 18, RowsTop 1 and no scroll give row 1 at 1 + 18 + 9 = 28, the y the
    // click log shows.
    const auto* data = static_cast<const TreeViewData*>(m_Tree->Control()->InstanceData());
    return QPoint(x, data->RowsTop + row * data->NodeHeight - data->VerticalScroll + data->NodeHeight / 2);
}
