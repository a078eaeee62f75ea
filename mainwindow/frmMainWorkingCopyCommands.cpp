// The main window's commands on a working copy or on the selected item: update, commit, switch,
// adding, editing and removing a working copy, browsing its repository and the log windows. Each
// takes its target from the selection when it runs, opens one window for it and refreshes the view
// when that window reports a change.
#include "frmMain.h"

#include "app/App.h"
#include "app/PathUtilities.h"
#include "app/localization/Localization.h"
#include "config/frmEditRoot.h"
#include "dialogs/RepositoryUrlPicker.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmLog.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmSelectRevision.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/system/FolderChooser.h"
#include "framework/system/MessageDialog.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/ISubVersionListCtrlInterface.h"
#include "mainwindow/SubversionTree.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QAction>

void frmMain::ConnectWorkingCopyCommands()
{
    ConnectCommand(btnUpdate, [this] { Update(-1, true); });
    ConnectCommand(btnCommit, [this] { Commit(); });
    ConnectCommand(btnShowLogs, [this] { ShowLog(); });
    ConnectCommand(btnNewFolder, [this] { NewFolder(); });
    ConnectCommand(btnDelete, [this] { Delete(); });
}

std::shared_ptr<LocalRoot> frmMain::SelectedTarget(QString& path)
{
    std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    path = root ? GetActiveList().GetSelectionClientPath() : QString();
    return path.isEmpty() ? nullptr : root;
}

void frmMain::Update(int revision, bool recursive)
{
    QString path;
    const std::shared_ptr<LocalRoot> root = SelectedTarget(path);
    if (!root)
        return;
    frmUpdateList output(m_Subversion->UpdateAsync(path, revision, recursive, *root), *m_Subversion, false, false,
                         root->Path.ShellPath(), this);
    output.ShowModal();
    if (output.ModalResult)
        UpdateCurrentView(false);
}

void frmMain::UpdateToRevision()
{
    frmSelectRevision chooser(-1, true, this);
    chooser.ShowModalWithin(this);
    if (chooser.ModalResult)
        Update(chooser.Revision, !chooser.Checked);
}

void frmMain::Commit()
{
    QString path;
    const std::shared_ptr<LocalRoot> root = SelectedTarget(path);
    if (!root)
        return;
    frmCommit commit(path, *m_Subversion, *root, this);
    commit.ShowModal();
    if (commit.ModalResult)
        UpdateCurrentView(false);
}

// Switches the whole working copy, whichever of its folders is selected.
void frmMain::Switch()
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    if (!root)
        return;
    const QString wcPath = root->Path.ShellPath();
    const QString url = m_Subversion->LocalPathToServerPath(wcPath);
    if (m_Subversion->LastRunFailed()) {
        MsgBox(url);
        return;
    }
    const RepositoryUrlChoice choice = PickRepositoryUrl(this, url, -1, root);
    if (choice.ModalResult) {
        frmUpdateList output(m_Subversion->SwitchAsync(choice.SelectedPath, wcPath, choice.Revision, *root),
                             *m_Subversion, false, true, wcPath, this);
        output.ShowModal();
    }
    ReselectWorkingCopy(wcPath);
}

// Lists the working copy's folders anew and selects its top row, which refreshes the grid.
void frmMain::ReselectWorkingCopy(const QString& wcPath)
{
    const int index = lstLocalPaths->PathToIndex(wcPath);
    if (index == -1)
        return;
    lstLocalPaths->SetExpanded(index, false);
    lstLocalPaths->SetExpanded(index, true);
    if (lstLocalPaths->SelectedIndex() == index)
        lstLocalPaths->SetSelectedIndex(-1);
    lstLocalPaths->SetSelectedIndex(index);
}

// svn keeps its administrative folder only at a working copy's top, so a versioned sub-folder is
// recognised by asking svn for its repository URL.
bool frmMain::IsWorkingCopyFolder(const FolderItem& folder)
{
    if (folder.Child(QStringLiteral(".svn")).Exists())
        return true;
    m_Subversion->LocalPathToServerPath(folder.ShellPath());
    return !m_Subversion->LastRunFailed();
}

void frmMain::AddWorkingCopy()
{
    const FolderItem folder = ChooseFolder(this, Localization::AddWorkingCopy());
    if (!folder.IsValid())
        return;
    Settings& settings = *App().SettingsManager;
    if (IsWorkingCopyFolder(folder)) {
        lstLocalPaths->LoadLocalPath(settings.AddLocalPath(folder, QString(), QString()));
        return;
    }
    frmCheckOut checkOut(this, folder, *m_Subversion);
    checkOut.ShowModal();
    if (!checkOut.ModalResult)
        return;
    settings.AddLocalPath(checkOut.NewRoot);
    lstLocalPaths->LoadLocalPath(checkOut.NewRoot);
}

void frmMain::EditWorkingCopy()
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    if (!root)
        return;
    frmEditRoot edit(root, *m_Subversion, this);
    edit.ShowModal();
}

// Forgets the working copy; its folder and files stay where they are.
void frmMain::RemoveWorkingCopy()
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    if (!root)
        return;
    MessageDialog question;
    question.Title = Localization::RemoveWorkingCopyText();
    question.IconKind = MessageDialog::Icon::Question;
    question.Message = Localization::RemoveWorkingCopyQuestion();
    question.Explanation = Localization::RemoveWorkingCopyExplaination();
    question.ActionCaption = Localization::Yes();
    question.CancelCaption = Localization::No();
    question.CancelVisible = true;
    if (question.ShowModal(this) != MessageDialog::Button::Action)
        return;
    App().SettingsManager->DeleteLocalPath(*root);
    const int index = lstLocalPaths->GetTopLevelRootIndex();
    lstLocalPaths->SetExpanded(index, false);
    lstLocalPaths->RemoveNode(index);
}

// Opens the browser at the selected tree folder: the folder names below the working copy's top
// are the steps it opens down to. It stays open after the command has returned and deletes itself
// when closed.
void frmMain::BrowseRepository()
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    if (!root)
        return;
    const QString treePath = lstLocalPaths->GetSelectionClientPath();
    const QString top = root->Path.ShellPath();
    const QString delta = treePath.startsWith(top) ? treePath.mid(top.size()) : QString();
    auto* browser = new frmRespositoryBrowser(this, -1, root, Utilities::GetStepsFromDeltaPath(delta));
    browser->Show();
}

void frmMain::ShowLog()
{
    QString path;
    const std::shared_ptr<LocalRoot> root = SelectedTarget(path);
    if (!root)
        return;
    frmLogMessages log(path, *root, *m_Subversion, this);
    log.ShowModal();
}

void frmMain::ShowFileInformation()
{
    QString path;
    const std::shared_ptr<LocalRoot> root = SelectedTarget(path);
    if (!root || TellWhenNotOnDisk(FolderItem(path)))
        return;
    frmProperties information(path, *m_Subversion, *root, this);
    information.ShowModal();
    if (information.ModalResult)
        UpdateCurrentView(false);
}

void frmMain::ShowDebugLog()
{
    frmLog log(m_Subversion->GetLogs(), this);
    log.ShowModal();
}
