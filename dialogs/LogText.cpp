/*
 * Builds an index over the debug log's entries and answers questions about the shown text from it.
 * The constructor runs Index once per entry, recording where each CR LF stands, where long lines
 * are cut and where every 64th segment starts. It also sums segment numbers and offsets entry by
 * entry. Each later query finds its entry by binary search (PlaceOf by segment, EntryAt by offset)
 * and converts between shown and raw offsets through the CR LF list. It then rebuilds a segment by
 * reading on from the nearest checkpoint with SpanFrom.
 */
#include "LogText.h"

#include "LineBoundaries.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Every entry is followed by three line ends, so that at least two empty lines part two entries.
constexpr qsizetype LineEndsAfterEntry = 3;
// An entry's segment k * 64 gets a checkpoint, so reaching any segment reads on through at most 63
// spans with SpanFrom.
constexpr qsizetype CheckpointEvery = 64;
// A long line is parted after a space that comes within this many characters of the segment's
// length, else at the first character boundary from that length on.
constexpr qsizetype SpaceLookahead = 256;

// The first CR or LF in [from, to), else `to`. Eight characters at a time where the processor can:
// the index reads every character of the log when the window opens.
const char16_t* FindLineEnd(const char16_t* from, const char16_t* to)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    while (to - from >= 8) {
        // The unaligned load needs no alignment of `from`; the loop runs only while eight whole
        // characters remain, so it never reads past `to`.
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // A matching character sets all 16 bits of its lane, so the byte mask holds two bits per
        // character; its lowest set bit divided by two is that character's index in the chunk.
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        if (found != 0)
            return from + std::countr_zero(static_cast<unsigned>(found)) / 2;
        from += 8;
    }
#endif
    // The tail of fewer than eight characters, or the whole range without SSE2, is read one
    // character at a time.
    while (from < to && *from != u'\r' && *from != u'\n')
        ++from;
    return from;
}

// The first CR or LF before `at` in `text`, else -1.
qsizetype FindLineEndBefore(QStringView text, qsizetype at)
{
    // Ends at -1 when no line end comes before `at`, so a caller's "result + 1" is 0, the text's
    // start.
    while (--at >= 0 && text[at] != u'\r' && text[at] != u'\n') {}
    return at;
}

// Where a segment of `line` that starts at `from` (a character boundary) ends, for a line longer
// than a segment may be.
qsizetype SegmentEnd(QStringView line, qsizetype from)
{
    // A segment is at least SegmentLength long; a space within the next SpaceLookahead characters
    // ends it just after that space, provided a character boundary stands there.
    const qsizetype earliest = from + LogText::SegmentLength;
    const qsizetype latest = std::min(line.size(), earliest + SpaceLookahead);
    for (qsizetype at = earliest; at < latest; ++at) {
        if (line[at - 1] == u' ' && LineBoundaries::IsCharacterBoundary(line, from, at))
            return at;
    }
    // With no such space, the segment ends at the character boundary from `earliest` on; this can
    // be the line's end, which Index treats as no cut.
    return LineBoundaries::NextCharacterBoundary(line, from, earliest);
}

} // namespace

LogText::LogText(const QStringList& entries)
{
    m_Entries.reserve(entries.size());
    for (const QString& text : entries) {
        Entry entry;
        entry.text = text;
        // m_SegmentCount already counts the text's final empty line, which must stay last, so the
        // entry's first segment is one less.
        entry.firstSegment = m_SegmentCount - 1;
        entry.firstOffset = m_Length;
        Index(entry);
        // Each entry adds its own segments and two empty lines; the third line end ends the
        // entry's last line. Example: one entry "ab" gives "ab", "", "" and the final empty line,
        // four segments, and length 5, "ab\n\n\n".
        m_SegmentCount += entry.segments + LineEndsAfterEntry - 1;
        m_Length += entry.shownLength + LineEndsAfterEntry;
        m_Entries.push_back(std::move(entry));
    }
}

LogText::Span LogText::SpanFrom(const Entry& entry, qsizetype start)
{
    const char16_t* characters = QStringView(entry.text).utf16();
    const qsizetype size = entry.text.size();
    // The first cut after `start` bounds the search, so a long line's piece ends at its cut unless
    // a line end comes first.
    const auto cut = std::upper_bound(entry.cuts.begin(), entry.cuts.end(), start);
    const qsizetype reach = cut == entry.cuts.end() ? size : *cut;
    const qsizetype lineEnd = FindLineEnd(characters + start, characters + reach) - characters;
    if (lineEnd < reach) {
        qsizetype next = lineEnd + 1;
        // A CR LF is one line end, so the next segment starts after the LF.
        if (characters[lineEnd] == u'\r' && next < size && characters[next] == u'\n')
            ++next;
        return {start, lineEnd, next, false};
    }
    // A cut was reached: end and next are both the cut, which At reads as no line end following.
    if (reach < size)
        return {start, reach, reach, false};
    // Only the entry's last segment reaches the entry's end; `last` makes At report it as followed
    // by a line end, the first of the three after the entry.
    return {start, size, size, true};
}

