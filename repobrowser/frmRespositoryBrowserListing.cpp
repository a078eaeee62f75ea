// The repository browser's listing: loading the root and listing a folder each time it is
// expanded, one node per listed entry.
#include "RepositoryNode.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "frmRespositoryBrowser.h"

namespace {

// Takes a listing's entries into the window and keeps its failure for the caller to judge.
class RootListing : public IRepositoryListener {
public:
    explicit RootListing(IRepositoryListener& window) : m_Window(window) {}
    void OnAddItem(const QString& name, const QString& revision, const QString& author) override
    {
        m_Window.OnAddItem(name, revision, author);
    }
    void OnError(const QString& message) override { Failure = message; }
    QString Failure;

private:
    IRepositoryListener& m_Window;
};

} // namespace

bool frmRespositoryBrowser::LoadRoot()
{
    BusyScope busy(*this);
    const QString failure = ListRoot();
    if (!Alive())
        return false;
    if (!failure.isEmpty()) {
        OnError(failure);
        return false;
    }
    OpenSteps();
    return true;
}

QString frmRespositoryBrowser::ListRoot()
{
    BusyScope busy(*this);
    treeBrowser->RemoveAllNodes();
    if (!m_Path.endsWith(QLatin1Char('/')))
        m_Path += QLatin1Char('/');
    m_ExpandingNode = TreeViewNode();
    m_ExpandingPath = m_Path;
    OnAddItem(QString(), QString(), QString());
    treeBrowser->SetSelectedIndex(0);

    // The root's listing tells whether it can be listed at all; its entries serve its first
    // expansion, so the opening lists it once.
    m_ExpandingNode = treeBrowser->RootNodes(0);
    RootListing listing(*this);
    m_Subversion->List(RepositoryUrl::ForSvn(m_Path), m_Revision, false, true, *m_Root, listing);
    m_ExpandingNode = TreeViewNode();
    return listing.Failure;
}

void frmRespositoryBrowser::OpenSteps()
{
    m_RootListed = true;
    if (m_Steps)
        StepwiseSelect(*m_Steps, false);
    m_RootListed = false;
}

void frmRespositoryBrowser::treeBrowser_BeforeNodeExpanding(TreeViewNode node, int)
{
    BusyScope busy(*this);
    // The root listed by the loading just now keeps its entries.
    if (m_RootListed && node == treeBrowser->RootNodes(0)) {
        m_RootListed = false;
        return;
    }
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
