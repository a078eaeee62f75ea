/*
 * Connects the TreeView widget to the plug-in's TreeView control. BindMembers fills process-wide
 * tables of plug-in function pointers and property slots by their declaration strings. The
 * widget's methods and property accessors then call through those tables, with the widget's
 * HostControl as first argument. In the other direction, BeforeOpen registers trampolines that the
 * plug-in calls for events; each finds the widget through the control's current view and runs its
 * std::function callback. So BindMembers must run before any widget calls a method, and callbacks
 * must be set before BeforeOpen.
 */
#include "framework/plugin/TreeView.h"

#include "framework/plugin/MemberBinder.h"

namespace {

// Plug-in entry points, each taking the control instance first and each staying nullptr until
// BindMembers binds it.
struct TreeViewMembers {
    void (*refresh)(PluginControl) = nullptr;
    PluginObject (*selectedNodes)(PluginControl) = nullptr;
    PluginObject (*nodesOnScreen)(PluginControl) = nullptr;
    void (*appendNode)(PluginControl, PluginObject) = nullptr;
    void (*appendChildNode)(PluginControl, int32_t, PluginObject) = nullptr;
    void (*insertNode)(PluginControl, int32_t, PluginObject) = nullptr;
    void (*insertChildNode)(PluginControl, int32_t, int32_t, PluginObject) = nullptr;
    void (*addToSelection)(PluginControl, int32_t) = nullptr;
    void (*removeFromSelection)(PluginControl, int32_t) = nullptr;
    PluginObject (*getNodeParent)(PluginControl, PluginObject) = nullptr;
    void (*removeNode)(PluginControl, int32_t) = nullptr;
    void (*removeAllNodes)(PluginControl) = nullptr;
    // The two int32_t pointers receive the node index and the hit part.
    PluginObject (*nodeFromPoint)(PluginControl, int32_t, int32_t, int32_t*, int32_t*) = nullptr;
    PluginObject (*rootNodes)(PluginControl, int32_t) = nullptr;
    PluginObject (*selectedNode)(PluginControl) = nullptr;
    void (*scrollNodeToView)(PluginControl, int32_t) = nullptr;
    int32_t (*getMeasure)(PluginControl, int32_t) = nullptr;
    int32_t (*columnWidth)(PluginControl, int32_t) = nullptr;
    void (*setColumnWidth)(PluginControl, int32_t, int32_t) = nullptr;
    PluginString (*columnHeaderText)(PluginControl, int32_t) = nullptr;
    void (*setColumnHeaderText)(PluginControl, int32_t, PluginString) = nullptr;
    void (*swap)(PluginControl, int32_t, int32_t) = nullptr;
};

// Shared by every TreeView widget in the process.
TreeViewMembers g_Members;

enum Property {
// TreeViewProperties.inc is expanded three times with different TREEVIEW_PROPERTY definitions:
// here for the indices, in kProperties for names and plug-in types, and at the end of the file for
// the accessors. All three therefore line up by position.
#define TREEVIEW_PROPERTY(name, type, pluginType, access) k##name,
#include "framework/plugin/TreeViewProperties.inc"
#undef TREEVIEW_PROPERTY
    // Counts the entries and sizes both kProperties and g_Properties.
    kPropertyCount
};

struct PropertySpec {
    const char* name;
    const char* type;
};

// Each entry is the property name as written in the .inc and the plug-in type string that
// MemberBinder checks.
const PropertySpec kProperties[kPropertyCount] = {
#define TREEVIEW_PROPERTY(name, type, pluginType, access) {#name, pluginType},
#include "framework/plugin/TreeViewProperties.inc"
#undef TREEVIEW_PROPERTY
};

// Indexed by Property; a slot whose property was missing or had another type stays empty.
HostProperty g_Properties[kPropertyCount];

template <typename T>
T Read(HostControl* control, Property p)
{
    // A null control or an empty slot answers T() without calling into the plug-in; Write likewise
    // does nothing in that case.
    if (!control || !g_Properties[p])
        return T();
    return control->Run([&] { return g_Properties[p].Get<T>(control); });
}

template <typename T>
void Write(HostControl* control, Property p, T value)
{
    if (control && g_Properties[p])
        control->Run([&] { g_Properties[p].Set<T>(control, value); });
}

// A property's value in the application's type, read and written through the plug-in's type.
template <typename T>
T Get(HostControl* control, Property p);

template <>
bool Get<bool>(HostControl* control, Property p)
{
    return Read<bool>(control, p);
}

template <>
int Get<int>(HostControl* control, Property p)
{
    // The plug-in's int32_t is widened to int.
    return Read<int32_t>(control, p);
}

template <>
QColor Get<QColor>(HostControl* control, Property p)
{
    // QColor::fromRgb ignores the alpha byte, so the colour read is always opaque.
    return QColor::fromRgb(Read<PluginColor>(control, p));
}

template <>
QString Get<QString>(HostControl* control, Property p)
{
    // The returned string is adopted so that it is unlocked once its text has been copied out.
    return StringRef::Adopt(Read<PluginString>(control, p)).Text();
}

void Put(HostControl* control, Property p, bool value) { Write(control, p, value); }
void Put(HostControl* control, Property p, int value) { Write<int32_t>(control, p, value); }
void Put(HostControl* control, Property p, const QColor& value)
{
    // Alpha is masked off so only the 24 RGB bits cross; e.g. opaque red 0xFFFF0000 is sent as
    // 0xFF0000.
    Write<PluginColor>(control, p, value.rgb() & 0xFFFFFFu);
}
void Put(HostControl* control, Property p, const QString& value)
{
    // The host string is held until Write returns and then unlocked, so it stays valid for the
    // whole setter call.
    const StringRef text = StringRef::FromText(value);
    Write(control, p, text.Get());
}

template <typename R, typename... P, typename... A>
R Invoke(HostControl* control, R (*fn)(PluginControl, P...), A... args)
{
    // A null control answers R() without any call.
    return control ? control->Call(fn, args...) : R();
}

// ---- Event trampolines: the control calls these with the instance first; each finds the TreeView
// showing the instance and runs its callback. Nothing unwinds into the plug-in.

TreeView* Owner(PluginControl instance)
{
    // dynamic_cast answers nullptr for a view of another kind. Once ~TreeView has set the view to
    // nullptr, no event finds this widget.
    HostControl* control = HostControl::From(instance);
    return control ? dynamic_cast<TreeView*>(control->View()) : nullptr;
}

template <std::function<void()> TreeView::*Event>
void Plain(PluginControl instance)
{
    // The callback is tested again here because the check in BeforeOpen only reflects the moment
    // it ran.
    PluginBoundary::Guarded([&] {
        if (TreeView* view = Owner(instance); view && view->*Event)
            (view->*Event)();
    });
}

template <std::function<void(TreeViewNode, int)> TreeView::*Event>
void OfNode(PluginControl instance, PluginObject node, int32_t row)
{
    PluginBoundary::Guarded([&] {
        // The node is borrowed from the plug-in, so Retain gives the callback a reference of its
        // own.
        if (TreeView* view = Owner(instance); view && view->*Event)
            (view->*Event)(TreeViewNode::Retain(node), row);
    });
}

template <std::function<void(int, int)> TreeView::*Event>
void OfPoint(PluginControl instance, int32_t x, int32_t y)
{
    PluginBoundary::Guarded([&] {
        if (TreeView* view = Owner(instance); view && view->*Event)
            (view->*Event)(x, y);
    });
}

bool OnMouseDown(PluginControl instance, int32_t x, int32_t y, bool isRightButton)
{
    return PluginBoundary::Guarded(false, [&] {
        TreeView* view = Owner(instance);
        // The callback's answer goes back to the plug-in; no owner, no callback or an exception
        // answers false.
        return view && view->MouseDown && view->MouseDown(x, y, isRightButton);
    });
}

bool OnKeyDown(PluginControl instance, int32_t charCode, int32_t keyCode, int32_t modifiers)
{
    return PluginBoundary::Guarded(false, [&] {
        TreeView* view = Owner(instance);
        return view && view->KeyDown && view->KeyDown(charCode, keyCode, modifiers);
    });
}

void OnHeaderClick(PluginControl instance, int32_t headerIndex)
{
    PluginBoundary::Guarded([&] {
        if (TreeView* view = Owner(instance); view && view->HeaderClick)
            view->HeaderClick(headerIndex);
    });
}

template <std::function<void(TreeViewNode, int, ObjectRef)> TreeView::*Event>
void OfNodeDrag(PluginControl instance, PluginObject node, int32_t row, PluginObject drag)
{
    PluginBoundary::Guarded([&] {
        // Both the node and the drag object are borrowed, so each is retained for the callback.
        if (TreeView* view = Owner(instance); view && view->*Event)
            (view->*Event)(TreeViewNode::Retain(node), row, ObjectRef::Retain(drag));
    });
}

bool OnDragOver(PluginControl instance, int32_t x, int32_t y, int32_t part, PluginObject drag)
{
    return PluginBoundary::Guarded(false, [&] {
        TreeView* view = Owner(instance);
        return view && view->DragOver && view->DragOver(x, y, part, ObjectRef::Retain(drag));
    });
}

void OnDropObject(PluginControl instance, PluginObject dropOn, PluginObject drag)
{
    PluginBoundary::Guarded([&] {
        if (TreeView* view = Owner(instance); view && view->DropObject)
            view->DropObject(TreeViewNode::Retain(dropOn), ObjectRef::Retain(drag));
    });
}

void OnDragExit(PluginControl instance, PluginObject drag)
{
    PluginBoundary::Guarded([&] {
        if (TreeView* view = Owner(instance); view && view->DragExit)
            view->DragExit(ObjectRef::Retain(drag));
    });
}

template <typename F>
PluginFunction Entry(F* function)
{
    // Erases the trampoline's signature; the plug-in calls it with the signature of the event it
    // handles.
    return reinterpret_cast<PluginFunction>(function);
}

// Ties an event name to its trampoline and to a test of whether a widget has that callback set.
struct EventBinding {
    const char* name;
    PluginFunction trampoline;
    bool (*implemented)(const TreeView& view);
};

template <auto Event>
bool IsSet(const TreeView& view)
{
    // True when the widget's std::function member named by Event holds a target.
    return static_cast<bool>(view.*Event);
}

// These names are matched against the handler names that GetEventInstance in HostServices.cpp cuts
// from the plug-in's event declarations, which is the text before '(', trimmed.
const EventBinding kEvents[] = {
    {"MouseExit", Entry(&Plain<&TreeView::MouseExit>), &IsSet<&TreeView::MouseExit>},
    {"MouseDown", Entry(&OnMouseDown), &IsSet<&TreeView::MouseDown>},
    {"SelectionChanged", Entry(&Plain<&TreeView::SelectionChanged>), &IsSet<&TreeView::SelectionChanged>},
    {"BeforeNodeCollapsing", Entry(&OfNode<&TreeView::BeforeNodeCollapsing>), &IsSet<&TreeView::BeforeNodeCollapsing>},
    {"BeforeNodeExpanding", Entry(&OfNode<&TreeView::BeforeNodeExpanding>), &IsSet<&TreeView::BeforeNodeExpanding>},
    {"NodeCollapsed", Entry(&OfNode<&TreeView::NodeCollapsed>), &IsSet<&TreeView::NodeCollapsed>},
    {"NodeExpanded", Entry(&OfNode<&TreeView::NodeExpanded>), &IsSet<&TreeView::NodeExpanded>},
    {"NodeMouseDown", Entry(&OfNode<&TreeView::NodeMouseDown>), &IsSet<&TreeView::NodeMouseDown>},
    {"NodeDoubleClick", Entry(&OfNode<&TreeView::NodeDoubleClick>), &IsSet<&TreeView::NodeDoubleClick>},
    {"MouseMove", Entry(&OfPoint<&TreeView::MouseMove>), &IsSet<&TreeView::MouseMove>},
    {"AfterMouseDown", Entry(&OfNode<&TreeView::AfterMouseDown>), &IsSet<&TreeView::AfterMouseDown>},
    {"GotFocus", Entry(&Plain<&TreeView::GotFocus>), &IsSet<&TreeView::GotFocus>},
    {"LostFocus", Entry(&Plain<&TreeView::LostFocus>), &IsSet<&TreeView::LostFocus>},
    {"KeyDown", Entry(&OnKeyDown), &IsSet<&TreeView::KeyDown>},
    {"HeaderClick", Entry(&OnHeaderClick), &IsSet<&TreeView::HeaderClick>},
    {"MouseUp", Entry(&OfPoint<&TreeView::MouseUp>), &IsSet<&TreeView::MouseUp>},
    {"MouseDrag", Entry(&OfPoint<&TreeView::MouseDrag>), &IsSet<&TreeView::MouseDrag>},
    {"NodeAction", Entry(&OfNode<&TreeView::NodeAction>), &IsSet<&TreeView::NodeAction>},
    {"BeginDragNode", Entry(&OfNodeDrag<&TreeView::BeginDragNode>), &IsSet<&TreeView::BeginDragNode>},
    {"DragOver", Entry(&OnDragOver), &IsSet<&TreeView::DragOver>},
    {"DragOverNode", Entry(&OfNodeDrag<&TreeView::DragOverNode>), &IsSet<&TreeView::DragOverNode>},
    {"DropObject", Entry(&OnDropObject), &IsSet<&TreeView::DropObject>},
    {"DragExit", Entry(&OnDragExit), &IsSet<&TreeView::DragExit>},
};

} // namespace

