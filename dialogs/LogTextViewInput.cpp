// The keyboard and the mouse in the debug log's view: moving the cursor, selecting and copying.
#include "LogTextView.h"

#include "LineBoundaries.h"
#include "app/localization/Localization.h"
#include "framework/ui/ContextualMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>
#include <iterator>

namespace {

// How the cursor moves for a key.
enum class Step {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    StartOfLine,
    EndOfLine,
    StartOfDocument,
    EndOfDocument,
};

// A move's key alone, and with Shift (which selects).
struct KeyMove {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Step step;
};

const KeyMove KeyMoves[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Step::NextCharacter},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Step::PreviousCharacter},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Step::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Step::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Step::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Step::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Step::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Step::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Step::StartOfLine},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Step::EndOfLine},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Step::StartOfDocument},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Step::EndOfDocument},
};

// While the mouse selects above or below the view, the view scrolls this often, by as many rows
// as a text field scrolls in that time: the square of the pointer's distance from the edge (at
// least MinimalDragDistance pixels) divided by DragSpeedDivisor, in rows a second.
constexpr int DragScrollInterval = 20;
constexpr int MinimalDragDistance = 7;
constexpr qreal DragSpeedDivisor = 4.9;

} // namespace

bool LogTextView::IsViewKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll))
        return true;
    return std::any_of(std::begin(KeyMoves), std::end(KeyMoves),
                       [&event](const KeyMove& key) { return event.matches(key.move) || event.matches(key.select); });
}

bool LogTextView::event(QEvent* event)
{
    // The window's shortcuts must not take the keys the view itself answers.
    if (event->type() == QEvent::ShortcutOverride && IsViewKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void LogTextView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        verticalScrollBar()->triggerAction(modifiers == Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                          : QAbstractSlider::SliderPageStepAdd);
    else if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (!MoveByKey(*event))
        QWidget::keyPressEvent(event); // ignored: typing edits nothing, Return and Escape reach the window
}

bool LogTextView::MoveByKey(const QKeyEvent& event)
{
    const auto key = std::find_if(std::begin(KeyMoves), std::end(KeyMoves), [&event](const KeyMove& move) {
        return event.matches(move.move) || event.matches(move.select);
    });
    if (key == std::end(KeyMoves))
        return false;
    const bool select = event.matches(key->select);
    switch (key->step) {
    case Step::NextCharacter:
        MoveCursor({m_Rows.NextCharacter(m_Cursor.offset)}, select);
        break;
    case Step::PreviousCharacter:
        MoveCursor({m_Rows.PreviousCharacter(m_Cursor.offset)}, select);
        break;
    case Step::NextWord:
        MoveCursor({WordStart(m_Cursor.offset, true)}, select);
        break;
    case Step::PreviousWord:
        MoveCursor({WordStart(m_Cursor.offset, false)}, select);
        break;
    case Step::NextLine:
        MoveCursor(Vertically(1), select, true);
        break;
    case Step::PreviousLine:
        MoveCursor(Vertically(-1), select, true);
        break;
    case Step::NextPage:
    case Step::PreviousPage: {
        // The view turns a page and the cursor goes with it; at either end the cursor goes to the
        // first or last row.
        const qint64 rows = key->step == Step::NextPage ? RowsPerPage() : -RowsPerPage();
        ScrollBy(rows);
        MoveCursor(Vertically(rows), select, true);
        break;
    }
    case Step::StartOfLine:
        MoveCursor({m_Rows.StretchOf(m_Rows.RowOf(m_Cursor)).start}, select);
        break;
    case Step::EndOfLine: {
        // The caret stays on the row, also where the row wraps.
        const LogRows::Stretch row = m_Rows.StretchOf(m_Rows.RowOf(m_Cursor));
        MoveCursor({row.end, row.wraps}, select);
        break;
    }
    case Step::StartOfDocument:
        MoveCursor({0}, select);
        break;
    case Step::EndOfDocument:
        MoveCursor({m_Text.Length()}, select);
        break;
    }
    return true;
}

LogRows::Caret LogTextView::Vertically(qint64 rows)
{
    if (m_PreferredX < 0)
        m_PreferredX = m_Rows.XOf(m_Cursor);
    const Row row = m_Rows.RowOf(m_Cursor);
    const Row target = m_Rows.Moved(row, rows);
    return target == row ? m_Cursor : m_Rows.CaretAt(target, m_PreferredX);
}

void LogTextView::wheelEvent(QWheelEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        // As many rows for a step of the wheel as the desktop scrolls lines; a finer wheel's
        // parts of a step add up.
        m_WheelRows -= event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines();
        const qint64 rows = qint64(m_WheelRows);
        m_WheelRows -= qreal(rows);
        ScrollBy(rows);
        event->accept();
        return;
    }
    // A point (or a pixel, for a font sized in pixels) larger or smaller for every step of the wheel.
    const qreal steps = event->angleDelta().y() / 120.0;
    QFont zoomed = font();
    if (zoomed.pointSizeF() > 0)
        zoomed.setPointSizeF(std::max(1.0, zoomed.pointSizeF() + steps));
    else
        zoomed.setPixelSize(std::max(1, zoomed.pixelSize() + int(steps)));
    setFont(zoomed);
    event->accept();
}

