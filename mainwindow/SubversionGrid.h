#pragma once
#include "app/images/Picture.h"
#include "mainwindow/GridRow.h"
#include "mainwindow/ISubVersionListCtrlInterface.h"

#include <QTableView>
#include <QUrl>
#include <functional>
#include <memory>

class QMenu;
class SubversionGridModel;

// The file grid of the main window: one row per item of a folder, in three columns (the name beside
// its status picture, the status text, the lock picture), each row carrying its RowData. Rows and
// columns are numbered from 1 in the grid's own operations; with several rows selected, the
// selection's answers are those of the first (topmost) one.
class SubversionGrid : public QTableView, public ISubVersionListCtrlInterface {
public:
    enum Column { FileColumn = 1, StatusColumn = 2, LockColumn = 3 };
    // The designed row height; rows grow only when the font would not fit.
    static constexpr int kRowHeight = 18;

    explicit SubversionGrid(QWidget* parent = nullptr);
    ~SubversionGrid() override;

    // The catalogue pictures that rows show; nil for None.
    static Picture PictureOf(StatusPicture picture);
    static Picture PictureOf(LockPicture picture);

    // Rows.
    int Rows() const;
    void RemoveAllRows();
    void AppendRow(GridRow row);
    const GridRow& Row(int row) const;
    QString CellText(int column, int row) const;
    // While true, appended rows are not shown; set false, they show in one update.
    void SetLockDrawing(bool value);
    bool LockDrawing() const;

    // Columns.
    void SetColumnHeader(Column column, const QString& text);
    void SetColumnWidthOf(Column column, int width);

    // The column and row under a point of the rows area; `row` lies outside 1 to Rows, and `column`
    // outside 1 to 3, where there is none.
    void CellFromPoint(int x, int y, int& column, int& row) const;

    // Selection.
    int SelectedRowCount() const;
    // The topmost selected row; 0 when none is selected.
    int FirstSelectedRow() const;
    // Makes that row the whole selection.
    void SelectRow(int row);
    QColor SelectionColor() const;

    // The grid holds the keyboard focus of its window (kept while a menu or another window is in front,
    // and while the window's menu bar, worked from the keyboard, holds it in the grid's place).
    bool HasFocus() const;

    // The record of the first selected row; nil without a selected row.
    std::shared_ptr<RowData> SelectedItemData();
    // The name of the first selected row; "" without a selected row.
    QString SelectedItemName();
    // The child named `name` of the folder the owner says the grid lists; invalid when it names none.
    FolderItem GetFolderItem(const QString& name);

    // ISubVersionListCtrlInterface
    bool HasSelection() override;
    QString GetSelectionSeverPath() override;
    QString GetSelectionClientPath() override;
    int SelectedType() override;
    FolderItem GetSelectedFolderItem() override;
    bool IsFolder() override;

    // Events, raised to the owner.
    // The folder whose items the grid lists.
    std::function<FolderItem()> GetContextFolderItem;
    // A press of any mouse button in the grid, on a row (also a selected one) or beside the rows,
    // after the grid has handled it; the grid has the keyboard focus by then.
    std::function<void()> Clicked;
    // A press of the left button, after the grid has handled it (the pressed row is selected) and
    // after Clicked; x and y in the rows area.
    std::function<void(int x, int y)> MouseDown;
    // A double click on a cell of a row.
    std::function<void(int column, int row)> CellDblClick;
    std::function<void()> SelectionChanged;
    // After every change of the grid's size.
    std::function<void()> ControlResized;
    // Files dropped on the grid, as the URLs of the drop (the grid takes drops that carry URLs).
    std::function<void(const QList<QUrl>& items)> DropObject;
    // A contextual click (the right button, after the press selected its row) or the menu key: the
    // owner adds its items to the base menu (x and y in the rows area) and answers true to show it;
    // an empty menu shows nothing. The item chosen (ContextualMenu runs the menu) then goes to
    // ContextualMenuAction.
    std::function<bool(QMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(QAction* item)> ContextualMenuAction;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The event as the view's own handling sees it: for a press that began with the Control key
    // down (the command key) without that key, so the press selects just the pressed row instead of
    // toggling it.
    QMouseEvent ForView(const QMouseEvent& event) const;

    SubversionGridModel* m_Model;
    bool m_CommandPress = false; // the press being tracked began with the Control key down
};
