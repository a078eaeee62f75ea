// The main window's commands on single items on disk: ignoring, new folders, deleting, revealing in
// the file manager, cleaning up, locks, and files dropped from the file manager onto the grid.
// New folders, deletions and drops are plain file operations: no svn command adds or deletes.
#include "frmMain.h"

#include "app/FinderUtilities.h"
#include "app/PathUtilities.h"
#include "app/localization/FileFailureText.h"
#include "app/localization/Localization.h"
#include "app/localization/LockResultText.h"
#include "dialogs/frmNewFolder.h"
#include "engine/IgnoreList.h"
#include "engine/LocalRoot.h"
#include "engine/PropertyCollection.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnOutput.h"
#include "engine/SvnProperty.h"
#include "framework/files/CopyTree.h"
#include "framework/system/MessageDialog.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/KeyboardModifiers.h"
#include "mainwindow/RowData.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QDir>
#include <QUrl>

namespace {

MessageDialog YesNoQuestion(const QString& message)
{
    MessageDialog question;
    question.Message = message;
    question.ActionCaption = Localization::Yes();
    question.CancelCaption = Localization::No();
    question.CancelVisible = true;
    return question;
}

} // namespace

void frmMain::Ignore()
{
    const QString path = GetActiveList().GetSelectionClientPath();
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString folder = path.left(path.size() - name.size() - 1);
    const std::shared_ptr<SvnProperty> property = m_Subversion->PropGet(QStringLiteral("svn:ignore"), folder);
    // svn's answer for a folder without the list reads as an empty list; any other failure is
    // shown and never written into the property.
    const QString failed = Localization::Fill(Localization::IgnoreFailed(), name) + QLatin1Char('\r');
    const IgnoreList::Read list = IgnoreList::FromPropGetOutput(property->Value, m_Subversion->LastRunVerdict());
    if (!list.ok) {
        MsgBox(failed + list.error);
        return;
    }
    property->Value = IgnoreList::Extended(list.value, grdList->SelectedItemName());
    const QString output = m_Subversion->PropSet(folder, *property);
    if (m_Subversion->LastRunFailed())
        MsgBox(failed + SvnOutput::FailureText(output));
    UpdateCurrentView(false);
}

void frmMain::NewFolder()
{
    frmNewFolder dialog(true);
    dialog.ShowModalWithin(this);
    if (dialog.ModalResult) {
        const FolderItem parent = lstLocalPaths->GetSelectedFolderItem();
        QDir(parent.ShellPath()).mkdir(dialog.FolderName);
    }
    UpdateCurrentView(false);
}

void frmMain::Delete()
{
    const FolderItem item = grdList->GetSelectedFolderItem();
    if (TellWhenNotOnDisk(item))
        return;
    const MessageDialog question = YesNoQuestion(grdList->IsFolder() ? Localization::DeleteDirectoryQuestion()
                                                                     : Localization::DeleteFileQuestion());
    if (question.ShowModal(this) != MessageDialog::Button::Action)
        return;
    // A folder goes with all it holds; a link inside is removed, never followed. The first entry
    // that cannot go stops the deletion and is reported.
    FileFailure failure;
    if (!Utilities::DeleteDirectory(item, &failure))
        MsgBox(Localization::DeleteFailed() + QLatin1Char('\r') + FileFailureText(failure));
    UpdateCurrentView(false);
}

// The file manager's answer, and the desktop opener's in its place, come later: the user hears of
// a failure of both then, while the window lives.
void frmMain::ShowInFinder()
{
    const FolderItem item = GetActiveList().GetSelectedFolderItem();
    if (TellWhenNotOnDisk(item))
        return;
    Utilities::RevealInFinder(item, this, [name = item.Name()] {
        MsgBox(Localization::Fill(Localization::ShowInFileManagerFailed(), name));
    });
}

// svn cleans up the folders of a working copy only: a grid row that is none (a file, a folder that
// svn does not version or that is not on disk) is cleaned with the folder that holds it. A tree
// row always is one.
void frmMain::Cleanup()
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    ISubVersionListCtrlInterface& list = GetActiveList();
    if (!root || !list.HasSelection())
        return;
    QString path = list.GetSelectionClientPath();
    if (&list == static_cast<ISubVersionListCtrlInterface*>(grdList) &&
        !grdList->SelectedItemData()->IsWorkingCopyFolder())
        path = grdList->GetSelectedFolderItem().Parent().ShellPath();
    const QString output = m_Subversion->Cleanup(path, *root);
    if (output.isEmpty()) {
        MsgBox(Localization::CleanUpWasPerformed());
        return;
    }
    // What svn printed, in a box titled as the result.
    MessageDialog result;
    result.Title = Localization::CleanupResult();
    result.Message = output;
    result.ActionCaption = Localization::OK();
    result.ShowModal(this);
}

