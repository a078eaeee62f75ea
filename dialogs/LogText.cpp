#include "LogText.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Every entry is followed by three line ends, so that at least two empty lines part two entries.
constexpr qsizetype LineEndsAfterEntry = 3;
constexpr qsizetype CheckpointEvery = 64;

// The first CR or LF in [from, to), else `to`. Eight characters at a time where the processor can:
// the index reads every character of the log when the window opens.
const char16_t* FindLineEnd(const char16_t* from, const char16_t* to)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    while (to - from >= 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        if (found != 0)
            return from + std::countr_zero(static_cast<unsigned>(found)) / 2;
        from += 8;
    }
#endif
    while (from < to && *from != u'\r' && *from != u'\n')
        ++from;
    return from;
}

} // namespace

LogText::LogText(const QStringList& entries)
{
    m_Entries.reserve(entries.size());
    qsizetype longestLength = -1;
    for (const QString& text : entries) {
        Entry entry;
        entry.text = text;
        entry.firstRow = m_RowCount - 1;
        entry.firstOffset = m_Length;
        Index(entry, longestLength);
        m_RowCount += entry.rows + LineEndsAfterEntry - 1;
        m_Length += entry.shownLength + LineEndsAfterEntry;
        m_Entries.push_back(std::move(entry));
    }
}

LogText::Span LogText::SpanFrom(const QString& text, qsizetype start)
{
    const char16_t* characters = QStringView(text).utf16();
    const qsizetype size = text.size();
    // A row may hold MaxRowLength characters and then its line end.
    const qsizetype searchEnd = std::min(size, start + MaxRowLength + 1);
    const qsizetype lineEnd = FindLineEnd(characters + start, characters + searchEnd) - characters;
    Span span{start, lineEnd, lineEnd, false};
    if (lineEnd < searchEnd) {
        span.next = lineEnd + 1;
        if (characters[lineEnd] == u'\r' && span.next < size && characters[span.next] == u'\n')
            ++span.next;
    } else if (size - start <= MaxRowLength) {
        span.end = span.next = size;
        span.last = true;
    } else {
        qsizetype cut = start + MaxRowLength;
        if (QChar::isLowSurrogate(characters[cut]) && QChar::isHighSurrogate(characters[cut - 1]))
            --cut;
        span.end = span.next = cut;
    }
    return span;
}

void LogText::Index(Entry& entry, qsizetype& longestLength)
{
    const char16_t* characters = QStringView(entry.text).utf16();
    Span span = SpanFrom(entry.text, 0);
    entry.rows = 1;
    for (;;) {
        if (span.end - span.start > longestLength) {
            longestLength = span.end - span.start;
            m_LongestRow = entry.firstRow + entry.rows - 1;
        }
        if (span.next == span.end + 2 && characters[span.end] == u'\r')
            entry.crLfs.push_back(span.end);
        if (span.last)
            break;
        if (entry.rows % CheckpointEvery == 0)
            entry.checkpoints.push_back(span.next);
        ++entry.rows;
        span = SpanFrom(entry.text, span.next);
    }
    entry.shownLength = entry.text.size() - qsizetype(entry.crLfs.size());
}

LogText::Place LogText::PlaceOf(qsizetype row) const
{
    row = std::clamp<qsizetype>(row, 0, m_RowCount - 1);
    const auto after = std::upper_bound(m_Entries.begin(), m_Entries.end(), row,
                                        [](qsizetype r, const Entry& entry) { return r < entry.firstRow; });
    if (after == m_Entries.begin() || row == m_RowCount - 1)
        return {};
    const Entry& entry = *(after - 1);
    return {after - 1 - m_Entries.begin(), row - entry.firstRow};
}

qsizetype LogText::EntryAt(qint64 offset) const
{
    const auto after = std::upper_bound(m_Entries.begin(), m_Entries.end(), offset,
                                        [](qint64 o, const Entry& entry) { return o < entry.firstOffset; });
    return (after - m_Entries.begin()) - 1;
}

