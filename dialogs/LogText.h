#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The debug log's text as its window shows it: every entry, oldest first, followed by three line
// ends; a CR, an LF or a CR LF in an entry is one line end. The entries are shared, never copied
// or joined: the text is read through an index of where its segments start, so that a log of a
// hundred listings of a large folder (a hundred million characters) opens at once and takes
// little memory beside the entries themselves.
//
// A place in the text is an offset counted in characters as shown (a CR LF is one line end). A
// segment is what the view lays out at once: a line, or a part of a line longer than
// SegmentLength. Such a line is parted only beyond SegmentLength characters and only between two
// characters as the user sees them (grapheme clusters), preferably after a space, so that no
// segment costs much to lay out. The text ends with a line end, so its last segment is an empty
// line; an empty log is one empty segment.
class LogText {
public:
    static constexpr qsizetype SegmentLength = 10000;

    LogText() : LogText(QStringList()) {}
    explicit LogText(const QStringList& entries);

    qsizetype SegmentCount() const { return m_SegmentCount; }
    qint64 Length() const { return m_Length; }

    // A segment: the offsets of its first character and of its end (before its line end), its
    // characters (valid while this text lives), and whether a line end follows it (not so where a
    // long line goes on in the next segment, nor after the text's last segment).
    struct Segment {
        qint64 start = 0;
        qint64 end = 0;
        QStringView text;
        bool endsLine = false;
    };
    Segment At(qsizetype segment) const;
    // The segment that holds `offset`: a line end belongs to the line it ends; the place where a
    // long line goes on in a new segment belongs to that new segment.
    qsizetype SegmentOf(qint64 offset) const;

    // The whole line that holds `offset` (a line end belongs to the line it ends): the offset of
    // its first character and its characters, valid while this text lives.
    struct Line {
        qint64 start = 0;
        QStringView text;
    };
    Line LineOf(qint64 offset) const;

    // The text shown between two offsets, every line end as LF.
    QString Text(qint64 from, qint64 to) const;
    QString Text() const { return Text(0, m_Length); }

private:
    // One entry and the index of its segments.
    struct Entry {
        QString text;
        qsizetype firstSegment = 0; // the text's segment number of the entry's first segment
        qsizetype segments = 0;     // segments of the entry's own text; two empty lines follow them
        qint64 firstOffset = 0;     // the text's offset of the entry's first character
        qsizetype shownLength = 0;  // characters shown of the entry, a CR LF counted once
        // Where every CheckpointEvery'th segment starts in the entry: segment k * CheckpointEvery
        // at checkpoints[k - 1]; the segments between are found by reading on from there.
        std::vector<qsizetype> checkpoints;
        std::vector<qsizetype> crLfs; // where each CR LF stands in the entry
        std::vector<qsizetype> cuts;  // where a segment starts inside a line
    };

    // A segment of an entry's own text: where it starts and ends in the entry, where the next
    // segment starts, and whether it is the entry's last.
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype next = 0;
        bool last = true;
    };
    static Span SpanFrom(const Entry& entry, qsizetype start);

    // The place of a segment: its entry and its segment within the entry (the entry's own
    // segments first, then the two empty lines after it); entry -1 is the text's last, empty line.
    struct Place {
        qsizetype entry = -1;
        qsizetype segment = 0;
    };
    Place PlaceOf(qsizetype segment) const;
    qsizetype EntryAt(qint64 offset) const;
    Span SpanOf(const Entry& entry, qsizetype segment) const;
    static qint64 ShownOffset(const Entry& entry, qsizetype raw);
    static qsizetype RawOffset(const Entry& entry, qsizetype shown);
    static void Index(Entry& entry);

    std::vector<Entry> m_Entries;
    qsizetype m_SegmentCount = 1;
    qint64 m_Length = 0;
};