void LogText::Index(Entry& entry)
{
    const QStringView text(entry.text);
    const char16_t* characters = text.utf16();
    const qsizetype size = text.size();
    // Runs at each segment's start before counting it: when segments is a nonzero multiple of 64,
    // that segment's start becomes the next checkpoint.
    const auto begin = [&entry](qsizetype at) {
        if (entry.segments > 0 && entry.segments % CheckpointEvery == 0)
            entry.checkpoints.push_back(at);
        ++entry.segments;
    };
    // When an entry ends with a line end, the loop comes round once more with start at size and
    // begins one last, empty segment.
    for (qsizetype start = 0;;) {
        begin(start);
        const qsizetype lineEnd = FindLineEnd(characters + start, characters + size) - characters;
        const QStringView line = text.sliced(start, lineEnd - start);
        // Only a line with more than SegmentLength characters left is cut, so a line's final piece
        // may be up to SegmentLength long.
        for (qsizetype from = 0; line.size() - from > SegmentLength;) {
            from = SegmentEnd(line, from);
            // SegmentEnd reaches the line's end when the last character runs to it; then no cut is
            // made.
            if (from >= line.size())
                break;
            entry.cuts.push_back(start + from);
            begin(start + from);
        }
        if (lineEnd == size)
            break;
        start = lineEnd + 1;
        // A CR followed by an LF is recorded once at the CR and the LF is skipped; a lone CR or LF
        // just ends the line.
        if (characters[lineEnd] == u'\r' && start < size && characters[start] == u'\n') {
            entry.crLfs.push_back(lineEnd);
            ++start;
        }
    }
    entry.shownLength = size - qsizetype(entry.crLfs.size());
}

LogText::Place LogText::PlaceOf(qsizetype segment) const
{
    segment = std::clamp<qsizetype>(segment, 0, m_SegmentCount - 1);
    // The first entry starting after `segment`; the one before it holds the segment, among its own
    // segments or its two empty lines.
    const auto after = std::upper_bound(m_Entries.begin(), m_Entries.end(), segment,
                                        [](qsizetype s, const Entry& entry) { return s < entry.firstSegment; });
    // With no entries, or for the final segment, the answer is entry -1, the text's last empty
    // line.
    if (after == m_Entries.begin() || segment == m_SegmentCount - 1)
        return {};
    const Entry& entry = *(after - 1);
    return {after - 1 - m_Entries.begin(), segment - entry.firstSegment};
}

qsizetype LogText::EntryAt(qint64 offset) const
{
    // The last entry whose first offset is not beyond `offset`, so its three line ends belong to
    // it; -1 only for an empty log.
    const auto after = std::upper_bound(m_Entries.begin(), m_Entries.end(), offset,
                                        [](qint64 o, const Entry& entry) { return o < entry.firstOffset; });
    return (after - m_Entries.begin()) - 1;
}

LogText::Span LogText::SpanOf(const Entry& entry, qsizetype segment) const
{
    // Example: segment 130 starts from checkpoints[1], where segment 128 begins, and reads on two
    // spans.
    const qsizetype checkpoint = segment / CheckpointEvery;
    Span span = SpanFrom(entry, checkpoint == 0 ? 0 : entry.checkpoints[size_t(checkpoint - 1)]);
    for (qsizetype s = checkpoint * CheckpointEvery; s < segment; ++s)
        span = SpanFrom(entry, span.next);
    return span;
}

qint64 LogText::ShownOffset(const Entry& entry, qsizetype raw)
{
    // Counts CR LFs whose CR stands before `raw`; each hides its LF, so a CR and its LF map to one
    // shown offset.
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
    // Example: in "a\r\nb", crLfs is {1}. Shown 2 ('b') is past the line end, giving raw 3, while
    // shown 1 gives raw 1, the CR.
    return shown + low;
}