TreeView::TreeView(QWidget* parent) : HostControlWidget(QStringLiteral("TreeView"), parent) {}

TreeView::~TreeView()
{
    // From here on no event reaches this object's callbacks.
    if (Control())
        Control()->SetView(nullptr);
}

QString TreeView::BindMembers(const HostRuntime& runtime)
{
    // Each key is "TreeView." plus the exact declaration text, parameter names and types included.
    // Binding goes on after a miss, so every found member is still filled, but only the first
    // missing key is returned.
    MemberBinder bind(runtime);
    TreeViewMembers& m = g_Members;
    const QString c = QStringLiteral("TreeView.");
    bind.Bind(m.refresh, c + "Refresh()");
    bind.Bind(m.selectedNodes, c + "SelectedNodes() as ObjectCollection");
    bind.Bind(m.nodesOnScreen, c + "NodesOnScreen() as ObjectArray");
    bind.Bind(m.appendNode, c + "AppendNode(node as TreeViewNode)");
    bind.Bind(m.appendChildNode, c + "AppendNode(parentIndex as Integer,node as TreeViewNode)");
    bind.Bind(m.insertNode, c + "InsertNode(position as Integer,node as TreeViewNode)");
    bind.Bind(m.insertChildNode, c + "InsertNode(parentIndex as Integer,position as Integer,node as TreeViewNode)");
    bind.Bind(m.addToSelection, c + "AddToSelection(index as Integer)");
    bind.Bind(m.removeFromSelection, c + "RemoveFromSelection(index as Integer)");
    bind.Bind(m.getNodeParent, c + "GetNodeParent(childNode as TreeViewNode) as TreeViewNode");
    bind.Bind(m.removeNode, c + "RemoveNode(index as Integer)");
    bind.Bind(m.removeAllNodes, c + "RemoveAllNodes()");
    bind.Bind(m.nodeFromPoint,
              c +
                  "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer,"
                  "ByRef part as Integer) as TreeViewNode");
    bind.Bind(m.rootNodes, c + "RootNodes(index as Integer) as TreeViewNode");
    bind.Bind(m.selectedNode, c + "SelectedNode() as TreeViewNode");
    bind.Bind(m.scrollNodeToView, c + "ScrollNodeToView(index as Integer)");
    bind.Bind(m.getMeasure, c + "GetMeasure(part as Integer) as Integer");
    bind.Bind(m.columnWidth, c + "ColumnWidth(index as Integer) as Integer");
    // A property setter's key is the getter's declaration with ".Set" appended, e.g.
    // "TreeView.ColumnWidth(index as Integer) as Integer.Set".
    bind.Bind(m.setColumnWidth, c + "ColumnWidth(index as Integer) as Integer.Set");
    bind.Bind(m.columnHeaderText, c + "ColumnHeaderText(index as Integer) as String");
    bind.Bind(m.setColumnHeaderText, c + "ColumnHeaderText(index as Integer) as String.Set");
    bind.Bind(m.swap, c + "Swap(indexA as Integer,indexB as Integer)");
    // Properties are bound by class and name and must also carry the plug-in type from the .inc
    // file. A type mismatch counts as missing and is reported as "TreeView.<name>".
    for (int p = 0; p < kPropertyCount; ++p)
        bind.Bind(g_Properties[p], QStringLiteral("TreeView"), QString::fromLatin1(kProperties[p].name),
                  kProperties[p].type);
    return bind.Missing();
}

