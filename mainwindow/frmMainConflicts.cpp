// The main window's commands on a conflicted file and the comparison of a file with a revision.
// The comparison and merge tools (meld, or kdiff3 as the settings choose) are outside programs
// found on PATH and started with an argument list; the program never waits for them.
#include "frmMain.h"

#include "app/App.h"
#include "app/localization/Localization.h"
#include "dialogs/frmChooseFile.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/files/CopyTree.h"
#include "framework/system/ExternalTool.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/ConflictFiles.h"
#include "mainwindow/SubversionTree.h"

namespace {

const QString kMeld = QStringLiteral("meld");
const QString kKDiff3 = QStringLiteral("kdiff3");

// Starts the tool, or tells the user that it is missing.
void StartTool(const QString& tool, const QStringList& arguments)
{
    if (!ExternalTool::Start(tool, arguments))
        MsgBox(Localization::AppleFileMergeNotFound());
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
        MsgBox(Localization::AppleFileMergeNotFound());
        return;
    }
    const QString path = GetActiveList().GetSelectionClientPath();
    const FolderItem theirs = FindTheirMergeFile(path);
    if (!theirs.IsValid()) {
        MsgBox(QStringLiteral("No copy of the repository's version was found beside ") + FolderItem(path).Name());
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
        MsgBox(QStringLiteral("No copy of the repository's version was found beside ") + target.Name());
        return;
    }
    frmChooseFile dialog(mine.Name(), theirs.Name());
    dialog.ShowModalWithin(this);
    if (!dialog.ModalResult)
        return;
    const FolderItem chosen = dialog.Yours ? mine : theirs;
    if (!chosen.Exists()) {
        MsgBox(QStringLiteral("The copy ") + chosen.Name() + QStringLiteral(" does not exist; nothing was changed."));
        return;
    }
    QString failure;
    if (!ReplaceWithCopy(chosen, target, &failure)) {
        MsgBox(failure);
        return;
    }
    MsgBox((dialog.Yours ? Localization::YourFileCopied() : Localization::TheirFileCopied()) + QLatin1Char(' ') +
           Localization::ToCompleteConflictResolving());
}

FolderItem frmMain::FindTheirMergeFile(const QString& path) { return ConflictFiles::FindTheirMergeFile(path); }