LogText::Segment LogText::At(qsizetype segment) const
{
    const Place place = PlaceOf(segment);
    if (place.entry < 0)
        return {m_Length, m_Length, {}, false};
    const Entry& entry = m_Entries[size_t(place.entry)];
    if (place.segment >= entry.segments) {
        // Example: an entry "ab" at offset 0 has its first empty line start at 3, just after the
        // line end at 2 that ends "ab".
        const qint64 start = entry.firstOffset + entry.shownLength + (place.segment - entry.segments + 1);
        return {start, start, {}, true};
    }
    const Span span = SpanOf(entry, place.segment);
    // A cut segment has next equal to end, so no line end follows it; a line end or the entry's
    // last segment makes endsLine true.
    return {ShownOffset(entry, span.start), ShownOffset(entry, span.end),
            QStringView(entry.text).mid(span.start, span.end - span.start), span.last || span.next > span.end};
}

qsizetype LogText::SegmentOf(qint64 offset) const
{
    const qsizetype index = EntryAt(std::clamp<qint64>(offset, 0, m_Length));
    // Offsets at or past the length, and any offset in a log with no entries, fall in the final
    // empty line.
    if (index < 0 || offset >= m_Length)
        return m_SegmentCount - 1;
    const Entry& entry = m_Entries[size_t(index)];
    const qint64 local = offset - entry.firstOffset;
    // Beyond the line end that closes the entry's text lie its two empty lines: local shownLength
    // + 1 is the first.
    if (local > entry.shownLength)
        return entry.firstSegment + entry.segments + (local - entry.shownLength - 1);
    const qsizetype raw = RawOffset(entry, local);
    // Starts at the last checkpoint at or before `raw` and reads on. Raw at a line end stays in
    // the line it ends, while raw at a cut moves to the new segment, since next equals the cut
    // there.
    const auto checkpoint = std::upper_bound(entry.checkpoints.begin(), entry.checkpoints.end(), raw);
    const qsizetype passed = checkpoint - entry.checkpoints.begin();
    qsizetype segment = passed * CheckpointEvery;
    Span span = SpanFrom(entry, passed == 0 ? 0 : entry.checkpoints[size_t(passed - 1)]);
    while (!span.last && raw >= span.next) {
        span = SpanFrom(entry, span.next);
        ++segment;
    }
    return entry.firstSegment + segment;
}

LogText::Line LogText::LineOf(qint64 offset) const
{
    offset = std::clamp<qint64>(offset, 0, m_Length);
    const qsizetype index = EntryAt(offset);
    // The text's end and the empty lines after each entry are lines with no characters.
    if (index < 0 || offset == m_Length)
        return {offset, {}};
    const Entry& entry = m_Entries[size_t(index)];
    const qint64 local = offset - entry.firstOffset;
    if (local > entry.shownLength)
        return {offset, {}};
    const QStringView text(entry.text);
    const qsizetype raw = RawOffset(entry, local);
    // Searching strictly before raw leaves a line end at raw to the line it ends; the forward
    // search stops at that same line end.
    const qsizetype start = FindLineEndBefore(text, raw) + 1;
    const char16_t* characters = text.utf16();
    const qsizetype end = FindLineEnd(characters + raw, characters + text.size()) - characters;
    return {ShownOffset(entry, start), text.sliced(start, end - start)};
}

QString LogText::Text(qint64 from, qint64 to) const
{
    from = std::clamp<qint64>(from, 0, m_Length);
    // `to` is clamped to at least `from`, so a reversed range yields an empty string.
    to = std::clamp<qint64>(to, from, m_Length);
    QString text;
    text.reserve(to - from);
    // Each entry from the one holding `from` that starts before `to` gives its own characters,
    // then its share of its three line ends.
    for (qsizetype index = std::max<qsizetype>(EntryAt(from), 0);
         index < qsizetype(m_Entries.size()) && m_Entries[size_t(index)].firstOffset < to; ++index) {
        const Entry& entry = m_Entries[size_t(index)];
        const qint64 begin = std::max<qint64>(from - entry.firstOffset, 0);
        const qint64 end = std::min<qint64>(to - entry.firstOffset, entry.shownLength + LineEndsAfterEntry);
        if (begin < entry.shownLength) {
            const qsizetype rawBegin = RawOffset(entry, begin);
            const qsizetype rawEnd = RawOffset(entry, std::min<qint64>(end, entry.shownLength));
            QString part = entry.text.mid(rawBegin, rawEnd - rawBegin);
            // CR LF becomes LF first, so the lone-CR replacement cannot turn a pair into two line
            // ends.
            part.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            part.replace(u'\r', u'\n');
            text += part;
        }
        // Example: entry "ab" read over [0, 5) gives "ab", then 5 - 2 = 3 LFs.
        const qint64 lineEnds = end - std::max<qint64>(begin, entry.shownLength);
        if (lineEnds > 0)
            text += QString(lineEnds, u'\n');
    }
    return text;
}
