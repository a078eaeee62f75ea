#pragma once
#include "LogText.h"

#include <QFont>
#include <QRectF>
#include <QTextLayout>
#include <list>
#include <memory>
#include <unordered_map>

// The rows of the debug log's text as its view shows them. Each segment of the text is laid out
// on its own, wrapped at the view's width as a text field wraps (at word boundaries, anywhere in a
// word longer than the width, never inside a character), only when one of its rows is asked for;
// the segments laid out last are kept for a while. Rows are all one height.
class LogRows {
public:
    // A row: line `line` of the layout of segment `segment`.
    struct Row {
        qsizetype segment = 0;
        int line = 0;
        auto operator<=>(const Row&) const = default;
    };
    // A place of the caret. Where a row wraps, its end and the next row's start are one offset;
    // `atRowEnd` puts the caret at the end of the earlier row.
    struct Caret {
        qint64 offset = 0;
        bool atRowEnd = false;
    };
    // A row's stretch of the text; whether its line goes on in the next row, or a line end follows.
    struct Stretch {
        qint64 start = 0;
        qint64 end = 0;
        bool wraps = false;
        bool endsLine = false;
    };
    // A segment and its layout: line i of it stands at i times the row height.
    struct Laid {
        LogText::Segment segment;
        QTextLayout layout;
    };

    explicit LogRows(const LogText& text) : m_Text(text) {}

    // Lays the rows out anew in this font, wrapped at this width.
    void SetLayout(const QFont& font, int width);
    // Forgets every layout, as the text changed.
    void Forget();
    int RowHeight() const { return m_RowHeight; }
    int Width() const { return m_Width; }

    std::shared_ptr<const Laid> Layout(qsizetype segment) const;
    Row RowOf(Caret caret) const;
    Row Last() const;
    Stretch StretchOf(Row row) const;
    // `row` moved down by `rows` rows (up when negative), no further than the first or the last.
    Row Moved(Row row, qint64 rows) const;
    // The rows from `from` down to `to` (negative when `to` stands above): counted over some
    // `exact` rows at most, beyond them every segment is taken for one row.
    qint64 RowsBetween(Row from, Row to, qint64 exact) const;

    // The caret's place at `x` in a row: right of a wrapped row's end, at that end.
    Caret CaretAt(Row row, qreal x) const;
    qreal XOf(Caret caret) const;
    // Where the character at `offset` stands: its row, and its box within the row (the box of its
    // glyphs, whichever way they are written; a space's width after the row for a line end).
    std::pair<Row, QRectF> CharacterBox(qint64 offset) const;
    // The places before the next character and after the one before, as the user sees characters.
    qint64 NextCharacter(qint64 offset) const;
    qint64 PreviousCharacter(qint64 offset) const;

private:
    int LineCount(qsizetype segment) const { return Layout(segment)->layout.lineCount(); }
    static int LineOf(const QTextLayout& layout, int position);
    std::shared_ptr<Laid> LayOut(qsizetype segment) const;

    const LogText& m_Text;
    QFont m_Font;
    int m_Width = 1;
    int m_RowHeight = 1;
    // The layouts kept, the last used first, and where each stands in that list.
    using Kept = std::list<std::pair<qsizetype, std::shared_ptr<Laid>>>;
    mutable Kept m_Kept;
    mutable std::unordered_map<qsizetype, Kept::iterator> m_KeptAt;
    mutable qsizetype m_KeptCharacters = 0;
};
