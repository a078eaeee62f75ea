// The repository browser's listing: loading the root and listing a folder each time it is
// expanded, one node per listed entry.
#include "RepositoryNode.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnOutput.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "frmRespositoryBrowser.h"

namespace {

bool IsSvnError(const QString& output) { return SvnOutput::IsMessage(output); }

} // namespace

bool frmRespositoryBrowser::LoadRoot()
{
    BusyScope busy(*this);
    treeBrowser->RemoveAllNodes();
    if (!m_Path.endsWith(QLatin1Char('/')))
        m_Path += QLatin1Char('/');
    m_ExpandingNode = TreeViewNode();
    m_ExpandingPath = m_Path;
    OnAddItem(QString(), QString(), QString());
    treeBrowser->SetSelectedIndex(0);

    // The probe only tells whether the root can be listed; its entries are listed when it opens.
    const QString probe = m_Subversion->List(RepositoryUrl::ForSvn(m_Path), m_Revision, false, true, *m_Root);
    if (!Alive())
        return false;
    if (IsSvnError(probe)) {
        OnError(probe);
        return false;
    }
    if (m_Steps)
        StepwiseSelect(*m_Steps, false);
    return true;
}

void frmRespositoryBrowser::treeBrowser_BeforeNodeExpanding(TreeViewNode node, int)
{
    BusyScope busy(*this);
    m_ExpandingNode = node;
    m_ExpandingPath = RepositoryNode::From(node).Path();
    // Nothing is kept: every expansion lists the folder afresh.
    while (node.NodeCount() >= 1)
        node.RemoveChildAt(0);
    if (!Alive())
        return;
    const bool listed =
        m_Subversion->List(RepositoryUrl::ForSvn(m_ExpandingPath), m_Revision, false, true, *m_Root, *this);
    m_ExpandingNode = TreeViewNode();
    if (!listed && !Closed && Alive())
        CloseWindow();
}

void frmRespositoryBrowser::OnAddItem(const QString& name, const QString& revision, const QString& author)
{
    const QString url = m_ExpandingPath + name;
    const bool folder = url.endsWith(QLatin1Char('/'));
    QString text;
    if (!name.isEmpty()) {
        text = folder ? name.chopped(1) : name;
    } else {
        // The root node: the last name of the URL.
        const QStringList fields = url.split(QLatin1Char('/'));
        text = folder ? fields.value(fields.size() - 2) : fields.last();
    }
    RepositoryNode node = RepositoryNode::New(text, folder ? m_FolderImage : m_DocumentImage, folder);
    node.AddSubItem(revision);
    node.AddSubItem(author);
    node.SetPath(url);
    if (m_ExpandingNode)
        m_ExpandingNode.AppendNode(node);
    else
        treeBrowser->AppendNode(node);
}

void frmRespositoryBrowser::OnError(const QString& message)
{
    // A window closed meanwhile says nothing: its listing was ended on purpose.
    if (!Alive())
        return;
    MsgBox(message.trimmed());
}