// The start of the next word of the line, or of the word at or before `offset`; from the line's end
// (or start) the move goes on into the next line (or the one before).
qint64 LogTextView::WordStart(qint64 offset, bool forward) const
{
    const LogText::Line line = m_Text.LineOf(offset);
    const qsizetype column = offset - line.start;
    if (column == (forward ? line.text.size() : 0))
        return forward ? m_Rows.NextCharacter(offset) : m_Rows.PreviousCharacter(offset);
    return line.start +
        (forward ? LineBoundaries::NextWordStart(line.text, column)
                 : LineBoundaries::PreviousWordStart(line.text, column));
}

void LogTextView::SelectWordAt(qint64 offset)
{
    const LogText::Line line = m_Text.LineOf(offset);
    const auto [start, end] = LineBoundaries::WordAt(line.text, offset - line.start);
    Select(line.start + start, line.start + end);
}

void LogTextView::SelectLineAt(qint64 offset)
{
    const LogText::Line line = m_Text.LineOf(offset);
    Select(line.start, line.start + line.text.size());
}

void LogTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    const bool tripleClick = m_AfterDoubleClick &&
        event->timestamp() - m_DoubleClickTime < ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (point - m_DoubleClickPoint).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
    m_AfterDoubleClick = false;
    if (tripleClick)
        return SelectLineAt(OffsetAt(point));
    MoveCursor(CaretAt(point), event->modifiers().testFlag(Qt::ShiftModifier));
    m_Dragging = true;
}

void LogTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_Dragging && event->buttons().testFlag(Qt::LeftButton))
        DragTo(event->position().toPoint());
}

// The selection reaches to the point's row, or to the first or last row shown while the pointer
// is above or below the view, which then scrolls on.
void LogTextView::DragTo(const QPoint& viewportPoint)
{
    m_DragPoint = viewportPoint;
    const QRect inside = viewport()->rect();
    const QPoint within(viewportPoint.x(), std::clamp(viewportPoint.y(), inside.top(), inside.bottom()));
    m_Cursor = CaretAt(within);
    m_PreferredX = -1;
    SelectionChanged();
    if (within.y() == viewportPoint.y()) {
        m_DragScroll.stop();
    } else if (!m_DragScroll.isActive()) {
        m_DragRows = 0;
        m_DragScroll.start(DragScrollInterval, this);
    }
}

void LogTextView::DragScroll()
{
    const QRect inside = viewport()->rect();
    const bool up = m_DragPoint.y() < inside.top();
    const int distance =
        std::max(MinimalDragDistance, up ? inside.top() - m_DragPoint.y() : m_DragPoint.y() - inside.bottom());
    m_DragRows += qreal(distance) * distance / DragSpeedDivisor * DragScrollInterval / 1000.0;
    const qint64 rows = qint64(m_DragRows);
    m_DragRows -= qreal(rows);
    ScrollBy(up ? -rows : rows);
    DragTo(m_DragPoint);
}

void LogTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_Dragging = false;
    m_DragScroll.stop();
    // The desktop's selection holds what the mouse selected, for a middle click elsewhere.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && SelectionStart() < SelectionEnd())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void LogTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    m_DoubleClickPoint = event->position().toPoint();
    m_DoubleClickTime = event->timestamp();
    m_AfterDoubleClick = true;
    SelectWordAt(OffsetAt(m_DoubleClickPoint));
}

void LogTextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_DragScroll.timerId()) {
        DragScroll();
    } else if (event->timerId() == m_Blink.timerId()) {
        m_CaretShown = !m_CaretShown;
        viewport()->update(CursorRect());
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void LogTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(Localization::CopyMenuText());
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(SelectionStart() < SelectionEnd());
    menu.addSeparator();
    QAction* selectAll = menu.addAction(Localization::SelectAll());
    selectAll->setShortcut(QKeySequence::SelectAll);
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
        ? viewport()->mapToGlobal(CursorRect().bottomLeft())
        : event->globalPos();
    QAction* chosen = ContextualMenu::Run(menu, at);
    if (chosen == copy)
        Copy();
    else if (chosen == selectAll)
        SelectAll();
}
