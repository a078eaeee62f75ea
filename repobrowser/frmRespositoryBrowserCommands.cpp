// The repository browser's commands on the selected entry: new folder, delete, copy and move,
// save as, show log and the change of the browsed revision. Every command that changes the
// repository works on URLs, runs one svn command in the window's shell with the working copy's
// credentials and shows svn's answer.
#include "RepositoryNode.h"
#include "app/PathUtilities.h"
#include "app/localization/Localization.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmNewFolder.h"
#include "dialogs/frmSelectRevision.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "framework/files/FolderItem.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "framework/system/SaveFileDialog.h"
#include "frmCopyTo.h"
#include "frmDelete.h"
#include "frmRespositoryBrowser.h"

namespace {

// svn's answer as a message: its lines without the last line end.
QString Answer(const QString& output)
{
    // Both \r and \n are chopped, one at a time and in any order, so "done\r\n\n" becomes "done";
    // line ends inside the text stay.
    QString text = output;
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

void frmRespositoryBrowser::NewFolder()
{
    // The scope object lives until the method returns, so each early return below ends it as well.
    BusyScope busy(*this);
    frmNewFolder dialog(false);
    dialog.ShowModalWithin(this);
    // Alive() is checked after every step that waits (a dialog, an svn run): the window may have
    // gone meanwhile, and nothing below touches it then.
    if (!dialog.ModalResult || !Alive())
        return;
    // The new folder's URL is the selection, a '/' when it lacks one, and the name: ".../trunk"
    // with "lib" gives ".../trunk/lib".
    QString url = GetSelectedUrl();
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    url += dialog.FolderName;
    const QString out = m_Subversion->MkDir(RepositoryUrl::ForSvn(url), dialog.Comment, *m_Root);
    // The failure is read straight after the run, before anything else can start another.
    const bool failed = m_Subversion->LastRunFailed();
    if (!Alive())
        return;
    // A folder that could not be made (it exists, no permission) must not look made.
    if (failed)
        MsgBox(Answer(out));
    // The selected folder is listed again whether or not the folder was made.
    ListAfresh(treeBrowser->SelectedNode());
}

// Collapsing first makes the expansion below fire again, and each expansion lists the folder
// afresh; a null node does nothing.
void frmRespositoryBrowser::ListAfresh(TreeViewNode folder)
{
    if (!folder)
        return;
    if (folder.Expanded())
        folder.SetExpanded(false, false);
    folder.SetExpanded(true, true);
}

void frmRespositoryBrowser::Delete()
{
    BusyScope busy(*this);
    frmDelete dialog;
    dialog.ShowModalWithin(this);
    if (!dialog.ModalResult || !Alive())
        return;
    // A selected folder is collapsed first, so its listed children no longer sit in rows under it.
    if (SelectedIsFolder())
        treeBrowser->SelectedNode().SetExpanded(false, true);
    const QString out = m_Subversion->Delete(RepositoryUrl::ForSvn(GetSelectedUrl()), dialog.Comment, *m_Root);
    const bool failed = m_Subversion->LastRunFailed();
    if (!Alive())
        return;
    if (!failed) {
        // After a removal the row above is selected: removing row 3 selects row 2, while removing
        // row 0 sets no selection.
        const int row = treeBrowser->SelectedIndex();
        treeBrowser->RemoveNode(row);
        if (row - 1 >= 0)
            treeBrowser->SetSelectedIndex(row - 1);
    }
    // svn's answer is shown both on success and on failure.
    MsgBox(Answer(out));
}

// An empty destination leaves the choice of target to the dialog.
void frmRespositoryBrowser::CopyTo() { Copy(GetSelectedUrl(), QString()); }

void frmRespositoryBrowser::MoveTo() { Move(GetSelectedUrl(), QString()); }

void frmRespositoryBrowser::Copy(const QString& fromUrl, const QString& toUrl) { CopyOrMove(fromUrl, toUrl, false); }

void frmRespositoryBrowser::Move(const QString& fromUrl, const QString& toUrl) { CopyOrMove(fromUrl, toUrl, true); }

void frmRespositoryBrowser::CopyOrMove(const QString& fromUrl, const QString& toUrl, bool moving)
{
    BusyScope busy(*this);
    frmCopyTo dialog(this, fromUrl, toUrl, m_Revision, *m_Subversion, m_Root, moving);
    dialog.ShowModal();
    if (!dialog.ModalResult || !Alive())
        return;
    // The two parts are joined as they are: ".../branches/" with "v2" gives ".../branches/v2".
    const QString destination = dialog.ToPath + dialog.RenameTo;
    // A new name that exists already would put the copy inside that folder.
    if (!dialog.RenameTo.isEmpty() && DestinationTaken(destination))
        return;
    // The source comes from the dialog, which may differ from the fromUrl passed in.
    const QString from = RepositoryUrl::ForSvn(dialog.FromPath);
    const QString to = RepositoryUrl::ForSvn(destination);
    const QString out = moving ? m_Subversion->Move(from, m_Revision, to, dialog.Comment, *m_Root)
                               : m_Subversion->Copy(from, m_Revision, to, dialog.Comment, *m_Root);
    const bool failed = m_Subversion->LastRunFailed();
    if (!Alive())
        return;
    MsgBox(Answer(out));
    // The moved entry has left its folder: that folder is listed again and selected.
    if (const TreeViewNode left = moving && !failed ? ListedFolderOf(dialog.FromPath) : TreeViewNode()) {
        ListAfresh(left);
        if (Alive())
            treeBrowser->SetSelectedIndex(left.Index());
    }
    // The browser then opens the toUrl the caller gave; that is the drop target when the copy came
    // from a drop.
    BrowseTo(toUrl);
}

bool frmRespositoryBrowser::DestinationTaken(const QString& url)
{
    // An empty kind means svn found nothing at that URL. A taken URL returns true even when the
    // window has gone and no message could be shown.
    if (m_Subversion->ItemKind(RepositoryUrl::ForSvn(url), *m_Root).isEmpty())
        return false;
    if (Alive())
        MsgBox(Localization::Fill(Localization::DestinationExists(), url));
    return true;
}

void frmRespositoryBrowser::SaveAs()
{
    BusyScope busy(*this);
    const QString file = AskSaveFile(this, GetSelectedName());
    // An empty file name means the save dialog was cancelled.
    if (file.isEmpty() || !Alive())
        return;
    const QString out =
        m_Subversion->Cat(RepositoryUrl::ForSvn(GetSelectedUrl()), m_Revision, FolderItem(file), *m_Root);
    // An answer shorter than three characters, such as a bare line end, shows nothing.
    if (Alive() && out.size() >= 3)
        MsgBox(Answer(out));
}

void frmRespositoryBrowser::btnRevision_Action()
{
    BusyScope busy(*this);
    frmSelectRevision dialog(m_Revision, false);
    dialog.ShowModalWithin(this);
    if (!dialog.ModalResult || !Alive())
        return;
    QString delta;
    if (treeBrowser->SelectedIndex() >= 0) {
        delta = GetSelectedUrl();
        const qsizetype at = delta.indexOf(m_Path, 0, Qt::CaseInsensitive);
        if (at >= 0)
            delta.remove(at, m_Path.size());
    }
    // The revision changes only after the selection has been read, because LoadRoot empties the
    // tree.
    m_Revision = dialog.Revision;
    SetRevisionLabel();
    // The old selection is reopened only when the root loaded and something was selected.
    if (LoadRoot() && !delta.isEmpty())
        StepwiseSelect(Utilities::GetStepsFromDeltaPath(delta), true);
}

void frmRespositoryBrowser::ShowLog()
{
    BusyScope busy(*this);
    const QString url = RepositoryUrl::ForSvn(GetSelectedUrl());
    // The lambda captures url and this by reference; the window runs modally and ends with this
    // scope, so they outlive every call it can make.
    frmLogMessages window(
        [&](const FolderItem& destination) {
            return m_Subversion->LogAsync(url, m_Revision, true, *m_Root, destination);
        },
        *m_Subversion, this);
    window.ShowModal();
}
