#pragma once
#include <QStringView>
#include <utility>

// Boundaries within one line of the debug log: between characters as the user sees them (grapheme
// clusters: a letter with its marks, an emoji sequence, a flag) and between words, as
// QTextBoundaryFinder finds them in the whole line. A line may be millions of characters long, so
// each answer reads only a stretch of the line around the place asked about, as long as the answer
// needs.
namespace LineBoundaries {

// Whether a character boundary stands at `at`; `known` (at most `at`) is one, where reading starts.
bool IsCharacterBoundary(QStringView line, qsizetype known, qsizetype at);
// The first character boundary at `at` or after it; `known` (at most `at`) is one.
qsizetype NextCharacterBoundary(QStringView line, qsizetype known, qsizetype at);

// The start of the first word after `at`, else the line's end.
qsizetype NextWordStart(QStringView line, qsizetype at);
// The start of the last word before `at`, else the line's start.
qsizetype PreviousWordStart(QStringView line, qsizetype at);
// The word (or the stretch between two words) that holds `at`, as [start, end); at the line's end,
// the one before it.
std::pair<qsizetype, qsizetype> WordAt(QStringView line, qsizetype at);

} // namespace LineBoundaries
