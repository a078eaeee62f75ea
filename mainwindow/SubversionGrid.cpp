#include "mainwindow/SubversionGrid.h"

#include "app/MainMenuBar.h"
#include "app/images/Images.h"
#include "framework/ui/ContextualMenu.h"
#include "framework/ui/KeyboardModifiers.h"
#include "mainwindow/SubversionGridDelegate.h"
#include "mainwindow/SubversionGridModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace {
// The row height for the grid's font: the designed height unless the text would not fit in it.
int RowHeightFor(const QFontMetrics& metrics)
{
    // Takes the larger of the designed height and the text height plus the delegate's top indent,
    // so a large font never clips text while a small one keeps kRowHeight.
    return std::max(SubversionGrid::kRowHeight, metrics.height() + SubversionGridDelegate::kTopIndent);
}
} // namespace

// A table view over SubversionGridModel that shows GridRows and reports clicks, double-clicks,
// context menus, resizes, drops and selection changes through its std::function callbacks. Its
// public row and column numbers start at 1 and become the model's 0-based indexes at each call,
// with 0 or -1 meaning none. The ISubVersionListCtrlInterface answers come from the first selected
// row's GridRow and RowData. A left press taken while Control is held reaches the table with
// Control removed, from the press to the next release.
SubversionGrid::SubversionGrid(QWidget* parent) : QTableView(parent), m_Model(new SubversionGridModel(this))
{
    setModel(m_Model);
    setItemDelegate(new SubversionGridDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar is always shown, so the viewport width does not change as rows come
    // and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);

    // The platform's highlight colour marks selected rows, with white text, also while the window
    // is in the background.
    QPalette colours = palette();
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, highlight);
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(colours);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeightFor(fontMetrics()));
    // Fixed: every row keeps the height set above and cannot be resized by dragging.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(1);

    // Any change of the selection, by mouse, keyboard or SelectRow, reaches SelectionChanged.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (SelectionChanged)
            SelectionChanged();
    });
}

SubversionGrid::~SubversionGrid() = default;

Picture SubversionGrid::PictureOf(StatusPicture picture)
{
    switch (picture) {
    case StatusPicture::None:
        return nullptr;
    case StatusPicture::Folder:
        return Images::Folder();
    case StatusPicture::Document:
        return Images::Document();
    case StatusPicture::DocumentModified:
        return Images::DocumentModified();
    case StatusPicture::DocumentNonVersioned:
        return Images::DocumentNonVersioned();
    case StatusPicture::FolderNonVersioned:
        return Images::FolderNonVersioned();
    case StatusPicture::DocumentConflict:
        return Images::DocumentConflict();
    case StatusPicture::DocumentIgnored:
        return Images::DocumentIgnored();
    case StatusPicture::FolderIgnored:
        return Images::FolderIgnored();
    }
    // Reached only for a value outside the enum's cases.
    return nullptr;
}

Picture SubversionGrid::PictureOf(LockPicture picture)
{
    switch (picture) {
    case LockPicture::None:
        return nullptr;
    case LockPicture::Lock:
        return Images::Lock();
    case LockPicture::Unlock:
        return Images::Unlocked();
    }
    return nullptr;
}

int SubversionGrid::Rows() const { return m_Model->Rows(); }

void SubversionGrid::RemoveAllRows() { m_Model->RemoveAllRows(); }

void SubversionGrid::AppendRow(GridRow row) { m_Model->AppendRow(std::move(row)); }

// Converts the 1-based grid row to the model's 0-based row without a range check. CellText checks
// 1..Rows() before calling.
const GridRow& SubversionGrid::Row(int row) const { return m_Model->Row(row - 1); }

QString SubversionGrid::CellText(int column, int row) const
{
    if (row < 1 || row > Rows())
        return QString();
    switch (column) {
    case FileColumn:
        return Row(row).Name;
    case StatusColumn:
        return Row(row).StatusText;
    default:
        return QString();
    }
}

void SubversionGrid::SetLockDrawing(bool value)
{
    // A repeated call does nothing, and holds are not counted, so one SetLockDrawing(false) ends
    // any number of holds.
    if (value == m_Model->Held())
        return;
    viewport()->setUpdatesEnabled(!value);
    m_Model->SetHeld(value);
}

bool SubversionGrid::LockDrawing() const { return m_Model->Held(); }

void SubversionGrid::SetColumnHeader(Column column, const QString& text) { m_Model->SetHeaderText(column - 1, text); }

void SubversionGrid::SetColumnWidthOf(Column column, int width) { setColumnWidth(column - 1, width); }

void SubversionGrid::CellFromPoint(int x, int y, int& column, int& row) const
{
    // columnAt and rowAt answer -1 outside the cells, and the +1 turns that into 0, which is then
    // mapped to -1. So a point below the last row gives row -1, while the cells count from 1.
    column = columnAt(x) + 1;
    row = rowAt(y) + 1;
    if (column == 0)
        column = -1;
    if (row == 0)
        row = -1;
}

int SubversionGrid::SelectedRowCount() const { return static_cast<int>(selectionModel()->selectedRows().size()); }

int SubversionGrid::FirstSelectedRow() const
{
    // 0 stands for no selection; otherwise the lowest 1-based row among the selected ones,
    // whatever order selectedRows gives them in.
    int first = 0;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first == 0 || index.row() + 1 < first)
            first = index.row() + 1;
    return first;
}