LogText::Span LogText::SpanOf(const Entry& entry, qsizetype row) const
{
    const qsizetype checkpoint = row / CheckpointEvery;
    Span span = SpanFrom(entry.text, checkpoint == 0 ? 0 : entry.checkpoints[checkpoint - 1]);
    for (qsizetype r = checkpoint * CheckpointEvery; r < row; ++r)
        span = SpanFrom(entry.text, span.next);
    return span;
}

qint64 LogText::ShownOffset(const Entry& entry, qsizetype raw)
{
    const auto crLfsBefore = std::lower_bound(entry.crLfs.begin(), entry.crLfs.end(), raw) - entry.crLfs.begin();
    return entry.firstOffset + raw - crLfsBefore;
}

qsizetype LogText::RawOffset(const Entry& entry, qsizetype shown)
{
    // The CR LF at crLfs[i] shows as one line end at crLfs[i] - i; every one shown before `shown`
    // adds a character.
    qsizetype low = 0;
    qsizetype high = qsizetype(entry.crLfs.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (entry.crLfs[size_t(middle)] - middle < shown)
            low = middle + 1;
        else
            high = middle;
    }
    return shown + low;
}

LogText::Row LogText::At(qsizetype row) const
{
    const Place place = PlaceOf(row);
    if (place.entry < 0)
        return {m_Length, m_Length, {}, false};
    const Entry& entry = m_Entries[size_t(place.entry)];
    if (place.row >= entry.rows) {
        const qint64 start = entry.firstOffset + entry.shownLength + (place.row - entry.rows + 1);
        return {start, start, {}, true};
    }
    const Span span = SpanOf(entry, place.row);
    return {ShownOffset(entry, span.start), ShownOffset(entry, span.end),
            QStringView(entry.text).mid(span.start, span.end - span.start), span.last || span.next > span.end};
}

qsizetype LogText::RowOf(qint64 offset) const
{
    const qsizetype index = EntryAt(std::clamp<qint64>(offset, 0, m_Length));
    if (index < 0 || offset >= m_Length)
        return m_RowCount - 1;
    const Entry& entry = m_Entries[size_t(index)];
    const qint64 local = offset - entry.firstOffset;
    if (local > entry.shownLength)
        return entry.firstRow + entry.rows + (local - entry.shownLength - 1);
    const qsizetype raw = RawOffset(entry, local);
    const auto checkpoint = std::upper_bound(entry.checkpoints.begin(), entry.checkpoints.end(), raw);
    const qsizetype passed = checkpoint - entry.checkpoints.begin();
    qsizetype row = passed * CheckpointEvery;
    Span span = SpanFrom(entry.text, passed == 0 ? 0 : entry.checkpoints[size_t(passed - 1)]);
    while (!span.last && raw >= span.next) {
        span = SpanFrom(entry.text, span.next);
        ++row;
    }
    return entry.firstRow + row;
}

QString LogText::Text(qint64 from, qint64 to) const
{
    from = std::clamp<qint64>(from, 0, m_Length);
    to = std::clamp<qint64>(to, from, m_Length);
    QString text;
    text.reserve(to - from);
    for (qsizetype index = std::max<qsizetype>(EntryAt(from), 0);
         index < qsizetype(m_Entries.size()) && m_Entries[size_t(index)].firstOffset < to; ++index) {
        const Entry& entry = m_Entries[size_t(index)];
        const qint64 begin = std::max<qint64>(from - entry.firstOffset, 0);
        const qint64 end = std::min<qint64>(to - entry.firstOffset, entry.shownLength + LineEndsAfterEntry);
        if (begin < entry.shownLength) {
            const qsizetype rawBegin = RawOffset(entry, begin);
            const qsizetype rawEnd = RawOffset(entry, std::min<qint64>(end, entry.shownLength));
            QString part = entry.text.mid(rawBegin, rawEnd - rawBegin);
            part.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            part.replace(u'\r', u'\n');
            text += part;
        }
        const qint64 lineEnds = end - std::max<qint64>(begin, entry.shownLength);
        if (lineEnds > 0)
            text += QString(lineEnds, u'\n');
    }
    return text;
}
