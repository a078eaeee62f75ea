// The repository browser's listing: loading the root (with the folders of the steps, in one run)
// and listing a folder each time it is expanded, one node per listed entry.
#include "RepositoryNode.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "engine/WorkingCopyOpening.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "frmRespositoryBrowser.h"

#include <utility>

namespace {

// Whether a run that listed `asked` folders, the root first, listed the root. A folder that does
// not exist lists empty, with an error at the end of the run: with one folder asked the error is
// the root's; with more, an error belongs to the root only when its listing came empty (or not
// at all).
bool RootListed(const ListParser::Listings& listings, qsizetype asked)
{
    return !listings.Folders.empty() && (!listings.HasError || (asked > 1 && !listings.Folders.front().empty()));
}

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
    m_LoadedListings.clear();
    if (!m_Path.endsWith(QLatin1Char('/')))
        m_Path += QLatin1Char('/');
    m_ExpandingNode = TreeViewNode();
    m_ExpandingPath = m_Path;
    OnAddItem(QString(), QString(), QString());
    treeBrowser->SetSelectedIndex(0);

    // The root and the folders the steps name below it, each inside the one before, in one run.
    QStringList folders{m_Path};
    const StringArray steps = m_Steps.value_or(StringArray());
    for (const QString& step : steps.Items()) {
        if (step.isEmpty())
            break;
        folders.append(folders.last() + step + QLatin1Char('/'));
    }
    if (TakeOpenedListings(folders))
        return QString();
    QStringList urls;
    for (const QString& folder : folders)
        urls.append(RepositoryUrl::ForSvn(folder));
    ListParser::Listings listings = m_Subversion->ListFolders(urls, m_Revision, *m_Root);
    // An empty root beside an error may be a root that does not exist: the root alone tells.
    if (!RootListed(listings, urls.size()) && urls.size() > 1 && !listings.Folders.empty() && Alive()) {
        folders = folders.mid(0, 1);
        listings = m_Subversion->ListFolders(urls.mid(0, 1), m_Revision, *m_Root);
    }
    if (!RootListed(listings, folders.size()))
        return listings.Failure;
    for (qsizetype i = 0; i < folders.size() && i < qsizetype(listings.Folders.size()); ++i)
        m_LoadedListings[folders[i]] = std::move(listings.Folders[size_t(i)]);
    return QString();
}

bool frmRespositoryBrowser::TakeOpenedListings(const QStringList& folders)
{
    std::map<QString, std::vector<ListParser::Entry>> opened = std::exchange(m_OpenedListings, {});
    if (opened.count(folders.front()) == 0)
        return false;
    QStringList rest;
    for (const QString& folder : folders)
        if (opened.count(folder) == 0)
            rest.append(RepositoryUrl::ForSvn(folder));
    ListParser::Listings listings;
    if (!rest.isEmpty())
        listings = m_Subversion->ListFolders(rest, m_Revision, *m_Root);
    // A folder that did not list is listed when it is expanded.
    size_t next = 0;
    for (const QString& folder : folders) {
        if (const auto found = opened.find(folder); found != opened.end())
            m_LoadedListings[folder] = std::move(found->second);
        else if (next < listings.Folders.size())
            m_LoadedListings[folder] = std::move(listings.Folders[next++]);
    }
    return true;
}

void frmRespositoryBrowser::OpenSteps()
{
    if (m_Steps)
        StepwiseSelect(*m_Steps, false);
    // Every later expansion lists its folder afresh.
    m_LoadedListings.clear();
}

void frmRespositoryBrowser::treeBrowser_BeforeNodeExpanding(TreeViewNode node, int)
{
    BusyScope busy(*this);
    m_ExpandingNode = node;
    m_ExpandingPath = RepositoryNode::From(node).Path();
    // Nothing is kept: every expansion lists the folder afresh, but for the folders the loading
    // listed just now. The old children go while svn lists the folder, and each listed entry
    // becomes a child as soon as svn has written it; a listing that fails leaves none.
    const auto dropChildren = [&node] {
        while (node.NodeCount() >= 1)
            node.RemoveChildAt(0);
    };
    if (!Alive()) {
        dropChildren();
        return;
    }
    if (const auto loaded = m_LoadedListings.find(m_ExpandingPath); loaded != m_LoadedListings.end()) {
        dropChildren();
        const std::vector<ListParser::Entry> entries = std::move(loaded->second);
        m_LoadedListings.erase(loaded);
        for (const ListParser::Entry& entry : entries)
            OnAddItem(entry.Name, entry.Revision, entry.Author);
        m_ExpandingNode = TreeViewNode();
        return;
    }
    const bool listed = m_Subversion->List(RepositoryUrl::ForSvn(m_ExpandingPath), m_Revision, false, true, *m_Root,
                                           *this, dropChildren);
    m_ExpandingNode = TreeViewNode();
    if (listed)
        return;
    dropChildren();
    if (!Closed && Alive())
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
    RepositoryNode node = RepositoryNode::New(text, folder ? m_FolderPicture : m_DocumentPicture, folder);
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

void frmRespositoryBrowser::ReadWorkingCopy()
{
    WorkingCopyOpening opening = m_Subversion->OpenWorkingCopy(m_Root->Path.ShellPath(), m_Revision, *m_Root);
    if (!opening.Location.Failure.isEmpty()) {
        m_PathError = opening.Location.Failure;
        return;
    }
    m_Path = RepositoryUrl::Decoded(opening.Location.Url);
    m_TopUrl = RepositoryUrl::Decoded(opening.Location.RootUrl);
    // Listings with an error are not kept: the loading lists again and shows svn's message.
    ListParser::Listings& listings = opening.Listings;
    if (m_TopUrl.isEmpty() || listings.HasError || listings.Folders.size() != 2)
        return;
    m_OpenedListings[m_Path + QLatin1Char('/')] = std::move(listings.Folders[0]);
    m_OpenedListings[m_TopUrl + QLatin1Char('/')] = std::move(listings.Folders[1]);
}
