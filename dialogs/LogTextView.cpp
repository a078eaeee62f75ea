/*
 * Shows the text as wrapped rows and keeps the cursor, the anchor and the top row, working with
 * LogRows over a LogText for the layout. Every move of the cursor or selection ends in
 * SelectionChanged, which repaints, restarts the caret's blinking and tells a screen reader only
 * what differs from what it was last told. Offsets, rows and viewport points are turned into each
 * other through RowsFromTop and the row height, measured from the margin. Painting lays out
 * segments one by one, starting at the top row's segment, until one would start below the
 * viewport.
 */
#include "LogTextView.h"

#include "LogTextAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The space around the text, as a text field leaves it, and the caret's width.
constexpr int Margin = 4;
constexpr int CaretWidth = 1;
// Places far outside the view are told within this distance, so that no sum with them overflows.
constexpr qint64 FarAway = qint64(1) << 29;

// Accessibility events take int offsets, so negative offsets become 0 and offsets past INT_MAX
// become INT_MAX (3,000,000,000 becomes 2,147,483,647).
int Clamped(qint64 value) { return int(std::clamp<qint64>(value, 0, INT_MAX)); }

} // namespace

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    LogTextAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Rows wrap at the width: there is never anything to the side. The vertical scroll bar always
    // shows, so that its coming and going never changes the width the rows wrap at.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &LogTextView::ScrollBarAction);
    // Lays the rows out for the starting font and width, so the row height and the scroll range
    // are set before the first paint.
    Relayout();
}

void LogTextView::SetEntries(const QStringList& entries)
{
    m_Text = LogText(entries);
    m_Rows.Forget();
    // Everything that points into the old text goes back to the start, and the told state goes
    // back to cursor 0 with no selection; UpdateScrollRange then sets the last top row for the new
    // text.
    m_Top = {};
    m_Cursor = {};
    m_Anchor = 0;
    m_PreferredX = -1;
    m_ToldCursor = 0;
    m_ToldSelection = {};
    UpdateScrollRange();
    viewport()->update();
}

QString LogTextView::SelectedText() const { return m_Text.Text(SelectionStart(), SelectionEnd()); }

void LogTextView::Select(qint64 anchor, qint64 cursor)
{
    // Both ends are clamped into the text; with atRowEnd false, an offset where a row wraps puts
    // the caret at the start of the next row.
    m_Anchor = std::clamp<qint64>(anchor, 0, m_Text.Length());
    m_Cursor = {std::clamp<qint64>(cursor, 0, m_Text.Length()), false};
    m_PreferredX = -1;
    // ScrollToRow scrolls only when the cursor's row lies outside the rows shown.
    ScrollToRow(m_Rows.RowOf(m_Cursor));
    SelectionChanged();
}

void LogTextView::SelectAll()
{
    m_Anchor = 0;
    // No scrolling follows, so the view stays where it stands.
    m_Cursor = {m_Text.Length(), false};
    m_PreferredX = -1;
    SelectionChanged();
}

