#include "frmMain.h"

#include "app/localization/Localization.h"
#include "mainwindow/SubversionGrid.h"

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
