// The keyboard and the mouse in the debug log's view: moving the cursor, selecting and copying.
#include "LogTextView.h"

#include "app/localization/Localization.h"
#include "framework/ui/ContextualMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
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

// While the mouse selects outside the view, the view scrolls a row (or a sideways step) this often.
constexpr int DragScrollInterval = 50;

bool StartsWord(const QTextBoundaryFinder& finder)
{
    return finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
}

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
    const qsizetype row = m_Text.RowOf(m_Cursor);
    const auto vertically = [this, row](qsizetype rows) {
        if (m_PreferredX < 0)
            m_PreferredX = XOf(m_Cursor);
        const qsizetype target = row + rows;
        return target < 0 || target >= m_Text.RowCount() ? m_Cursor : AtRowAndX(target, m_PreferredX);
    };
    switch (key->step) {
    case Step::NextCharacter:
        MoveCursor(NextCharacter(m_Cursor), select);
        break;
    case Step::PreviousCharacter:
        MoveCursor(PreviousCharacter(m_Cursor), select);
        break;
    case Step::NextWord:
        MoveCursor(WordStart(m_Cursor, true), select);
        break;
    case Step::PreviousWord:
        MoveCursor(WordStart(m_Cursor, false), select);
        break;
    case Step::NextLine:
        MoveCursor(vertically(1), select, true);
        break;
    case Step::PreviousLine:
        MoveCursor(vertically(-1), select, true);
        break;
    case Step::NextPage:
    case Step::PreviousPage: {
        // The view turns a page and the cursor goes with it; at either end the cursor goes to the
        // first or last row.
        const qsizetype rows = key->step == Step::NextPage ? RowsPerPage() : -RowsPerPage();
        const qsizetype target = std::clamp<qsizetype>(row + rows, 0, m_Text.RowCount() - 1);
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(rows));
        MoveCursor(vertically(target - row), select, true);
        break;
    }
    case Step::StartOfLine:
        MoveCursor(m_Text.At(row).start, select);
        break;
    case Step::EndOfLine:
        MoveCursor(m_Text.At(row).end, select);
        break;
    case Step::StartOfDocument:
        MoveCursor(0, select);
        break;
    case Step::EndOfDocument:
        MoveCursor(m_Text.Length(), select);
        break;
    }
    return true;
}

void LogTextView::wheelEvent(QWheelEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        return QAbstractScrollArea::wheelEvent(event);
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

qint64 LogTextView::NextCharacter(qint64 offset) const
{
    const qsizetype row = m_Text.RowOf(offset);
    const LogText::Row shown = m_Text.At(row);
    if (offset < shown.end) {
        QTextLayout layout;
        LayOut(layout, shown.text);
        return shown.start + layout.nextCursorPosition(int(offset - shown.start));
    }
    return row + 1 < m_Text.RowCount() ? m_Text.At(row + 1).start : offset;
}

qint64 LogTextView::PreviousCharacter(qint64 offset) const
{
    qsizetype row = m_Text.RowOf(offset);
    LogText::Row shown = m_Text.At(row);
    if (offset == shown.start) {
        if (row == 0)
            return offset;
        shown = m_Text.At(--row);
        // Before a line end the cursor stands after the row's last character; where a long line
        // goes on in this row, it goes before that character.
        if (shown.endsLine)
            return shown.end;
    }
    QTextLayout layout;
    LayOut(layout, shown.text);
    return shown.start + layout.previousCursorPosition(int(offset - shown.start));
}

// The start of the next word of the row, or of the word at or before `offset`; from the row's end
// (or start) the move goes on into the next row (or the one before).
qint64 LogTextView::WordStart(qint64 offset, bool forward) const
{
    const LogText::Row shown = m_Text.At(m_Text.RowOf(offset));
    if (offset == (forward ? shown.end : shown.start))
        return forward ? NextCharacter(offset) : PreviousCharacter(offset);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, shown.text.toString());
    words.setPosition(int(offset - shown.start));
    while ((forward ? words.toNextBoundary() : words.toPreviousBoundary()) >= 0) {
        if (StartsWord(words))
            return shown.start + words.position();
    }
    return forward ? shown.end : shown.start;
}

void LogTextView::SelectWordAt(qint64 offset)
{
    const LogText::Row shown = m_Text.At(m_Text.RowOf(offset));
    const int column = int(offset - shown.start);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, shown.text.toString());
    words.setPosition(column);
    const int end = column < shown.text.size() ? words.toNextBoundary() : column;
    words.setPosition(column);
    const int start = words.isAtBoundary() && column < shown.text.size() ? column : words.toPreviousBoundary();
    Select(shown.start + std::max(start, 0), shown.start + std::max(end, 0));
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
    if (tripleClick) {
        const LogText::Row shown = m_Text.At(m_Text.RowOf(OffsetAt(point)));
        Select(shown.start, shown.end);
        return;
    }
    MoveCursor(OffsetAt(point), event->modifiers().testFlag(Qt::ShiftModifier));
    m_Dragging = true;
}

void LogTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_Dragging && event->buttons().testFlag(Qt::LeftButton))
        DragTo(event->position().toPoint());
}

void LogTextView::DragTo(const QPoint& viewportPoint)
{
    m_DragPoint = viewportPoint;
    m_Cursor = std::clamp<qint64>(OffsetAt(viewportPoint), 0, m_Text.Length());
    m_PreferredX = -1;
    SelectionChanged();
    if (viewport()->rect().contains(viewportPoint))
        m_DragScroll.stop();
    else if (!m_DragScroll.isActive())
        m_DragScroll.start(DragScrollInterval, this);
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
    if (event->timerId() != m_DragScroll.timerId())
        return QAbstractScrollArea::timerEvent(event);
    const QRect inside = viewport()->rect();
    if (m_DragPoint.y() < inside.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_DragPoint.y() > inside.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (m_DragPoint.x() < inside.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_DragPoint.x() > inside.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    DragTo(m_DragPoint);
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
        ? viewport()->mapToGlobal(CharacterRect(m_Cursor).bottomLeft())
        : event->globalPos();
    QAction* chosen = ContextualMenu::Run(menu, at);
    if (chosen == copy)
        Copy();
    else if (chosen == selectAll)
        SelectAll();
}
