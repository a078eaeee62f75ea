#pragma once
#include "framework/containers/ObjectArray.h"
#include "framework/plugin/TreeView.h"
#include "mainwindow/FolderHistory.h"
#include "mainwindow/ISubVersionListCtrlInterface.h"
#include "mainwindow/SubversionTreeNode.h"

#include <functional>
#include <memory>

class LocalRoot;
class SubVersionShell;

// The working-copy folder tree of the main window: one top-level row per working copy and, below
// each, its versioned sub-folders, read when a row expands and dropped when it collapses. It keeps
// the history of the folders shown for Back and Forward. Paths compare exactly, letter case
// included, and a path belongs to a row only when it is the row's folder or lies below it.
class SubversionTree : public TreeView, public ISubVersionListCtrlInterface {
public:
    explicit SubversionTree(QWidget* parent = nullptr);

    // The runner of the status query that tells the versioned sub-folders of an expanding row.
    void SetSubversion(SubVersionShell* shell) { m_Subversion = shell; }

    void LoadLocalPaths(const ObjectArray<LocalRoot>& roots);
    // Appends the working copy as the last top-level row, or raises RootDoesNotExists.
    void LoadLocalPath(const std::shared_ptr<LocalRoot>& root);

    // ISubVersionListCtrlInterface
    bool HasSelection() override;
    QString GetSelectionSeverPath() override;
    QString GetSelectionClientPath() override;
    int SelectedType() override;
    FolderItem GetSelectedFolderItem() override;
    bool IsFolder() override;

    // The tree holds the keyboard focus: it is its window's focus widget. A menu that opens takes
    // the focus from no window's point of view, and the window's menu bar, worked from the keyboard,
    // holds it in the tree's place, so neither changes this answer.
    bool HasFocus() const;

    SubversionTreeNode GetSelectedNode();
    // Nil without a selection.
    std::shared_ptr<LocalRoot> GetSelectedRoot();
    // The top-level row of the selected row's working copy.
    int GetTopLevelRootIndex();
    // Expands the selected row and selects its child of that name (its other children collapsed).
    void SelectNamedCellBellowCurrent(const QString& name);
    void RecordPath(const QString& path);
    // The row of the folder that the path names, expanding the rows on its way and collapsing the
    // others before it; the deepest folder on the path that the tree shows, -1 when no working
    // copy holds the path.
    int PathToIndex(const QString& path);
    // Selects the row of the path; the visit is recorded only when `record` is true.
    void BrowseToPath(const QString& path, bool record);
    void Back();
    void Forward();
    // Lists the selected row's sub-folders again when it is expanded.
    void ReloadCurrentNode();
    void SetExpanded(int index, bool value);

    const FolderHistory& History() const { return m_History; }

    // Events of the tree for its window.
    std::function<void(const std::shared_ptr<LocalRoot>& root)> RootDoesNotExists;
    std::function<void(bool enabled)> BackEnabled;
    std::function<void(bool enabled)> ForwardEnabled;
    std::function<void()> Change;
    // The status query of an expanding row failed (svn's whole output); the row then shows only its
    // nested working copies.
    std::function<void(const QString& output)> ExpansionFailed;
    // A mouse button was pressed in the tree, on a row (also the selected one) or beside the rows;
    // the tree has the keyboard focus by then.
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The tree's own handlers of these control events; its window does not see them.
    using TreeView::BeforeNodeCollapsing;
    using TreeView::BeforeNodeExpanding;
    using TreeView::NodeDoubleClick;
    using TreeView::Open;
    using TreeView::SelectionChanged;

    void OnBeforeNodeExpanding(TreeViewNode node);
    void OnBeforeNodeCollapsing(const TreeViewNode& node, int nodeIndex);
    void OnSelectionChanged();
    SubversionTreeNode NodeOnRow(int index);
    int SubPathToIndex(const SubversionTreeNode& node, const QString& path);

    SubVersionShell* m_Subversion = nullptr;
    // The picture of every row.
    const ObjectRef m_FolderPicture = SubversionTreeNode::FolderPicture();
    FolderHistory m_History;
    bool m_RecordPaths = true;
    // The folder and working copy of the selection that the last selection change saw (empty and
    // nil for none): the tree raises Change only when another folder becomes selected, however the
    // rows moved meanwhile.
    QString m_LastSelectedPath;
    std::shared_ptr<LocalRoot> m_LastSelectedRoot;
};
