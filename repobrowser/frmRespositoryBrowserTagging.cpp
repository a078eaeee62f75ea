// Smart tagging: the tag of the selected entry goes into the nearest tags folder of the layout the
// preferences name, under the name the user completes with a version in the tag dialog, and is
// made on the server from the entry at the browsed revision.
#include "RepositoryNode.h"
#include "SmartTagSearch.h"
#include "app/App.h"
#include "app/PathUtilities.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "frmRespositoryBrowser.h"
#include "frmTag.h"

namespace {

// The browser's tree as the tags search walks it; expanding a folder lists it afresh.
class BrowserTagTree {
public:
    using Node = TreeViewNode;

    explicit BrowserTagTree(TreeView& tree) : m_Tree(tree) {}

    Node Parent(const Node& node) { return m_Tree.GetNodeParent(node); }
    bool IsNull(const Node& node) { return !node; }
    int NodeCount(const Node& node) { return node.NodeCount(); }
    Node Child(const Node& node, int index) { return node.Node(index); }
    QString Text(const Node& node) { return node.Text(); }
    bool HasExpander(const Node& node) { return node.HasExpander(); }
    bool Expanded(const Node& node) { return node.Expanded(); }
    void SetExpanded(const Node& node, bool value)
    {
        Node expanding = node;
        expanding.SetExpanded(value, false);
    }

private:
    TreeView& m_Tree;
};

SmartTagSearch<BrowserTagTree> Search(BrowserTagTree& tree)
{
    return SmartTagSearch<BrowserTagTree>(tree, App().SettingsManager->TagsFolderName(),
                                          App().SettingsManager->SmartTagsType());
}

} // namespace

TreeViewNode frmRespositoryBrowser::LookForTagsNode(TreeViewNode node, StringArray& names)
{
    BrowserTagTree tree(*treeBrowser);
    return Search(tree).LookForTagsNode(node, names);
}

void frmRespositoryBrowser::MakeTag()
{
    BusyScope busy(*this);
    const TreeViewNode selected = treeBrowser->SelectedNode();
    if (!selected)
        return;
    BrowserTagTree tree(*treeBrowser);
    const auto place = Search(tree).Find(selected);
    if (!Alive())
        return;
    if (!place.Found()) {
        MsgBox(place.Message);
        return;
    }
    frmTag dialog(this, GetSelectedUrl(), m_Revision, RepositoryNode::From(place.Destination).Path(),
                  place.ProjectName);
    dialog.ShowModal();
    if (!dialog.ModalResult || !Alive())
        return;
    // svn would put the copy inside a tag of that name instead of refusing it.
    if (DestinationTaken(dialog.ToPath))
        return;
    const QString out = m_Subversion->Copy(RepositoryUrl::ForSvn(dialog.FromPath), m_Revision,
                                           RepositoryUrl::ForSvn(dialog.ToPath), dialog.Comment, *m_Root);
    if (!Alive())
        return;
    MsgBox(out.trimmed());
    QString delta = dialog.ToPath;
    const qsizetype at = delta.indexOf(m_Path, 0, Qt::CaseInsensitive);
    if (at >= 0)
        delta.remove(at, m_Path.size());
    StepwiseSelect(Utilities::GetStepsFromDeltaPath(delta), true);
}