void frmMain::GetLock()
{
    MessageDialog question = YesNoQuestion(Localization::GetLockQuestion());
    question.Title = Localization::GetLockFile();
    question.IconKind = MessageDialog::Icon::Question;
    question.Explanation = Localization::GetLockExplanation();
    if (question.ShowModal(this) != MessageDialog::Button::Action)
        return;
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    root->GetLock(*m_Subversion, grdList->GetSelectionClientPath(), QString());
    MsgBox(LockResultText(root->TranslatedResult));
    UpdateCurrentView(false);
}

void frmMain::ReleaseLock()
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    root->ReleaseLock(*m_Subversion, grdList->GetSelectionClientPath());
    MsgBox(LockResultText(root->TranslatedResult));
    UpdateCurrentView(false);
}

// A click in the lock column of a read-only item that needs a lock offers to take the lock (an item
// not on disk is neither, and its lock column shows nothing); a click with Ctrl (the command key)
// held down selects the row and reveals its item.
void frmMain::grdList_MouseDown(int x, int y)
{
    int column = 0;
    int row = 0;
    grdList->CellFromPoint(x, y, column, row);
    const bool onRow = row >= 1 && row <= grdList->Rows();
    if (column == SubversionGrid::LockColumn && onRow) {
        const std::shared_ptr<RowData> data = grdList->SelectedItemData();
        const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
        if (data && root && data->IsOnDisk() && !data->Item.IsWriteable() &&
            root->GetProperties(*m_Subversion, data->ClientPath())->Exists(QStringLiteral("svn:needs-lock")))
            GetLock();
    }
    if (onRow && KeyboardModifiers::Current().testFlag(Qt::ControlModifier)) {
        grdList->SelectRow(row);
        ShowInFinder();
    }
}

void frmMain::lstLocalPaths_NodeMouseDown(int nodeIndex)
{
    if (!KeyboardModifiers::Current().testFlag(Qt::ControlModifier))
        return;
    lstLocalPaths->SetSelectedIndex(nodeIndex);
    ShowInFinder();
}

// Files dropped on the grid go into the folder it lists, the selected tree folder: copied or moved
// as the user chooses, with a question for each name that is taken there. An item is never lost:
// one dropped where it already is, a folder dropped into itself, or one held by the item its copy
// would replace, is passed over; a replaced item gives way only once its replacement is complete.
void frmMain::grdList_DropObject(const QList<QUrl>& items)
{
    if (!lstLocalPaths->HasSelection())
        return;
    MessageDialog question;
    question.Message = Localization::CopyOrMove();
    question.ActionCaption = Localization::Copy();
    question.CancelCaption = Localization::Move();
    question.CancelVisible = true;
    question.AlternateCaption = Localization::Cancel();
    question.AlternateVisible = true;
    question.EscapePressesAlternate = true;
    const MessageDialog::Button answer = question.ShowModal(this);
    if (answer == MessageDialog::Button::Alternate)
        return;
    const bool move = answer == MessageDialog::Button::Cancel;

    const FolderItem target(lstLocalPaths->GetSelectionClientPath());
    QStringList failures;
    for (const QUrl& url : items) {
        if (!url.isLocalFile())
            continue; // text or pictures without a file
        const FolderItem source(QDir::cleanPath(url.toLocalFile()));
        const FolderItem destination = target.Child(source.Name());
        if (!source.Exists() || IsSameOrInside(destination, source) || IsSameOrInside(target, source) ||
            DeletionTakes(destination, source))
            continue;
        FileFailure failure;
        bool done = true;
        if (destination.Exists()) {
            if (!AskReplaceFileFolder(source, target))
                continue;
            done = ReplaceWithCopy(source, destination, &failure) && (!move || source.Delete(&failure));
        } else {
            done = move ? source.MoveTo(destination, &failure) : source.CopyTo(destination, &failure);
        }
        if (!done)
            failures.append(FileFailureText(failure));
    }
    if (!failures.isEmpty())
        MsgBox(Localization::CopyOrMoveFailed() + QLatin1Char('\r') + failures.join(QLatin1Char('\r')));
    UpdateCurrentView(false);
}

bool frmMain::TellWhenNotOnDisk(const FolderItem& item)
{
    if (!item.IsValid() || item.Exists())
        return false;
    MsgBox(Localization::Fill(Localization::ItemNotOnDisk(), item.Name()));
    return true;
}

// Asks whether the item of the target folder that bears the source's name is to be replaced. The
// caller replaces it, so that it stays in place until its replacement is complete.
bool frmMain::AskReplaceFileFolder(const FolderItem& source, const FolderItem&)
{
    MessageDialog question;
    question.Message = Localization::FollowingExistsAtLocation() + source.Name();
    question.Explanation = Localization::SpecifyWhatToDoWithFile();
    question.ActionCaption = Localization::Replace();
    question.CancelCaption = Localization::Skip();
    question.CancelVisible = true;
    return question.ShowModal(this) == MessageDialog::Button::Action;
}
