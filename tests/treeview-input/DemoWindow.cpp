#include "DemoWindow.h"

#include "TreeViewData.h"
#include "framework/plugin/DragItem.h"
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/HostRuntime.h"

#include <QVBoxLayout>

namespace {

const char* const kCheckboxConstructor =
    "TreeViewCheckboxNode.TreeViewCheckboxNode(text as String,image as Picture,hasExpander as Boolean,checked as Boolean)";

QString Described(const TreeViewNode& node, int row)
{
    return QStringLiteral("%1 %2").arg(node ? node.Text() : QStringLiteral("nil")).arg(row);
}

HostProperty CheckboxProperty(const char* name)
{
    return HostRuntime::Current()->Property(QStringLiteral("TreeViewCheckboxNode"), QString::fromLatin1(name));
}

} // namespace

DemoWindow::DemoWindow()
    : m_Tree(new TreeView(this)), m_Status(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Check boxes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tree);
    layout->addWidget(m_Status);
    m_Tree->setFixedSize(kTreeWidth, kTreeHeight);
    m_Tree->AcceptRawDataDrop(QStringLiteral("Rova"));

    TreeView& t = *m_Tree;
    auto nodeEvent = [this](const char* name) {
        return [this, name](TreeViewNode node, int row) { Log(QString::fromLatin1(name) + u' ' + Described(node, row), name); };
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
    t.ConstructContextualMenu = [this](QMenu&, int x, int y) {
        Log(QStringLiteral("ConstructContextualMenu %1,%2").arg(x).arg(y), "ConstructContextualMenu");
        return false;
    };
    t.Open = [this] { Build(); };
}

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

void DemoWindow::Build()
{
    TreeView& t = *m_Tree;
    if (t.RootNodeCount() > 0) // opened again: the control kept its nodes
        return;
    TreeViewNode documents = CheckboxNode(QStringLiteral("Documents"), true, false);
    CheckboxProperty("State").Set<int32_t>(documents.Get(), 2);
    documents.AppendNode(CheckboxNode(QStringLiteral("Report.txt"), false, false));
    documents.AppendNode(CheckboxNode(QStringLiteral("Budget.ods"), false, true));
    TreeViewNode drafts = CheckboxNode(QStringLiteral("Drafts"), true, false);
    drafts.AppendNode(CheckboxNode(QStringLiteral("Old.txt"), false, false));
    documents.AppendNode(drafts);
    TreeViewNode locked = CheckboxNode(QStringLiteral("Locked.txt"), false, true);
    SetEnabled(locked, false);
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
    log.clear();
}

QStringList DemoWindow::Rows()
{
    QStringList texts;
    const ObjectRef rows = m_Tree->NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(rows.Get());
    for (int i = 0; array && i < array->Count(); ++i)
        texts << TreeViewNode::Retain(array->At(i).Get()).Text();
    return texts;
}

TreeViewNode DemoWindow::CheckboxNode(const QString& text, bool hasExpander, bool checked)
{
    HostRuntime* runtime = HostRuntime::Current();
    ObjectRef object = runtime->NewInstance(QStringLiteral("TreeViewCheckboxNode"));
    auto construct = reinterpret_cast<void (*)(PluginObject, PluginString, PluginObject, bool, bool)>(
        runtime->Member(QString::fromLatin1(kCheckboxConstructor)));
    const StringRef title = StringRef::FromText(text);
    if (construct)
        construct(object.Get(), title.Get(), nullptr, hasExpander, checked);
    return TreeViewNode::Adopt(object.Release());
}

int DemoWindow::State(const TreeViewNode& node) { return CheckboxProperty("State").Get<int32_t>(node.Get()); }

void DemoWindow::SetEnabled(const TreeViewNode& node, bool enabled)
{
    CheckboxProperty("Enabled").Set<bool>(node.Get(), enabled);
}

QPoint DemoWindow::RowPoint(int row, int x)
{
    const auto* data = static_cast<const TreeViewData*>(m_Tree->Control()->InstanceData());
    return QPoint(x, data->RowsTop + row * data->NodeHeight - data->VerticalScroll + data->NodeHeight / 2);
}
