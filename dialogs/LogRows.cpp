/*
 * Lays out the log text, which m_Text splits into segments, as wrapped rows of QTextLayout lines,
 * and answers where rows, carets and characters stand. A row is a segment with a line index inside
 * that segment's layout; a caret is an offset plus a flag telling whether it stands at the end of
 * the row it wraps from. Layout makes layouts on demand and keeps them most recent first in
 * m_Kept, with m_KeptAt mapping each segment to its list entry. SetLayout fixes the font and width
 * and discards every kept layout, since they depend on both.
 */
#include "LogRows.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// The layouts kept after use: at least a few screens of the longest segments.
constexpr qsizetype KeptCharacters = 200000;
// Layouts are dropped, oldest first, once more than this many segments or more than KeptCharacters
// characters are kept.
constexpr size_t KeptSegments = 2048;

} // namespace

void LogRows::SetLayout(const QFont& font, int width)
{
    m_Font = font;
    // A width and row height of at least 1 keep lines from being laid out at zero width and rows
    // from stacking at one height.
    m_Width = std::max(1, width);
    m_RowHeight = std::max(1, QFontMetrics(font).lineSpacing());
    Forget();
}

void LogRows::Forget()
{
    m_Kept.clear();
    m_KeptAt.clear();
    m_KeptCharacters = 0;
}

