// The repository browser's navigation: reading the selection, opening a path of folder names one
// level at a time, going to a URL below the root and finding the top of the repository.
#include "RepositoryNode.h"
#include "app/PathUtilities.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnOutput.h"
#include "framework/plugin/TreeView.h"
#include "frmRespositoryBrowser.h"

#include <QCoreApplication>

QString frmRespositoryBrowser::GetSelectedUrl() const
{
    if (treeBrowser->SelectedIndex() < 0)
        return QString();
    return RepositoryNode::From(treeBrowser->SelectedNode()).Path();
}

QString frmRespositoryBrowser::GetSelectedName() const
{
    if (treeBrowser->SelectedIndex() < 0)
        return QString();
    return treeBrowser->SelectedNode().Text();
}

bool frmRespositoryBrowser::SelectedIsFolder() const
{
    if (treeBrowser->SelectedIndex() < 0)
        return false;
    const TreeViewNode node = treeBrowser->SelectedNode();
    return node && node.HasExpander();
}

bool frmRespositoryBrowser::SelectNamedNode(const TreeViewNode& parent, int parentIndex, const QString& name)
{
    const int count = parent.NodeCount();
    for (int i = 0; i < count; ++i) {
        TreeViewNode child = parent.Node(i);
        if (child.Text().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Lists the folder; the redraw comes with the selection. Every earlier sibling is
        // collapsed (the parent was just listed), so the child's row follows from its position.
        if (child.HasExpander())
            child.SetExpanded(true, false);
        if (!Alive())
            return false;
        treeBrowser->SetSelectedIndex(parentIndex + i + 1);
        return true;
    }
    return false;
}

TreeViewNode frmRespositoryBrowser::ListedFolderOf(const QString& url)
{
    QString folder = url.endsWith(QLatin1Char('/')) ? url.chopped(1) : url;
    folder.truncate(folder.lastIndexOf(QLatin1Char('/')) + 1);
    // Down from the root, through the listed folders on the way.
    TreeViewNode node = treeBrowser->RootNodes(0);
    while (node && RepositoryNode::From(node).Path() != folder) {
        TreeViewNode next;
        for (int i = 0; node.Expanded() && i < node.NodeCount() && !next; ++i) {
            const TreeViewNode child = node.Node(i);
            if (child.HasExpander() && folder.startsWith(RepositoryNode::From(child).Path()))
                next = child;
        }
        node = next;
    }
    return node;
}

void frmRespositoryBrowser::StepwiseSelect(const StringArray& steps, bool collapseFirst)
{
    BusyScope busy(*this);
    TreeViewNode node = treeBrowser->RootNodes(0);
    int index = 0;
    if (!node || steps.Count() == 0)
        return;
    if (collapseFirst)
        node.SetExpanded(false, false);
    node.SetExpanded(true, true);
    for (int step = 0; step < steps.Count() && !Closed && Alive(); ++step) {
        if (!SelectNamedNode(node, index, steps.Item(step)))
            return;
        node = treeBrowser->SelectedNode();
        // The user may press OK or Cancel, or close the window, between two steps.
        QCoreApplication::processEvents();
        // A selection the user changed meanwhile ends the navigation: the rows are theirs now.
        if (treeBrowser->SelectedNode() != node)
            return;
        index = treeBrowser->SelectedIndex();
    }
}

void frmRespositoryBrowser::BrowseTo(const QString& url)
{
    QString delta = url;
    const qsizetype at = delta.indexOf(m_Path, 0, Qt::CaseInsensitive);
    if (at >= 0 && !m_Path.isEmpty())
        delta.remove(at, m_Path.size());
    StepwiseSelect(Utilities::GetStepsFromDeltaPath(delta), true);
}

bool frmRespositoryBrowser::OpenFromTop()
{
    BusyScope busy(*this);
    const QString given = m_Path;
    const StringArray givenSteps = m_Steps.value_or(StringArray());
    // The top, and the folder names from it down to the URL given (which keeps its own spelling).
    QString top = given;
    QStringList names;
    if (!m_Root->RootIsSameAsWorkingCopy) {
        // The working copy has named the top; a URL given asks svn.
        QString root = m_TopUrl;
        if (root.isEmpty()) {
            QString answer = m_Subversion->RepositoryRootUrl(RepositoryUrl::ForSvn(given), m_Revision, *m_Root);
            bool failed = m_Subversion->LastRunFailed();
            // A URL that does not exist at the browsed revision (deleted since, mistyped) has its
            // repository found through its parents; a server out of reach is not asked again.
            if (Alive() && failed && !SvnOutput::IsUnreachable(answer)) {
                const QString above =
                    m_Subversion->RepositoryRootUrlAbove(RepositoryUrl::ForSvn(given), m_Revision, *m_Root);
                if (!m_Subversion->LastRunFailed()) {
                    answer = above;
                    failed = false;
                }
            }
            if (!Alive())
                return false;
            if (failed) {
                OnError(answer);
                return false;
            }
            root = RepositoryUrl::Decoded(answer);
        }
        if (given.startsWith(root, Qt::CaseInsensitive) &&
            (given.size() == root.size() || given.at(root.size()) == QLatin1Char('/'))) {
            top = given.left(root.size());
            names = given.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        }
    }
    // The root `level` folders below the top; the names below it go in front of the steps given.
    auto startAt = [&](int level) {
        m_Path = level == 0 ? top : top + QLatin1Char('/') + names.mid(0, level).join(QLatin1Char('/'));
        StringArray steps;
        for (const QString& name : names.mid(level) + givenSteps.Items())
            steps.Append(name);
        m_Steps = steps;
    };
    // The tree starts at the top; where that may not be listed (path access rules), at the first
    // folder below it that may. Each try lists the rest of the way in the same run. The steps
    // open as far as the names exist, so a URL gone since or mistyped opens at its nearest parent.
    for (int level = 0; level < names.size(); ++level) {
        startAt(level);
        const QString failure = ListRoot();
        if (!Alive())
            return false;
        if (failure.isEmpty()) {
            OpenSteps();
            return true;
        }
        // A server out of reach, or a login it refused, fails the same way on every level.
        if (SvnOutput::IsUnreachable(failure)) {
            OnError(failure);
            return false;
        }
    }
    // The URL given itself comes last; its failure is the one shown.
    startAt(int(names.size()));
    return LoadRoot();
}

bool frmRespositoryBrowser::IsChildOrSameLevelAsUrl(const QString& url, const QString& base)
{
    if (url.compare(base, Qt::CaseInsensitive) == 0)
        return true;
    return base.size() < url.size() && url.startsWith(base, Qt::CaseInsensitive);
}