void LogTextView::Copy() const
{
    if (SelectionStart() < SelectionEnd())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void LogTextView::MoveCursor(Caret caret, bool select, bool keepX)
{
    // atRowEnd is kept from the caret, so End on a wrapped row leaves the caret at that row's end
    // and not at the next row's start.
    m_Cursor = {std::clamp<qint64>(caret.offset, 0, m_Text.Length()), caret.atRowEnd};
    // Without select, the anchor collapses onto the cursor and the selection is dropped.
    if (!select)
        m_Anchor = m_Cursor.offset;
    // Up and Down pass keepX, so a run of vertical moves keeps one x; any other move clears it,
    // and the next vertical move takes x from the cursor.
    if (!keepX)
        m_PreferredX = -1;
    ScrollToRow(m_Rows.RowOf(m_Cursor));
    SelectionChanged();
}

void LogTextView::SelectionChanged()
{
    viewport()->update();
    RestartBlinking();
    // A selection of nothing is none, wherever the cursor stands.
    const std::pair<qint64, qint64> selection =
        SelectionStart() < SelectionEnd() ? std::pair{SelectionStart(), SelectionEnd()} : std::pair<qint64, qint64>{};
    const bool moved = m_Cursor.offset != m_ToldCursor;
    const bool selected = selection != m_ToldSelection;
    // The told state is updated before the check for a screen reader, so a reader that starts
    // later hears only later changes.
    m_ToldCursor = m_Cursor.offset;
    m_ToldSelection = selection;
    if (!QAccessible::isActive())
        return;
    if (moved) {
        QAccessibleTextCursorEvent event(this, Clamped(m_Cursor.offset));
        QAccessible::updateAccessibility(&event);
    }
    if (selected) {
        QAccessibleTextSelectionEvent event(this, Clamped(SelectionStart()), Clamped(SelectionEnd()));
        QAccessible::updateAccessibility(&event);
    }
}

// With a viewport 300 high, margins of 4 and rows 16 high: (300 - 8) / 16 = 18 whole rows; the
// minimum of 1 keeps paging moving in a tiny view.
int LogTextView::RowsPerPage() const { return std::max(1, (viewport()->height() - 2 * Margin) / m_Rows.RowHeight()); }

// The caret's width is left out, so a caret at a row's end stays inside the viewport; a width of
// 400 wraps at 391.
int LogTextView::WrapWidth() const { return std::max(1, viewport()->width() - 2 * Margin - CaretWidth); }

qint64 LogTextView::FirstVisibleOffset() const { return m_Rows.StretchOf(m_Top).start; }

LogRows::Stretch LogTextView::RowAt(qint64 offset) const
{
    return m_Rows.StretchOf(m_Rows.RowOf({std::clamp<qint64>(offset, 0, m_Text.Length()), false}));
}

// How many rows below the top row `row` stands (negative above it): exactly on and near the
// screen, roughly beyond.
qint64 LogTextView::RowsFromTop(Row row) const { return m_Rows.RowsBetween(m_Top, row, RowsPerPage() + 1); }

QRect LogTextView::CharacterRect(qint64 offset) const
{
    const auto [row, box] = m_Rows.CharacterBox(std::clamp<qint64>(offset, 0, m_Text.Length()));
    // A row far from the top gives a huge top, which is clamped to FarAway so the int rectangle
    // cannot overflow.
    const qint64 top = Margin + RowsFromTop(row) * m_Rows.RowHeight();
    // Floor and ceil make the rectangle cover the glyph box whole; the width is at least 1 for a
    // character with no advance.
    const int left = int(std::floor(Margin + box.left()));
    const int right = int(std::ceil(Margin + box.right()));
    return {left, int(std::clamp(top, -FarAway, FarAway)), std::max(1, right - left), m_Rows.RowHeight()};
}

QRect LogTextView::CursorRect() const
{
    const qint64 top = Margin + RowsFromTop(m_Rows.RowOf(m_Cursor)) * m_Rows.RowHeight();
    // Clamped to the wrap width, so the caret at the end of a wrapped row stays inside the view.
    const int x = int(std::lround(Margin + std::clamp<qreal>(m_Rows.XOf(m_Cursor), 0, WrapWidth())));
    return {x, int(std::clamp(top, -FarAway, FarAway)), CaretWidth, m_Rows.RowHeight()};
}

LogRows::Caret LogTextView::CaretAt(const QPoint& viewportPoint) const
{
    const int fromTop = viewportPoint.y() - Margin;
    const int rowHeight = m_Rows.RowHeight();
    // Rounds down for points above the margin: with rows 16 high, fromTop -1 and -16 give row -1,
    // and -17 gives -2; plain division would put -1 on the top row.
    const qint64 rowsDown = fromTop < 0 ? -1 - (-fromTop - 1) / rowHeight : fromTop / rowHeight;
    return m_Rows.CaretAt(m_Rows.Moved(m_Top, rowsDown), viewportPoint.x() - Margin);
}

qint64 LogTextView::OffsetAt(const QPoint& viewportPoint) const { return CaretAt(viewportPoint).offset; }

void LogTextView::ScrollTo(qint64 from)
{
    ScrollToRow(m_Rows.RowOf({std::clamp<qint64>(from, 0, m_Text.Length()), false}));
}

void LogTextView::DrawSegment(QPainter& painter, const LogRows::Laid& laid, QPointF origin) const
{
    const LogText::Segment& segment = laid.segment;
    QList<QTextLayout::FormatRange> selected;
    const qint64 from = SelectionStart();
    const qint64 to = SelectionEnd();
    const QPalette& colours = palette();
    // The overlap is made relative to the segment: a segment from 100 to 150 and a selection from
    // 120 to 200 give start 20 and length 30.
    if (from < segment.end && to > segment.start) {
        QTextLayout::FormatRange range;
        range.start = int(std::max(from, segment.start) - segment.start);
        range.length = int(std::min(to, segment.end) - segment.start) - range.start;
        range.format.setBackground(colours.brush(QPalette::Highlight));
        range.format.setForeground(colours.brush(QPalette::HighlightedText));
        selected.append(range);
    }
    laid.layout.draw(&painter, origin, selected, viewport()->rect());
    // A selected line end shows as a space's width of selection after the line's last row.
    if (segment.endsLine && from <= segment.end && to > segment.end) {
        const QTextLine last = laid.layout.lineAt(laid.layout.lineCount() - 1);
        const QRectF end(origin.x() + last.cursorToX(int(segment.text.size())), origin.y() + last.y(),
                         fontMetrics().horizontalAdvance(u' '), m_Rows.RowHeight());
        painter.fillRect(end, colours.brush(QPalette::Highlight));
    }
}

void LogTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int bottom = viewport()->height();
    const int rowHeight = m_Rows.RowHeight();
    qreal top = Margin - qreal(m_Top.line) * rowHeight;
    for (qsizetype segment = m_Top.segment; segment < m_Text.SegmentCount() && top < bottom; ++segment) {
        const auto laid = m_Rows.Layout(segment);
        DrawSegment(painter, *laid, QPointF(Margin, top));
        top += qreal(laid->layout.lineCount()) * rowHeight;
    }
    // The caret is drawn only with the focus and in the blink's shown half.
    if (hasFocus() && m_CaretShown)
        painter.fillRect(CursorRect(), palette().brush(QPalette::Text));
}

// The caret shows at once wherever it goes, then blinks as the desktop's text fields do.
void LogTextView::RestartBlinking()
{
    m_CaretShown = true;
    // The flash time is a whole on-and-off cycle, so the timer toggles every half; a time of 0
    // leaves the caret steadily shown.
    const int flashTime = QApplication::cursorFlashTime();
    if (hasFocus() && flashTime > 0)
        m_Blink.start(flashTime / 2, this);
    else
        m_Blink.stop();
}

void LogTextView::focusInEvent(QFocusEvent* event)
{
    // Restarting the blink shows the caret at once when the focus comes.
    QAbstractScrollArea::focusInEvent(event);
    RestartBlinking();
    viewport()->update();
}

void LogTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Stopping the timer and repainting removes the caret, since paintEvent draws it only with the
    // focus.
    m_Blink.stop();
    viewport()->update();
}