void SubversionGrid::SelectRow(int row)
{
    if (row < 1 || row > m_Model->rowCount())
        return;
    const QModelIndex index = m_Model->index(row - 1, 0);
    // The row becomes current and the only selection, which also raises SelectionChanged through
    // the connection above.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QColor SubversionGrid::SelectionColor() const { return palette().color(QPalette::Active, QPalette::Highlight); }

// Focus is judged by the main menu bar's focused control of this window.
bool SubversionGrid::HasFocus() const { return MainMenuBar().FocusedControlOf(window()) == this; }

std::shared_ptr<RowData> SubversionGrid::SelectedItemData()
{
    const int row = FirstSelectedRow();
    // No selected row gives a null record.
    return row == 0 ? nullptr : Row(row).Data;
}

QString SubversionGrid::SelectedItemName() { return CellText(FileColumn, FirstSelectedRow()); }

FolderItem SubversionGrid::GetFolderItem(const QString& name)
{
    // With no GetContextFolderItem handler, or an invalid folder from it, the answer is an invalid
    // item.
    const FolderItem folder = GetContextFolderItem ? GetContextFolderItem() : FolderItem();
    return folder.IsValid() ? folder.Child(name) : FolderItem();
}

bool SubversionGrid::HasSelection() { return FirstSelectedRow() != 0; }

// The grid holds no repository paths, so this is always empty.
QString SubversionGrid::GetSelectionSeverPath() { return QString(); }

QString SubversionGrid::GetSelectionClientPath()
{
    const std::shared_ptr<RowData> data = SelectedItemData();
    return data ? data->ClientPath() : QString();
}

int SubversionGrid::SelectedType()
{
    const int row = FirstSelectedRow();
    if (row == 0)
        return OtherType;
    const GridRow& shown = Row(row);
    // Ignored and not-versioned states are read from the row's picture, as set by FolderListing.
    switch (shown.Picture) {
    case StatusPicture::DocumentIgnored:
    case StatusPicture::FolderIgnored:
        return IgnoredType;
    case StatusPicture::DocumentNonVersioned:
    case StatusPicture::FolderNonVersioned:
        return NonVersionedType;
    default:
        // A folder in conflict keeps the folder picture: its state comes from its status entry.
        return shown.Data && shown.Data->IsConflicted() ? ConflictType : OtherType;
    }
}

FolderItem SubversionGrid::GetSelectedFolderItem()
{
    const std::shared_ptr<RowData> data = SelectedItemData();
    return data ? data->Item : FolderItem();
}

bool SubversionGrid::IsFolder()
{
    const std::shared_ptr<RowData> data = SelectedItemData();
    return data && data->IsFolder();
}

QMouseEvent SubversionGrid::ForView(const QMouseEvent& event) const
{
    // While the press that started with Control lasts, Control is stripped from every event handed
    // to the table.
    const Qt::KeyboardModifiers modifiers =
        m_CommandPress ? event.modifiers() & ~Qt::ControlModifier : event.modifiers();
    return QMouseEvent(event.type(), event.position(), event.scenePosition(), event.globalPosition(), event.button(),
                       event.buttons(), modifiers, event.source(), event.pointingDevice());
}

void SubversionGrid::mousePressEvent(QMouseEvent* event)
{
    // Control is read from the current keyboard state at the press, not from the event's
    // modifiers.
    m_CommandPress = event->button() == Qt::LeftButton && KeyboardModifiers::Current().testFlag(Qt::ControlModifier);
    QMouseEvent forView = ForView(*event);
    QPointer<SubversionGrid> alive(this);
    QTableView::mousePressEvent(&forView);
    // The table handled the copy, so its accepted state is carried back to the real event.
    event->setAccepted(forView.isAccepted());
    // A handler may delete the grid, so each callback after the table's own handling first checks
    // that the grid still exists.
    if (alive && Clicked)
        Clicked();
    if (alive && event->button() == Qt::LeftButton && MouseDown) {
        const QPoint at = event->position().toPoint();
        MouseDown(at.x(), at.y());
    }
}

void SubversionGrid::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent forView = ForView(*event);
    QTableView::mouseMoveEvent(&forView);
    event->setAccepted(forView.isAccepted());
}

void SubversionGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent forView = ForView(*event);
    QTableView::mouseReleaseEvent(&forView);
    event->setAccepted(forView.isAccepted());
    // Any release ends the Control press, whichever button it is.
    m_CommandPress = false;
}

void SubversionGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPointer<SubversionGrid> alive(this);
    QTableView::mouseDoubleClickEvent(event);
    if (!alive || event->button() != Qt::LeftButton || !CellDblClick)
        return;
    int column = 0;
    int row = 0;
    const QPoint at = event->position().toPoint();
    CellFromPoint(at.x(), at.y(), column, row);
    // A double-click outside the rows raises nothing. Beside the last column, column is still -1
    // when passed.
    if (row >= 1 && row <= Rows())
        CellDblClick(column, row);
}

void SubversionGrid::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!ConstructContextualMenu)
        return;
    QPointer<SubversionGrid> alive(this);
    QMenu base;
    const QPoint at = event->pos();
    // No menu runs when the builder declines, the grid went away while it built, or the menu has
    // no items.
    if (!ConstructContextualMenu(base, at.x(), at.y()) || !alive || base.isEmpty())
        return;
    QAction* chosen = ContextualMenu::Run(base, event->globalPos());
    // A dismissed menu gives no action, and nothing is raised.
    if (chosen && alive && ContextualMenuAction)
        ContextualMenuAction(chosen);
}

void SubversionGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Raised after the table has handled the resize, so the handler sees the new size.
    if (ControlResized)
        ControlResized();
}

// Drops that carry files (URLs) are taken whole; the rows themselves are no drop targets.
void SubversionGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag that carries URLs is accepted over the whole grid; other data is refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SubversionGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SubversionGrid::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The dropped URLs are handed on as the drag carried them.
    if (DropObject)
        DropObject(event->mimeData()->urls());
}
