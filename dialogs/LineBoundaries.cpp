#include "LineBoundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace {

// Two characters below the combining marks always stand apart: no rule of grapheme clusters
// joins them (a CR LF never stands within a line).
bool PlainPair(QStringView line, qsizetype at)
{
    return at > 0 && at < line.size() && line[at - 1].unicode() < 0x300 && line[at].unicode() < 0x300;
}

// A stretch [from, to) of a line read for its word boundaries. Where the stretch is cut inside the
// line, the finder lacks what stands beyond the cut, so only its answers at least `margin` away
// from such a cut are the whole line's.
struct Stretch {
    Stretch(QStringView line, qsizetype from, qsizetype to, qsizetype margin)
        : line(line), from(from), to(to), margin(margin), words(QTextBoundaryFinder::Word, line.sliced(from, to - from))
    {}

    bool Trusted(qsizetype at) const
    {
        return (from == 0 || at - from >= margin) && (to == line.size() || to - at >= margin);
    }
    bool StartsWord() const { return words.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem); }

    QStringView line;
    qsizetype from;
    qsizetype to;
    qsizetype margin;
    QTextBoundaryFinder words;
};

// Reads ever longer stretches around `at` until `read` answers from what the stretch tells as the
// whole line does; once the stretch is the whole line, every answer is.
template <typename Read>
auto AroundWords(QStringView line, qsizetype at, Read read)
{
    for (qsizetype reach = 256;; reach *= 4) {
        Stretch stretch(line, std::max<qsizetype>(0, at - reach), std::min(line.size(), at + reach), reach / 2);
        if (const auto answer = read(stretch))
            return *answer;
    }
}

} // namespace

namespace LineBoundaries {

bool IsCharacterBoundary(QStringView line, qsizetype known, qsizetype at)
{
    if (at <= known || at >= line.size() || PlainPair(line, at))
        return true;
    // Whether a boundary stands before a character depends on that character and those before it.
    const bool pair = line[at].isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate();
    const qsizetype through = at + (pair ? 2 : 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line.sliced(known, through - known));
    characters.setPosition(at - known);
    return characters.isAtBoundary();
}

qsizetype NextCharacterBoundary(QStringView line, qsizetype known, qsizetype at)
{
    if (at >= line.size())
        return line.size();
    if (IsCharacterBoundary(line, known, at))
        return at;
    for (qsizetype reach = 64;; reach *= 4) {
        const qsizetype to = std::min(line.size(), at + reach);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line.sliced(known, to - known));
        characters.setPosition(at - known);
        const qsizetype next = known + characters.toNextBoundary();
        if (next < to || to == line.size())
            return next;
    }
}

qsizetype NextWordStart(QStringView line, qsizetype at)
{
    return AroundWords(line, at, [at](Stretch& stretch) -> std::optional<qsizetype> {
        stretch.words.setPosition(at - stretch.from);
        for (qsizetype boundary; (boundary = stretch.words.toNextBoundary()) >= 0;) {
            if (!stretch.Trusted(stretch.from + boundary))
                return std::nullopt;
            if (stretch.StartsWord())
                return stretch.from + boundary;
        }
        return stretch.to == stretch.line.size() ? std::optional(stretch.to) : std::nullopt;
    });
}

qsizetype PreviousWordStart(QStringView line, qsizetype at)
{
    return AroundWords(line, at, [at](Stretch& stretch) -> std::optional<qsizetype> {
        stretch.words.setPosition(at - stretch.from);
        for (qsizetype boundary; (boundary = stretch.words.toPreviousBoundary()) >= 0;) {
            if (!stretch.Trusted(stretch.from + boundary))
                return std::nullopt;
            if (stretch.StartsWord())
                return stretch.from + boundary;
        }
        return stretch.from == 0 ? std::optional(qsizetype(0)) : std::nullopt;
    });
}

std::pair<qsizetype, qsizetype> WordAt(QStringView line, qsizetype at)
{
    if (line.isEmpty())
        return {0, 0};
    using Word = std::pair<qsizetype, qsizetype>;
    return AroundWords(line, at, [at](Stretch& stretch) -> std::optional<Word> {
        const qsizetype column = at - stretch.from;
        const bool inside = at < stretch.line.size();
        stretch.words.setPosition(column);
        const bool atBoundary = stretch.words.isAtBoundary();
        const qsizetype end = inside ? stretch.from + stretch.words.toNextBoundary() : at;
        stretch.words.setPosition(column);
        const qsizetype start = atBoundary && inside ? at : stretch.from + stretch.words.toPreviousBoundary();
        if (!stretch.Trusted(start) || !stretch.Trusted(end))
            return std::nullopt;
        return Word{start, end};
    });
}

} // namespace LineBoundaries