// Breaks the segment into lines of the set width, each placed one row height below the one before;
// a word wider than the width is broken anywhere.
std::shared_ptr<LogRows::Laid> LogRows::LayOut(qsizetype segment) const
{
    auto laid = std::make_shared<Laid>();
    laid->segment = m_Text.At(segment);
    QTextLayout& layout = laid->layout;
    // The layout needs its own string, so the segment's text is copied out of its view.
    layout.setText(laid->segment.text.toString());
    layout.setFont(m_Font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (int line = 0;; ++line) {
        QTextLine row = layout.createLine();
        if (!row.isValid())
            break;
        row.setLineWidth(m_Width);
        row.setPosition(QPointF(0, qreal(line) * m_RowHeight));
    }
    layout.endLayout();
    return laid;
}

// Returns the kept layout for a segment, or lays it out and keeps it. With 2048 segments kept,
// laying out one more drops the least recently used; a segment of 300000 characters drops all the
// others but stays itself.
std::shared_ptr<const LogRows::Laid> LogRows::Layout(qsizetype segment) const
{
    segment = std::clamp<qsizetype>(segment, 0, m_Text.SegmentCount() - 1);
    if (const auto kept = m_KeptAt.find(segment); kept != m_KeptAt.end()) {
        // Moving the hit to the front marks it most recently used; splice leaves the iterators
        // valid, so m_KeptAt needs no update.
        m_Kept.splice(m_Kept.begin(), m_Kept, kept->second);
        return kept->second->second;
    }
    std::shared_ptr<Laid> laid = LayOut(segment);
    m_Kept.emplace_front(segment, laid);
    m_KeptAt[segment] = m_Kept.begin();
    m_KeptCharacters += laid->segment.text.size();
    // The one just laid out stays, however long.
    while (m_Kept.size() > 1 && (m_Kept.size() > KeptSegments || m_KeptCharacters > KeptCharacters)) {
        m_KeptCharacters -= m_Kept.back().second->segment.text.size();
        m_KeptAt.erase(m_Kept.back().first);
        m_Kept.pop_back();
    }
    return laid;
}

int LogRows::LineOf(const QTextLayout& layout, int position)
{
    int low = 0;
    int high = layout.lineCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (layout.lineAt(middle).textStart() <= position)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

LogRows::Row LogRows::RowOf(Caret caret) const
{
    const qsizetype segment = m_Text.SegmentOf(caret.offset);
    const auto laid = Layout(segment);
    const int position = int(caret.offset - laid->segment.start);
    const int line = LineOf(laid->layout, position);
    if (!caret.atRowEnd || laid->layout.lineAt(line).textStart() != position)
        return {segment, line};
    if (line > 0)
        return {segment, line - 1};
    // The end of the segment before, where a long line goes on in this one.
    if (segment > 0) {
        // On a segment's first line, the caret may instead stand at the end of the previous
        // segment's last line.
        const auto before = Layout(segment - 1);
        if (!before->segment.endsLine && before->segment.end == caret.offset)
            return {segment - 1, before->layout.lineCount() - 1};
    }
    return {segment, line};
}

LogRows::Row LogRows::Last() const
{
    const qsizetype segment = m_Text.SegmentCount() - 1;
    return {segment, LineCount(segment) - 1};
}

LogRows::Stretch LogRows::StretchOf(Row row) const
{
    const auto laid = Layout(row.segment);
    const QTextLine line = laid->layout.lineAt(row.line);
    const qint64 start = laid->segment.start + line.textStart();
    const bool lastOfSegment = row.line == laid->layout.lineCount() - 1;
    // A row wraps when another line of its segment follows, or when it is the last line and the
    // log line runs on into the next segment; the last field is set only on a segment's last line
    // that ends a log line.
    const bool goesOn = !laid->segment.endsLine && row.segment + 1 < m_Text.SegmentCount();
    return {start, start + line.textLength(), !lastOfSegment || goesOn, lastOfSegment && laid->segment.endsLine};
}

LogRows::Row LogRows::Moved(Row row, qint64 rows) const
{
    while (rows > 0) {
        const int lines = LineCount(row.segment);
        const qint64 room = lines - 1 - row.line;
        if (rows <= room)
            return {row.segment, row.line + int(rows)};
        if (row.segment + 1 >= m_Text.SegmentCount())
            return {row.segment, lines - 1};
        rows -= room + 1;
        row = {row.segment + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= row.line)
            return {row.segment, row.line + int(rows)};
        if (row.segment == 0)
            return {0, 0};
        rows += row.line + 1;
        row = {row.segment - 1, LineCount(row.segment - 1) - 1};
    }
    return row;
}

// Counts the rows from one row to another, negative when the second comes first. Once the count
// passes exact, each remaining segment counts as one row, so only distances up to about exact are
// precise.
qint64 LogRows::RowsBetween(Row from, Row to, qint64 exact) const
{
    if (to < from)
        return -RowsBetween(to, from, exact);
    qint64 rows = 0;
    while (from.segment < to.segment) {
        if (rows > exact)
            return rows + (to.segment - from.segment) + to.line;
        rows += LineCount(from.segment) - from.line;
        from = {from.segment + 1, 0};
    }
    return rows + to.line - from.line;
}

LogRows::Caret LogRows::CaretAt(Row row, qreal x) const
{
    const auto laid = Layout(row.segment);
    const QTextLine line = laid->layout.lineAt(row.line);
    const Stretch stretch = StretchOf(row);
    const int end = line.textStart() + line.textLength();
    const qreal endX = line.cursorToX(end);
    const bool rightToLeft = endX < line.cursorToX(line.textStart());
    // Spaces that end a wrapped row may hang past the width; right of the width is past them too.
    if (stretch.wraps && (rightToLeft ? x <= endX : x >= std::min<qreal>(endX, m_Width)))
        return {stretch.end, true};
    // Elsewhere the caret takes the nearest cursor position; at the end of a wrapping row it is
    // flagged to stay on this row.
    const int position = line.xToCursor(x);
    return {laid->segment.start + position, stretch.wraps && position == end};
}

qreal LogRows::XOf(Caret caret) const
{
    const Row row = RowOf(caret);
    const auto laid = Layout(row.segment);
    return laid->layout.lineAt(row.line).cursorToX(int(caret.offset - laid->segment.start));
}

// The box of the character at offset, in its row's coordinates with top 0. Past the segment's text
// it is one space wide at the caret; a character without ink, such as a space, gets the span
// between its cursor positions, which min and abs put in order for right-to-left text.
std::pair<LogRows::Row, QRectF> LogRows::CharacterBox(qint64 offset) const
{
    const qsizetype segment = m_Text.SegmentOf(offset);
    const auto laid = Layout(segment);
    const int position = int(offset - laid->segment.start);
    const Row row{segment, LineOf(laid->layout, position)};
    const QTextLine line = laid->layout.lineAt(row.line);
    if (position >= laid->segment.text.size()) {
        const qreal x = line.cursorToX(position);
        return {row, QRectF(x, 0, QFontMetricsF(m_Font).horizontalAdvance(u' '), m_RowHeight)};
    }
    const int next = laid->layout.nextCursorPosition(position);
    QRectF glyphs;
    for (const QGlyphRun& run : line.glyphRuns(position, next - position))
        glyphs |= run.boundingRect();
    if (glyphs.width() <= 0) {
        const qreal from = line.cursorToX(position);
        const qreal to = line.cursorToX(next);
        glyphs = QRectF(std::min(from, to), 0, std::abs(to - from), 0);
    }
    // A space that a row ends with may hang past the width; its box stays within it.
    const qreal left = std::clamp<qreal>(glyphs.left(), 0, m_Width);
    const qreal right = std::clamp<qreal>(glyphs.right(), left, m_Width);
    return {row, QRectF(left, 0, right - left, m_RowHeight)};
}

// Moves by one user-visible character within a segment, and from a segment's end to the next
// segment's start; the end of the last segment stays put.
qint64 LogRows::NextCharacter(qint64 offset) const
{
    const qsizetype segment = m_Text.SegmentOf(offset);
    const auto laid = Layout(segment);
    const int position = int(offset - laid->segment.start);
    if (position < laid->segment.text.size())
        return laid->segment.start + laid->layout.nextCursorPosition(position);
    return segment + 1 < m_Text.SegmentCount() ? m_Text.At(segment + 1).start : offset;
}

qint64 LogRows::PreviousCharacter(qint64 offset) const
{
    const qsizetype segment = m_Text.SegmentOf(offset);
    const auto laid = Layout(segment);
    const int position = int(offset - laid->segment.start);
    if (position > 0)
        return laid->segment.start + laid->layout.previousCursorPosition(position);
    // The start of the log stays put.
    if (segment == 0)
        return offset;
    // Before a line end the caret stands after the line's last character; where a long line goes
    // on in this segment, before the last character of the one before.
    const auto before = Layout(segment - 1);
    if (before->segment.endsLine)
        return before->segment.end;
    return before->segment.start + before->layout.previousCursorPosition(int(before->segment.text.size()));
}
