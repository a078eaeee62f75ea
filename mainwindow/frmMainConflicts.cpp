// The main window's commands on a conflicted file and the comparison of a file with a revision.
// The comparison and merge tools (meld, or kdiff3 as the settings choose) are outside programs
// found on PATH and started with an argument list; the program never waits for them.
#include "frmMain.h"

#include "app/App.h"
#include "app/localization/FileFailureText.h"
#include "app/localization/Localization.h"
#include "dialogs/frmChooseFile.h"
#include "dialogs/frmGetFile.h"
#include "dialogs/frmSelectRevision.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/files/CopyTree.h"
#include "framework/system/ExternalTool.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/ConflictFiles.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QTemporaryDir>

namespace {

const QString kMeld = QStringLiteral("meld");
const QString kKDiff3 = QStringLiteral("kdiff3");

// Tells the user that the tool of that name is missing.
void ToolMissing(const QString& tool) { MsgBox(Localization::Fill(Localization::AppleFileMergeNotFound(), tool)); }

// Starts the tool, or tells the user that it is missing.
void StartTool(const QString& tool, const QStringList& arguments)
{
    if (!ExternalTool::Start(tool, arguments))
        ToolMissing(tool);
}

// Tells the user that no repository copy lies beside the conflicted file.
void TheirCopyMissing(const FolderItem& conflicted)
{
    MsgBox(Localization::Fill(Localization::TheirCopyNotFound(), conflicted.Name()));
}

} // namespace

void frmMain::MarkResolved()
{
    m_Subversion->Resolved(GetActiveList().GetSelectionClientPath(), *lstLocalPaths->GetSelectedRoot());
    UpdateCurrentView(false);
}

// A three-way merge in meld: the user's copy, the conflicted file (which receives the result) and
// the repository's copy.
void frmMain::EditConflict()
{
    if (ExternalTool::Find(kMeld).isEmpty()) {
        ToolMissing(kMeld);
        return;
    }
    const QString path = GetActiveList().GetSelectionClientPath();
    const FolderItem theirs = FindTheirMergeFile(path);
    if (!theirs.IsValid()) {
        TheirCopyMissing(FolderItem(path));
        return;
    }
    StartTool(kMeld, {QStringLiteral("--output"), path, path + QStringLiteral(".mine"), path, theirs.ShellPath()});
}

// Puts the user's or the repository's copy in place of the conflicted file. The copy is made beside
// the file first, so the conflicted file stays as it was when anything fails.
void frmMain::ChooseConflictFile()
{
    const QString path = GetActiveList().GetSelectionClientPath();
    const FolderItem target(path);
    const FolderItem mine(path + QStringLiteral(".mine"));
    const FolderItem theirs = FindTheirMergeFile(path);
    if (!theirs.IsValid()) {
        TheirCopyMissing(target);
        return;
    }
    frmChooseFile dialog(mine.Name(), theirs.Name());
    dialog.ShowModalWithin(this);
    if (!dialog.ModalResult)
        return;
    const FolderItem chosen = dialog.Yours ? mine : theirs;
    if (!chosen.Exists()) {
        MsgBox(Localization::Fill(Localization::ChosenCopyMissing(), chosen.Name()));
        return;
    }
    FileFailure failure;
    if (!ReplaceWithCopy(chosen, target, &failure)) {
        MsgBox(Localization::Fill(Localization::ChooseCopyFailed(), chosen.Name()) + QLatin1Char('\r') +
               FileFailureText(failure));
        return;
    }
    MsgBox((dialog.Yours ? Localization::YourFileCopied() : Localization::TheirFileCopied()) + QLatin1Char(' ') +
           Localization::ToCompleteConflictResolving());
}

// Fetches the chosen revision of the selected file into a folder of its own in the temporary folder
// and opens it beside the local file in the comparison tool of the settings (0: meld, else kdiff3).
// The copy gets the local file's line ends, so only real changes show; it stays after the tool
// has started.
void frmMain::CompareToRevision()
{
    const QString tool = App().SettingsManager->ComparisonTool() == 0 ? kMeld : kKDiff3;
    if (ExternalTool::Find(tool).isEmpty()) {
        ToolMissing(tool);
        return;
    }
    frmSelectRevision chooser(-1, false);
    chooser.ShowModalWithin(this);
    if (!chooser.ModalResult)
        return;
    const int revision = chooser.Revision;
    const QString path = GetActiveList().GetSelectionClientPath();
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    // A fresh private folder: no other user can put a file where the copy goes.
    QTemporaryDir folder;
    folder.setAutoRemove(false);
    if (!folder.isValid()) {
        MsgBox(folder.errorString());
        return;
    }
    const FolderItem copy(folder.filePath(ConflictFiles::RevisionCopyName(grdList->SelectedItemName(), revision)));
    // The working-copy path, not its URL: svn follows the file's history back to the revision, through
    // a rename and through the copy that made a branch.
    frmGetFile fetch(path, revision, *root, copy, *m_Subversion, ConflictFiles::LineEndOf(path), this);
    fetch.ShowModal();
    if (fetch.FileNotFound) {
        MsgBox(Localization::RevisionDoesNotExist());
        return;
    }
    if (!fetch.ModalResult) {
        if (!fetch.ErrorMessage.isEmpty())
            MsgBox(fetch.ErrorMessage);
        return;
    }
    StartTool(tool, {path, copy.ShellPath()});
}

FolderItem frmMain::FindTheirMergeFile(const QString& path) { return ConflictFiles::FindTheirMergeFile(path); }
