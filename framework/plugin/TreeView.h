#pragma once
#include "framework/plugin/TreeViewNode.h"
#include "framework/ui/HostControlWidget.h"

#include <QColor>
#include <functional>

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
    int GetMeasure(int part);
    int ColumnWidth(int index);
    void SetColumnWidth(int index, int value);
    QString ColumnHeaderText(int index);
    void SetColumnHeaderText(int index, const QString& text);
    void Swap(int indexA, int indexB);

    // Properties
    bool CancelEventAction() const;
    void SetCancelEventAction(bool value);
    bool HasSelectionColor() const;
    void SetHasSelectionColor(bool value);
    QColor SelectionColor() const;
    void SetSelectionColor(const QColor& value);
    bool HasInactiveSelectionColor() const;
    void SetHasInactiveSelectionColor(bool value);
    QColor InactiveSelectionColor() const;
    void SetInactiveSelectionColor(const QColor& value);
    bool MacHighlightFullRow() const;
    void SetMacHighlightFullRow(bool value);
    int MacExpanderStyle() const;
    void SetMacExpanderStyle(int value);
    bool MacDrawTreeLines() const;
    void SetMacDrawTreeLines(bool value);
    bool WinHighlightFullRow() const;
    void SetWinHighlightFullRow(bool value);
    bool WinDrawTreeLines() const;
    void SetWinDrawTreeLines(bool value);
    bool LinuxHighlightFullRow() const;
    void SetLinuxHighlightFullRow(bool value);
    int LinuxExpanderStyle() const;
    void SetLinuxExpanderStyle(int value);
    bool LinuxDrawTreeLines() const;
    void SetLinuxDrawTreeLines(bool value);
    bool MultiSelection() const;
    void SetMultiSelection(bool value);
    QColor BackColor() const;
    void SetBackColor(const QColor& value);
    QString TextFont() const;
    void SetTextFont(const QString& value);
    int TextSize() const;
    void SetTextSize(int value);
    int ColumnCount() const;
    void SetColumnCount(int value);
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    bool LockDrawing() const;
    void SetLockDrawing(bool value);
    int NodeHeight() const;
    void SetNodeHeight(int value);
    int RootNodeCount() const;
    bool HasHeader() const;
    void SetHasHeader(bool value);
    int VerticalScrollbarMax() const;
    int VerticalScrollbarValue() const;
    void SetVerticalScrollbarValue(int value);
    QColor NodeEvenColor() const;
    void SetNodeEvenColor(const QColor& value);
    QColor NodeOddColor() const;
    void SetNodeOddColor(const QColor& value);
    bool UseFocusRing() const;
    void SetUseFocusRing(bool value);
    int SelectionSeparator() const;
    void SetSelectionSeparator(int value);
    bool QuartzShading() const;
    void SetQuartzShading(bool value);
    int HorizontalScrollbarValue() const;
    void SetHorizontalScrollbarValue(int value);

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
