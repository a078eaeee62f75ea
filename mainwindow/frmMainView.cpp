// The main window's active list, the one road that refreshes its view, and the toolbar state that
// follows the active list's selection.
#include "frmMain.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "engine/LocalRoot.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "framework/process/UserCommand.h"
#include "mainwindow/FolderListing.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/RowData.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QAction>
#include <QFileInfo>
#include <future>

ISubVersionListCtrlInterface& frmMain::GetActiveList()
{
    if (lstLocalPaths->HasFocus())
        return *lstLocalPaths;
    if (grdList->HasFocus())
        return *grdList;
    return *lstLocalPaths;
}

void frmMain::UpdateCurrentView(bool treeSelectionChanged)
{
    // The view reads the working copy on disk and is a command of its own: a run the user
    // stopped in the command that asked for the refresh holds back none of its runs.
    UserCommand::Scope refresh;
    grdList->SetLockDrawing(true);
    grdList->RemoveAllRows();
    if (lstLocalPaths->HasSelection())
        LocalPathToGrid(*grdList, lstLocalPaths->GetSelectionClientPath());
    grdList->SetLockDrawing(false);
    if (!treeSelectionChanged && lstLocalPaths->HasSelection())
        lstLocalPaths->ReloadCurrentNode();
    CheckEnabled();
}

void frmMain::CheckEnabled()
{
    ISubVersionListCtrlInterface& list = GetActiveList();
    const bool selected = list.HasSelection();
    const int type = list.SelectedType();
    const bool versionedOrOther = type != ISubVersionListCtrlInterface::IgnoredType;
    btnUpdate->setEnabled(selected && versionedOrOther);
    btnCommit->setEnabled(selected && versionedOrOther);
    btnShowLogs->setEnabled(selected);
    btnNewFolder->setEnabled(selected);
    // Delete removes the item from the disk: a row of an item that is not there has nothing to delete.
    const std::shared_ptr<RowData> row = grdList->SelectedItemData();
    btnDelete->setEnabled(&list == static_cast<ISubVersionListCtrlInterface*>(grdList) && row && row->IsOnDisk());
    // The menu items follow the new selection and the toolbar at once.
    MainMenuBar().RunEnablingPass();
}

// One status query of the folder alone (ignored items included, the repository not asked); the
// rows come from the disk, read by a helper thread while svn works, since both take their time on a
// big folder. A folder that is gone runs no query and lists nothing.
void frmMain::LocalPathToGrid(SubversionGrid& grid, const QString& path)
{
    const std::shared_ptr<LocalRoot> root = lstLocalPaths->GetSelectedRoot();
    std::future<std::vector<WorkingCopyFolders::Entry>> entries =
        std::async(std::launch::async, WorkingCopyFolders::VisibleEntries, path);
    auto status = std::make_shared<StatusCollection>();
    if (root && QFileInfo(path).isDir())
        status = m_Subversion->Status(path, false, true, true, *root);
    const ObjectDictionary noneIgnored;
    for (GridRow& row :
         FolderListing::Rows(path, entries.get(), *status, root ? root->HardIgnoredDirectories : noneIgnored))
        grid.AppendRow(std::move(row));
    statusBar->Text = FolderListing::StatusBarText(path, grid.Rows(), *status);
    statusBar->update();
}

void frmMain::HookViewEvents()
{
    ConnectCommand(btnRefresh, [this] { btnRefresh_Action(); });
    grdList->SelectionChanged = [this] { grdList_SelectionChanged(); };
    grdList->Clicked = [this] { grdList_Clicked(); };
}

void frmMain::btnRefresh_Action() { UpdateCurrentView(false); }

void frmMain::grdList_SelectionChanged() { CheckEnabled(); }

// A press makes the grid the active list, also on a row that is selected already or beside the
// rows (which change no selection): the toolbar and the menus then follow what the user sees
// selected in the grid. A focus move from the keyboard alone re-evaluates nothing.
void frmMain::grdList_Clicked() { CheckEnabled(); }
