// The menu-bar items that the main window serves: each bound by its name to one command, and their
// enabled states, decided afresh from one reading of the selection whenever the menu bar runs its
// enabling pass (a menu opens, the focus or a selection moves, a shortcut is about to be matched,
// a command is about to run). A disabled item's command runs neither from its menu nor by its
// shortcut.
#include "frmMain.h"

#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "mainwindow/ISubVersionListCtrlInterface.h"
#include "mainwindow/RowData.h"
#include "mainwindow/SubversionGrid.h"

#include <QAction>

void frmMain::AddMenuHandlers()
{
    MenuHandlers& handlers = MenuHandlers::Of(this);
    // The answer tells the menu bar whether the command was dealt with; no object after the window
    // serves these items, so it changes nothing.
    const auto bind = [this, &handlers](const char* item, void (frmMain::*command)(), bool handled) {
        handlers.Bind(QString::fromLatin1(item), [this, command, handled] {
            RunOneCommand([this, command] { (this->*command)(); });
            return handled;
        });
    };
    handlers.Bind(QStringLiteral("FileUpdate"), [this] {
        RunOneCommand([this] { Update(-1, true); });
        return true;
    });
    bind("FileUpdateToRevision", &frmMain::UpdateToRevision, true);
    bind("FileCommit", &frmMain::Commit, true);
    bind("FileIgnore", &frmMain::Ignore, false);
    bind("FileCompareWithRevision", &frmMain::CompareToRevision, false);
    bind("WorkingCopyNewFolder", &frmMain::NewFolder, false);
    bind("WorkingCopyDelete", &frmMain::Delete, false);
    bind("FileFileInformation", &frmMain::ShowFileInformation, false);
    bind("FileShowInFinder", &frmMain::ShowInFinder, false);
    bind("FileShowLog", &frmMain::ShowLog, true);
    bind("RootBrowseRepository", &frmMain::BrowseRepository, false);
    bind("RootSwitch", &frmMain::Switch, false);
    bind("ToolsCleanup", &frmMain::Cleanup, false);
    bind("ToolsGetLock", &frmMain::GetLock, true);
    bind("ToolsReleaseLock", &frmMain::ReleaseLock, true);
    bind("RootAddRoot", &frmMain::AddWorkingCopy, true);
    bind("RootEditRoot", &frmMain::EditWorkingCopy, false);
    bind("WorkingCopyRemove", &frmMain::RemoveWorkingCopy, true);
    bind("FileViewLog", &frmMain::ShowDebugLog, true);
    bind("ConflictEdit", &frmMain::EditConflict, true);
    bind("ConflictChooseCopy", &frmMain::ChooseConflictFile, true);
    bind("ConflictMarkResolved", &frmMain::MarkResolved, true);
    handlers.SetEnableMenuItems([this] { EnableMenuItems(); });
}

void frmMain::EnableMenuItems()
{
    class MainMenuBar& bar = MainMenuBar();
    for (const CommandAvailability::ItemState& state : CommandAvailability::MenuStates(ReadSelection(GetActiveList())))
        bar.Item(state.name)->setEnabled(state.enabled);
}

CommandAvailability::Selection frmMain::ReadSelection(ISubVersionListCtrlInterface& list)
{
    CommandAvailability::Selection selection;
    selection.selected = list.HasSelection();
    selection.type = list.SelectedType();
    const bool versioned = selection.type != ISubVersionListCtrlInterface::IgnoredType &&
        selection.type != ISubVersionListCtrlInterface::NonVersionedType;
    selection.isFolder = selection.selected && versioned && list.IsFolder();
    // The tree lists folders on disk; a grid row may stand for an item that is not.
    const bool listIsGrid = &list == static_cast<ISubVersionListCtrlInterface*>(grdList);
    const std::shared_ptr<RowData> row = grdList->SelectedItemData();
    selection.onDisk = !listIsGrid || !row || row->IsOnDisk();

    selection.gridFocused = grdList->HasFocus();
    selection.gridSelected = row != nullptr;
    selection.rowIsFolder = row && row->IsFolder();
    selection.rowHasLockToken = row && row->HasLockToken();

    selection.updateEnabled = btnUpdate->isEnabled();
    selection.commitEnabled = btnCommit->isEnabled();
    selection.newFolderEnabled = btnNewFolder->isEnabled();
    selection.deleteEnabled = btnDelete->isEnabled();
    return selection;
}
