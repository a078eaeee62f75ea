// The working-copy tree: its set-up, the working copies as top-level rows, the rows that expand and
// collapse, and its side of the selection interface. History and navigation: SubversionTreeHistory.
#include "SubversionTree.h"

#include "WorkingCopyFolders.h"
#include "app/MainMenuBar.h"
#include "engine/LocalRoot.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostContainers.h"

#include <QPointer>
#include <future>
#include <vector>

SubversionTree::SubversionTree(QWidget* parent) : TreeView(parent)
{
    m_History.BackEnabled = [this](bool enabled) {
        if (BackEnabled)
            BackEnabled(enabled);
    };
    m_History.ForwardEnabled = [this](bool enabled) {
        if (ForwardEnabled)
            ForwardEnabled(enabled);
    };
    BeforeNodeExpanding = [this](TreeViewNode node, int) { OnBeforeNodeExpanding(node); };
    BeforeNodeCollapsing = [this](TreeViewNode node, int nodeIndex) { OnBeforeNodeCollapsing(node, nodeIndex); };
    NodeDoubleClick = [](TreeViewNode node, int) {
        if (node)
            node.SetExpanded(!node.Expanded(), true);
    };
    SelectionChanged = [this] { OnSelectionChanged(); };
    // The active selection is drawn as a gradient; the list draws no focus ring around itself.
    Open = [this] {
        SetQuartzShading(true);
        SetUseFocusRing(false);
    };
}

void SubversionTree::LoadLocalPaths(const ObjectArray<LocalRoot>& roots)
{
    for (int i = 0; i < roots.Count(); ++i)
        LoadLocalPath(roots.Item(i));
}

void SubversionTree::LoadLocalPath(const std::shared_ptr<LocalRoot>& root)
{
    if (!root)
        return;
    const FolderItem folder = root->Path;
    if (folder.IsValid() && folder.Directory()) {
        AppendNode(SubversionTreeNode::Make(folder.Name(), folder, root, m_FolderPicture));
        return;
    }
    if (RootDoesNotExists)
        RootDoesNotExists(root);
}

// A folder's versioned sub-folders come from one non-recursive status of it, ignored items
// included: svn keeps its administrative folder only at the working copy's top. The folder's
// sub-folders are read from the disk on a helper thread from the start; while svn reports, each
// becomes a child of the node, and those that are not versioned go again once the status tells.
// The node is still collapsed, so its children come into the tree in one block, with one redraw,
// once the control shows them.
void SubversionTree::OnBeforeNodeExpanding(TreeViewNode node)
{
    const SubversionTreeNode folderNode = SubversionTreeNode::From(node);
    const FolderItem folder = folderNode.FileReference();
    const std::shared_ptr<LocalRoot> root = folderNode.Root();
    if (!folder.IsValid() || !folder.Directory() || !root)
        return;
    const QString path = folder.ShellPath();
    const int first = node.NodeCount();
    std::vector<WorkingCopyFolders::SubFolder> subFolders;
    auto reading = std::async(std::launch::async, WorkingCopyFolders::VisibleSubFolders, path);
    const auto addChildren = [&] {
        subFolders = reading.get();
        for (const WorkingCopyFolders::SubFolder& subFolder : subFolders)
            node.AppendNode(
                SubversionTreeNode::Make(subFolder.Name, FolderItem(subFolder.Path), root, m_FolderPicture));
    };
    StatusCollection failed;
    failed.HasError = true;
    std::shared_ptr<StatusCollection> status;
    if (m_Subversion)
        status = m_Subversion->Status(path, false, true, true, *root, addChildren);
    else
        addChildren();
    // From the last on, so that the children before keep their places.
    for (size_t i = subFolders.size(); i-- > 0;)
        if (!WorkingCopyFolders::IsVersionedSubFolder(subFolders[i], status ? *status : failed))
            node.RemoveChildAt(first + static_cast<int>(i));
    if (status && status->HasError && ExpansionFailed)
        ExpansionFailed(status->ErrorMessage);
}

void SubversionTree::OnBeforeNodeCollapsing(const TreeViewNode& node, int nodeIndex)
{
    while (node.NodeCount() > 0) {
        const int before = node.NodeCount();
        RemoveNode(nodeIndex + 1);
        if (node.NodeCount() == before)
            break; // the row below is not the node's child; nothing more can be removed
    }
}

void SubversionTree::mousePressEvent(QMouseEvent* event)
{
    const QPointer<SubversionTree> alive(this);
    TreeView::mousePressEvent(event);
    if (alive && Clicked)
        Clicked();
}

bool SubversionTree::HasFocus() const { return MainMenuBar().FocusedControlOf(window()) == this; }

bool SubversionTree::HasSelection() { return SelectedIndex() >= 0; }

QString SubversionTree::GetSelectionSeverPath() { return {}; }

QString SubversionTree::GetSelectionClientPath() { return GetSelectedNode().ShellPath(); }

int SubversionTree::SelectedType() { return OtherType; }

FolderItem SubversionTree::GetSelectedFolderItem() { return GetSelectedNode().FileReference(); }

bool SubversionTree::IsFolder() { return true; }

SubversionTreeNode SubversionTree::NodeOnRow(int index)
{
    const ObjectRef rows = NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(rows.Get());
    if (!array || index < 0 || index >= array->Count())
        return {};
    return SubversionTreeNode::From(TreeViewNode::Retain(array->At(index).Get()));
}

SubversionTreeNode SubversionTree::GetSelectedNode() { return NodeOnRow(SelectedIndex()); }

std::shared_ptr<LocalRoot> SubversionTree::GetSelectedRoot()
{
    return SelectedIndex() < 0 ? nullptr : GetSelectedNode().Root();
}

int SubversionTree::GetTopLevelRootIndex()
{
    const std::shared_ptr<LocalRoot> root = GetSelectedNode().Root();
    int index = SelectedIndex();
    while (index >= 1 && NodeOnRow(index - 1).Root() == root)
        --index;
    return index;
}

void SubversionTree::ReloadCurrentNode()
{
    SubversionTreeNode node = GetSelectedNode();
    if (!node || !node.Expanded())
        return;
    node.SetExpanded(false, false);
    node.SetExpanded(true, true);
}

void SubversionTree::SetExpanded(int index, bool value)
{
    if (SubversionTreeNode node = NodeOnRow(index))
        node.SetExpanded(value, true);
}
