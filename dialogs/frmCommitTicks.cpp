// The commit dialog: how a tick spreads through the change list, and the OK rule.
#include "frmCommit.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// A row's level as a number; rows without a level count as 0.
int LevelOf(const QTreeWidgetItem* row) { return row->text(frmCommit::LevelColumn).toInt(); }
bool HasLevel(const QTreeWidgetItem* row) { return !row->text(frmCommit::LevelColumn).isEmpty(); }

} // namespace

// Raised after the user changed a row's check box. With Alt down every row follows the click.
// Otherwise, inside a non-versioned folder, ticking an item ticks the folders that hold it, up to
// the one the status query named, and unticking a folder unticks everything listed inside it.
void frmCommit::lstUpdateList_CellAction(QTreeWidgetItem* row, int column)
{
    if (column != NameColumn)
        return;
    const QSignalBlocker quiet(lstUpdateList);
    const Qt::CheckState state = row->checkState(NameColumn);
    const int clicked = lstUpdateList->indexOfTopLevelItem(row);
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier) {
        for (int i = 0; i < lstUpdateList->topLevelItemCount(); ++i)
            lstUpdateList->topLevelItem(i)->setCheckState(NameColumn, state);
    } else if (HasLevel(row) && state == Qt::Checked) {
        int reference = LevelOf(row);
        for (int i = clicked - 1; i >= 0; --i) {
            QTreeWidgetItem* above = lstUpdateList->topLevelItem(i);
            if (!HasLevel(above))
                break;
            if (LevelOf(above) < reference) {
                above->setCheckState(NameColumn, Qt::Checked);
                reference = LevelOf(above);
            }
            if (LevelOf(above) == 0)
                break;
        }
    } else if (HasLevel(row)) {
        const int level = LevelOf(row);
        for (int i = clicked + 1; i < lstUpdateList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* below = lstUpdateList->topLevelItem(i);
            if (LevelOf(below) <= level)
                break;
            below->setCheckState(NameColumn, Qt::Unchecked);
        }
    }
    CheckEnabled();
}

void frmCommit::CheckEnabled()
{
    bool ticked = false;
    for (int i = 0; i < lstUpdateList->topLevelItemCount() && !ticked; ++i)
        ticked = lstUpdateList->topLevelItem(i)->checkState(NameColumn) == Qt::Checked;
    btnOk->setEnabled(ticked);
}
