#pragma once
#include "framework/plugin/TreeViewNode.h"
#include "framework/ui/HostControlWidget.h"

#include <QColor>
#include <QString>
#include <functional>
#include <type_traits>

class HostRuntime;

// The tree-view control of the plug-in as the application uses it: a widget holding one TreeView
// instance, with its members bound once at start-up by their declaration keys, typed accessors for
// its properties, and one callback per event. A callback set before the control opens counts as an
// implemented event; one left empty is not implemented (the control then acts on its own).
class TreeView : public HostControlWidget {
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // Binds every TreeView member from the runtime; answers the first missing key, empty when all
    // exist.
    static QString BindMembers(const HostRuntime& runtime);

    // Methods
    void Refresh();
    ObjectRef SelectedNodes();
    ObjectRef NodesOnScreen();
    void AppendNode(const TreeViewNode& node);
    void AppendNode(int parentIndex, const TreeViewNode& node);
    void InsertNode(int position, const TreeViewNode& node);
    void InsertNode(int parentIndex, int position, const TreeViewNode& node);
    void AddToSelection(int index);
    void RemoveFromSelection(int index);
    TreeViewNode GetNodeParent(const TreeViewNode& childNode);
    void RemoveNode(int index);
    void RemoveAllNodes();
    TreeViewNode NodeFromPoint(int x, int y, int& nodeIndex, int& part);
    TreeViewNode RootNodes(int index);
    TreeViewNode SelectedNode();
    void ScrollNodeToView(int index);
    // The parts GetMeasure answers, in pixels; any other part answers 0.
    enum MeasurePart {
        MeasureScrollbarWidth = 0,
        MeasureVisibleHeight = 1,
        MeasureVisibleWidth = 2,
        MeasureNodeHeight = 3,
        MeasureIndent = 4,
    };
    int GetMeasure(int part);
    int ColumnWidth(int index);
    void SetColumnWidth(int index, int value);
    QString ColumnHeaderText(int index);
    void SetColumnHeaderText(int index, const QString& text);
    void Swap(int indexA, int indexB);

    // Properties (framework/plugin/TreeViewProperties.inc): `T Name() const` and, unless read-only,
    // `void SetName(value)`, taking a class type by const reference.
    template <typename T>
    using In = std::conditional_t<std::is_class_v<T>, const T&, T>;
#define TREEVIEW_PROPERTY(name, type, pluginType, access) TREEVIEW_PROPERTY_##access(name, type)
#define TREEVIEW_PROPERTY_ReadOnly(name, type) type name() const;
#define TREEVIEW_PROPERTY_ReadWrite(name, type)                                                                        \
    type name() const;                                                                                                 \
    void Set##name(In<type> value);
#include "framework/plugin/TreeViewProperties.inc"
#undef TREEVIEW_PROPERTY
#undef TREEVIEW_PROPERTY_ReadOnly
#undef TREEVIEW_PROPERTY_ReadWrite

    // Events (drag items are host objects)
    std::function<void()> MouseExit;
    std::function<bool(int x, int y, bool isRightButton)> MouseDown;
    std::function<void()> SelectionChanged;
    std::function<void(TreeViewNode node, int nodeIndex)> BeforeNodeCollapsing;
    std::function<void(TreeViewNode node, int nodeIndex)> BeforeNodeExpanding;
    std::function<void(TreeViewNode node, int nodeIndex)> NodeCollapsed;
    std::function<void(TreeViewNode node, int nodeIndex)> NodeExpanded;
    std::function<void(TreeViewNode node, int nodeIndex)> NodeMouseDown;
    std::function<void(TreeViewNode node, int nodeIndex)> NodeDoubleClick;
    std::function<void(int x, int y)> MouseMove;
    std::function<void(TreeViewNode node, int nodeIndex)> AfterMouseDown;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<bool(int charCode, int keyCode, int modifiers)> KeyDown;
    std::function<void(int headerIndex)> HeaderClick;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(TreeViewNode node, int nodeIndex)> NodeAction;
    std::function<void(TreeViewNode node, int nodeIndex, ObjectRef drag)> BeginDragNode;
    std::function<bool(int x, int y, int part, ObjectRef obj)> DragOver;
    std::function<void(TreeViewNode node, int nodeIndex, ObjectRef obj)> DragOverNode;
    std::function<void(TreeViewNode dropOn, ObjectRef obj)> DropObject;
    std::function<void(ObjectRef obj)> DragExit;
    // The control's Open event: after the control opened, before its window shows.
    std::function<void()> Open;

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
};
