#include "frmMain.h"

#include "app/localization/Localization.h"
#include "framework/system/OpenFile.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

namespace {
// Column widths: the lock column and the status column are fixed, the name column takes the rest
// but for the scroll bar's room.
constexpr int kLockColumnWidth = 20;
constexpr int kStatusColumnWidth = 110;
constexpr int kScrollBarRoom = 16;
} // namespace

void frmMain::grdList_ControlCreated()
{
    grdList->SetColumnHeader(SubversionGrid::FileColumn, Localization::File());
    grdList->SetColumnHeader(SubversionGrid::StatusColumn, QStringLiteral("Status"));
    grdList->SetColumnHeader(SubversionGrid::LockColumn, QString());
}

void frmMain::grdList_ControlResized()
{
    grdList->SetColumnWidthOf(SubversionGrid::LockColumn, kLockColumnWidth);
    grdList->SetColumnWidthOf(SubversionGrid::StatusColumn, kStatusColumnWidth);
    grdList->SetColumnWidthOf(SubversionGrid::FileColumn,
                              grdList->width() - kStatusColumnWidth - kScrollBarRoom - kLockColumnWidth);
}

void frmMain::grdList_CellDblClick(int row)
{
    const GridRow& clicked = grdList->Row(row);
    if (clicked.Picture == StatusPicture::None || (clicked.Data && TellWhenNotOnDisk(clicked.Data->Item)))
        return;
    // A folder of the tree goes one level down the tree: a versioned folder (an obstructed one is
    // none: svn versions a file or a link at its path) and a working copy nested in the listed one.
    const bool versionedFolder =
        clicked.Picture == StatusPicture::Folder && !(clicked.Data && clicked.Data->IsObstructed());
    if (versionedFolder || (clicked.Data && clicked.Data->IsNestedWorkingCopy())) {
        lstLocalPaths->SelectNamedCellBellowCurrent(grdList->CellText(SubversionGrid::FileColumn, row));
        return;
    }
    const FolderItem item = grdList->GetSelectedFolderItem();
    if (item.IsValid())
        OpenFile(item.ShellPath());
}

FolderItem frmMain::grdList_GetContextFolderItem() { return lstLocalPaths->GetSelectedFolderItem(); }
