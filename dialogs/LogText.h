#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The debug log's text as its window shows it: every entry, oldest first, followed by three line
// ends; a CR, an LF or a CR LF in an entry is one line end. The entries are shared, never copied
// or joined: the text is read in rows through an index of where the rows start, so that a log of
// a hundred listings of a large folder (a hundred million characters) opens at once and takes
// little memory beside the entries themselves.
//
// A place in the text is an offset counted in characters as shown (a CR LF is one line end). A
// row is a line of the text; a line longer than MaxRowLength is shown in rows of that many
// characters (a surrogate pair kept whole), so that no row costs much to lay out. The text ends
// with a line end, so its last row is empty; an empty log is one empty row.
class LogText {
public:
    static constexpr qsizetype MaxRowLength = 1000;

    LogText() : LogText(QStringList()) {}
    explicit LogText(const QStringList& entries);

    qsizetype RowCount() const { return m_RowCount; }
    qint64 Length() const { return m_Length; }

    // A row: the offsets of its first character and of its end (before its line end), its
    // characters (valid while this text lives), and whether a line end follows it (not so where a
    // long line goes on in the next row, nor after the text's last row).
    struct Row {
        qint64 start = 0;
        qint64 end = 0;
        QStringView text;
        bool endsLine = false;
    };
    Row At(qsizetype row) const;
    // The row that holds `offset`: a line end belongs to the line it ends; the place where a long
    // line goes on in a new row belongs to that new row.
    qsizetype RowOf(qint64 offset) const;
    // The row with the most characters (the first of them), to tell how wide the text may be.
    qsizetype LongestRow() const { return m_LongestRow; }

    // The text shown between two offsets, every line end as LF.
    QString Text(qint64 from, qint64 to) const;
    QString Text() const { return Text(0, m_Length); }

private:
    // One entry and the index of its rows.
    struct Entry {
        QString text;
        qsizetype firstRow = 0;    // the text's row number of the entry's first row
        qsizetype rows = 0;        // rows of the entry's own text; two empty rows follow them
        qint64 firstOffset = 0;    // the text's offset of the entry's first character
        qsizetype shownLength = 0; // characters shown of the entry, a CR LF counted once
        // Where every CheckpointEvery'th row starts in the entry: row k * CheckpointEvery at
        // checkpoints[k - 1]; the rows between are found by reading on from there.
        std::vector<qsizetype> checkpoints;
        std::vector<qsizetype> crLfs; // where each CR LF stands in the entry
    };

    // A row of an entry's own text: where it starts and ends in the entry, where the next row
    // starts, and whether it is the entry's last.
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype next = 0;
        bool last = true;
    };
    static Span SpanFrom(const QString& text, qsizetype start);

    // The place of a row: its entry and its row within the entry (the entry's own rows first, then
    // the two empty rows after it); entry -1 is the text's last, empty row.
    struct Place {
        qsizetype entry = -1;
        qsizetype row = 0;
    };
    Place PlaceOf(qsizetype row) const;
    qsizetype EntryAt(qint64 offset) const;
    Span SpanOf(const Entry& entry, qsizetype row) const;
    static qint64 ShownOffset(const Entry& entry, qsizetype raw);
    static qsizetype RawOffset(const Entry& entry, qsizetype shown);
    void Index(Entry& entry, qsizetype& longestLength);

    std::vector<Entry> m_Entries;
    qsizetype m_RowCount = 1;
    qint64 m_Length = 0;
    qsizetype m_LongestRow = 0;
};
