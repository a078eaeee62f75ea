#include "LogTextView.h"

#include "LogTextAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <climits>

namespace {

// The space around the text, as a text field leaves it.
constexpr int Margin = 4;
constexpr int HorizontalStep = 20;
// No row is laid out wider than this, so the layout's fixed-point widths never overflow.
constexpr qreal LayoutWidth = 1.0e6;

int Clamped(qint64 value) { return int(std::clamp<qint64>(value, 0, INT_MAX)); }

} // namespace

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    LogTextAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateScrollRanges();
}

void LogTextView::SetEntries(const QStringList& entries)
{
    m_Text = LogText(entries);
    m_Cursor = m_Anchor = 0;
    m_PreferredX = -1;
    MeasureLongestRow();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

QString LogTextView::SelectedText() const { return m_Text.Text(SelectionStart(), SelectionEnd()); }

void LogTextView::Select(qint64 anchor, qint64 cursor)
{
    m_Anchor = std::clamp<qint64>(anchor, 0, m_Text.Length());
    m_Cursor = std::clamp<qint64>(cursor, 0, m_Text.Length());
    m_PreferredX = -1;
    EnsureCursorVisible();
    SelectionChanged();
}

void LogTextView::SelectAll() { Select(0, m_Text.Length()); }

void LogTextView::Copy() const
{
    if (SelectionStart() < SelectionEnd())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void LogTextView::MoveCursor(qint64 offset, bool select, bool keepX)
{
    m_Cursor = std::clamp<qint64>(offset, 0, m_Text.Length());
    if (!select)
        m_Anchor = m_Cursor;
    if (!keepX)
        m_PreferredX = -1;
    EnsureCursorVisible();
    SelectionChanged();
}

void LogTextView::SelectionChanged()
{
    viewport()->update();
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent moved(this, Clamped(m_Cursor));
    QAccessible::updateAccessibility(&moved);
    QAccessibleTextSelectionEvent selected(this, Clamped(SelectionStart()), Clamped(SelectionEnd()));
    QAccessible::updateAccessibility(&selected);
}

int LogTextView::RowHeight() const { return fontMetrics().lineSpacing(); }

qsizetype LogTextView::FirstVisibleRow() const { return verticalScrollBar()->value(); }

int LogTextView::RowsPerPage() const { return std::max(1, (viewport()->height() - 2 * Margin) / RowHeight()); }

void LogTextView::UpdateScrollRanges()
{
    const int rows = RowsPerPage();
    verticalScrollBar()->setRange(0, Clamped(m_Text.RowCount() - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    const int width = m_WidestRow + 2 * Margin + 1; // the cursor after the last character shows too
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(HorizontalStep);
}

// Rows are measured as they are laid out; a row wider than any before widens the sideways range.
// While the view paints, the range follows once the painting is done: a scroll bar that shows
// then changes the view's size.
void LogTextView::GrowWidth(int rowWidth, bool painting)
{
    const bool wider = rowWidth > m_WidestRow;
    m_WidestRow = std::max(m_WidestRow, rowWidth);
    if (!painting)
        UpdateScrollRanges(); // also brings in a widening that a painting left for later
    else if (wider)
        QMetaObject::invokeMethod(this, &LogTextView::UpdateScrollRanges, Qt::QueuedConnection);
}

// The sideways range starts from the row with the most characters, the widest but for a few.
void LogTextView::MeasureLongestRow()
{
    QTextLayout longest;
    LayOut(longest, m_Text.At(m_Text.LongestRow()).text);
    m_WidestRow = int(longest.lineAt(0).naturalTextWidth());
    UpdateScrollRanges();
}

void LogTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        MeasureLongestRow();
        viewport()->update();
    }
}

void LogTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void LogTextView::LayOut(QTextLayout& layout, QStringView rowText) const
{
    layout.setText(rowText.toString());
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(LayoutWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

qint64 LogTextView::AtRowAndX(qsizetype row, int x) const
{
    const LogText::Row shown = m_Text.At(std::clamp<qsizetype>(row, 0, m_Text.RowCount() - 1));
    QTextLayout layout;
    LayOut(layout, shown.text);
    return shown.start + layout.lineAt(0).xToCursor(x);
}

int LogTextView::XOf(qint64 offset) const
{
    const LogText::Row shown = m_Text.At(m_Text.RowOf(offset));
    QTextLayout layout;
    LayOut(layout, shown.text);
    return int(layout.lineAt(0).cursorToX(int(offset - shown.start)));
}

qint64 LogTextView::OffsetAt(const QPoint& viewportPoint) const
{
    const int fromTop = viewportPoint.y() - Margin;
    const qsizetype rowsDown = fromTop < 0 ? -1 : fromTop / RowHeight();
    return AtRowAndX(FirstVisibleRow() + rowsDown, viewportPoint.x() - Margin + horizontalScrollBar()->value());
}

QRect LogTextView::CharacterRect(qint64 offset) const
{
    const qsizetype row = m_Text.RowOf(offset);
    const LogText::Row shown = m_Text.At(row);
    QTextLayout layout;
    LayOut(layout, shown.text);
    const QTextLine line = layout.lineAt(0);
    const int column = int(offset - shown.start);
    const int left = int(line.cursorToX(column));
    const int right =
        offset < shown.end ? int(line.cursorToX(column + 1)) : left + fontMetrics().horizontalAdvance(u' ');
    const int x = Margin - horizontalScrollBar()->value() + left;
    const int y = Margin + int(row - FirstVisibleRow()) * RowHeight();
    return {x, y, std::max(1, right - left), RowHeight()};
}

void LogTextView::ScrollTo(qint64 from)
{
    const qsizetype row = m_Text.RowOf(from);
    const qsizetype first = FirstVisibleRow();
    const int rows = RowsPerPage();
    if (row < first)
        verticalScrollBar()->setValue(Clamped(row));
    else if (row >= first + rows)
        verticalScrollBar()->setValue(Clamped(row - rows + 1));

    const LogText::Row shown = m_Text.At(row);
    QTextLayout layout;
    LayOut(layout, shown.text);
    GrowWidth(int(layout.lineAt(0).naturalTextWidth()), false);
    const int x = int(layout.lineAt(0).cursorToX(int(from - shown.start)));
    const int left = horizontalScrollBar()->value();
    const int width = std::max(1, viewport()->width() - 2 * Margin - 1);
    if (x < left)
        horizontalScrollBar()->setValue(x);
    else if (x > left + width)
        horizontalScrollBar()->setValue(x - width);
}

void LogTextView::EnsureCursorVisible() { ScrollTo(m_Cursor); }

void LogTextView::DrawRow(QPainter& painter, qsizetype row, int top, bool withCursor)
{
    const LogText::Row shown = m_Text.At(row);
    QTextLayout layout;
    LayOut(layout, shown.text);
    const QTextLine line = layout.lineAt(0);
    const QPointF origin(Margin - horizontalScrollBar()->value(), top);

    QList<QTextLayout::FormatRange> selected;
    const qint64 from = SelectionStart();
    const qint64 to = SelectionEnd();
    const QPalette& colours = palette();
    if (from < shown.end && to > shown.start) {
        QTextLayout::FormatRange range;
        range.start = int(std::max(from, shown.start) - shown.start);
        range.length = int(std::min(to, shown.end) - shown.start) - range.start;
        range.format.setBackground(colours.brush(QPalette::Highlight));
        range.format.setForeground(colours.brush(QPalette::HighlightedText));
        selected.append(range);
    }
    layout.draw(&painter, origin, selected);
    // A selected line end shows as a space's width of selection after the row's text.
    if (shown.endsLine && from <= shown.end && to > shown.end) {
        const QRectF end(origin.x() + line.naturalTextWidth(), top, fontMetrics().horizontalAdvance(u' '), RowHeight());
        painter.fillRect(end, colours.brush(QPalette::Highlight));
    }
    if (withCursor)
        layout.drawCursor(&painter, origin, int(m_Cursor - shown.start));
    GrowWidth(int(line.naturalTextWidth()), true);
}

void LogTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int bottom = viewport()->height();
    const qsizetype cursorRow = hasFocus() ? m_Text.RowOf(m_Cursor) : -1;
    int top = Margin;
    for (qsizetype row = FirstVisibleRow(); row < m_Text.RowCount() && top < bottom; ++row, top += RowHeight())
        DrawRow(painter, row, top, row == cursorRow);
}

void LogTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LogTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