void TreeView::BeforeOpen()
{
    // Only events whose callback is set now get a trampoline; the rest are set to nullptr. A
    // callback assigned later stays unregistered until BeforeOpen runs again.
    for (const EventBinding& event : kEvents)
        Control()->SetEventHandler(QString::fromLatin1(event.name),
                                   event.implemented(*this) ? event.trampoline : nullptr);
}

void TreeView::AfterOpen()
{
    if (Open)
        Open();
}

// ---- Methods

void TreeView::Refresh() { Invoke(Control(), g_Members.refresh); }
// Results of plug-in calls already carry a reference, so they are adopted rather than retained.
ObjectRef TreeView::SelectedNodes() { return ObjectRef::Adopt(Invoke(Control(), g_Members.selectedNodes)); }
ObjectRef TreeView::NodesOnScreen() { return ObjectRef::Adopt(Invoke(Control(), g_Members.nodesOnScreen)); }
void TreeView::AppendNode(const TreeViewNode& node) { Invoke(Control(), g_Members.appendNode, node.Get()); }
void TreeView::AppendNode(int parentIndex, const TreeViewNode& node)
{
    Invoke(Control(), g_Members.appendChildNode, parentIndex, node.Get());
}
void TreeView::InsertNode(int position, const TreeViewNode& node)
{
    Invoke(Control(), g_Members.insertNode, position, node.Get());
}
void TreeView::InsertNode(int parentIndex, int position, const TreeViewNode& node)
{
    Invoke(Control(), g_Members.insertChildNode, parentIndex, position, node.Get());
}
void TreeView::AddToSelection(int index) { Invoke(Control(), g_Members.addToSelection, index); }
void TreeView::RemoveFromSelection(int index) { Invoke(Control(), g_Members.removeFromSelection, index); }
TreeViewNode TreeView::GetNodeParent(const TreeViewNode& childNode)
{
    return TreeViewNode::Adopt(Invoke(Control(), g_Members.getNodeParent, childNode.Get()));
}
void TreeView::RemoveNode(int index) { Invoke(Control(), g_Members.removeNode, index); }
void TreeView::RemoveAllNodes() { Invoke(Control(), g_Members.removeAllNodes); }
TreeViewNode TreeView::NodeFromPoint(int x, int y, int& nodeIndex, int& part)
{
    // The out values pass through int32_t locals that match the plug-in signature; with no control
    // the call is skipped and both outputs come back 0.
    int32_t index = 0;
    int32_t hit = 0;
    TreeViewNode node = TreeViewNode::Adopt(Invoke(Control(), g_Members.nodeFromPoint, x, y, &index, &hit));
    nodeIndex = index;
    part = hit;
    return node;
}
TreeViewNode TreeView::RootNodes(int index)
{
    return TreeViewNode::Adopt(Invoke(Control(), g_Members.rootNodes, index));
}
TreeViewNode TreeView::SelectedNode() { return TreeViewNode::Adopt(Invoke(Control(), g_Members.selectedNode)); }
void TreeView::ScrollNodeToView(int index) { Invoke(Control(), g_Members.scrollNodeToView, index); }
int TreeView::GetMeasure(int part) { return Invoke(Control(), g_Members.getMeasure, part); }
int TreeView::ColumnWidth(int index) { return Invoke(Control(), g_Members.columnWidth, index); }
void TreeView::SetColumnWidth(int index, int value) { Invoke(Control(), g_Members.setColumnWidth, index, value); }
QString TreeView::ColumnHeaderText(int index)
{
    // Adopted so that the string the plug-in returned is unlocked after its text is copied.
    return StringRef::Adopt(Invoke(Control(), g_Members.columnHeaderText, index)).Text();
}
void TreeView::SetColumnHeaderText(int index, const QString& text)
{
    // The host string stays locked until the call returns.
    const StringRef title = StringRef::FromText(text);
    Invoke(Control(), g_Members.setColumnHeaderText, index, title.Get());
}
void TreeView::Swap(int indexA, int indexB) { Invoke(Control(), g_Members.swap, indexA, indexB); }

// ---- Properties

#define TREEVIEW_PROPERTY(name, type, pluginType, access) TREEVIEW_PROPERTY_##access(name, type)
// A ReadOnly entry yields a const getter converting through Get<type>; a ReadWrite entry adds
// Set##name, which passes the value to the Put overload for its type. For example, an entry (Name,
// QColor, "Color", ReadWrite) gives Name() and SetName(value), and SetName masks off alpha in Put.
#define TREEVIEW_PROPERTY_ReadOnly(name, type)                                                                         \
    type TreeView::name() const { return Get<type>(Control(), k##name); }
#define TREEVIEW_PROPERTY_ReadWrite(name, type)                                                                        \
    TREEVIEW_PROPERTY_ReadOnly(name, type) void TreeView::Set##name(In<type> value) { Put(Control(), k##name, value); }
#include "framework/plugin/TreeViewProperties.inc"
#undef TREEVIEW_PROPERTY
#undef TREEVIEW_PROPERTY_ReadOnly
#undef TREEVIEW_PROPERTY_ReadWrite
