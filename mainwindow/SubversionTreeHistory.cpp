// The working-copy tree's selection changes, its history of the folders shown, and finding the row
// of a path.
#include "SubversionTree.h"

#include "WorkingCopyFolders.h"

using WorkingCopyFolders::PathIsAtOrBelow;

void SubversionTree::OnSelectionChanged()
{
    const SubversionTreeNode node = GetSelectedNode();
    const QString path = node.ShellPath();
    const std::shared_ptr<LocalRoot> root = node.Root();
    if (path == m_LastSelectedPath && root == m_LastSelectedRoot)
        return;
    m_LastSelectedPath = path;
    m_LastSelectedRoot = root;
    if (m_RecordPaths && node)
        RecordPath(path);
    if (Change)
        Change();
}

void SubversionTree::RecordPath(const QString& path) { m_History.RecordPath(path); }

void SubversionTree::Back()
{
    const QString path = m_History.Back();
    if (!path.isEmpty())
        BrowseToPath(path, false);
}

void SubversionTree::Forward()
{
    const QString path = m_History.Forward();
    if (!path.isEmpty())
        BrowseToPath(path, false);
}

void SubversionTree::BrowseToPath(const QString& path, bool record)
{
    const bool recordPaths = m_RecordPaths;
    m_RecordPaths = record;
    const int index = PathToIndex(path);
    if (index != -1)
        SetSelectedIndex(index);
    m_RecordPaths = recordPaths;
}

// Every top-level row before the match is collapsed first, so top-level row i lies on row i.
int SubversionTree::PathToIndex(const QString& path)
{
    for (int i = 0; i < RootNodeCount(); ++i) {
        SubversionTreeNode node = SubversionTreeNode::From(RootNodes(i));
        const QString folder = node.ShellPath();
        if (!folder.isEmpty() && PathIsAtOrBelow(folder, path)) {
            if (folder == path)
                return i;
            node.SetExpanded(true, true);
            return i + SubPathToIndex(node, path) + 1;
        }
        node.SetExpanded(false, true);
    }
    return -1;
}

// The offset of the path's row below the node's first child row: the children before the match
// are collapsed, so child j lies j rows below the first child. When no child holds the path the
// answer is -1, which with the caller's + 1 gives the node's own row.
int SubversionTree::SubPathToIndex(const SubversionTreeNode& node, const QString& path)
{
    for (int j = 0; j < node.NodeCount(); ++j) {
        SubversionTreeNode child = SubversionTreeNode::From(node.Node(j));
        const QString folder = child.ShellPath();
        if (!folder.isEmpty() && PathIsAtOrBelow(folder, path)) {
            if (folder == path)
                return j;
            child.SetExpanded(true, true);
            return j + SubPathToIndex(child, path) + 1;
        }
        child.SetExpanded(false, true);
    }
    return -1;
}

void SubversionTree::SelectNamedCellBellowCurrent(const QString& name)
{
    SubversionTreeNode node = GetSelectedNode();
    if (!node)
        return;
    node.SetExpanded(true, true);
    for (int j = 0; j < node.NodeCount(); ++j) {
        SubversionTreeNode child = SubversionTreeNode::From(node.Node(j));
        if (child.Text() == name) {
            SetSelectedIndex(SelectedIndex() + j + 1);
            RecordPath(child.ShellPath());
            return;
        }
        child.SetExpanded(false, true);
    }
}
