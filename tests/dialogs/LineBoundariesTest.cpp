// Boundaries within a line of the debug log, read through stretches of the line: every answer must
// be the one QTextBoundaryFinder gives reading the whole line.
#include "dialogs/LineBoundaries.h"
#include "tests/support/QStringPrinter.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One parameter of the suite; `name` is all that PrintTo prints and becomes the instantiated
// test's suffix, so a failure names the line instead of dumping thousands of characters.
struct Line {
    const char* name;
    QString text;
};

void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }

// Builds a line of 120 quoted paths, each with a precomposed letter followed by a combining
// accent, and a Hebrew word after each path, so that punctuation, spaces, marks and right-to-left
// letters all fall among the boundaries.
QString CommandLine()
{
    QString line = QStringLiteral("'/usr/bin/svn' commit -m 'Fix, then: test!' --");
    for (int path = 0; path < 120; ++path)
        line += QStringLiteral(" '/wc/dir %1/f\u00e9\u0301ile_%1.txt@' ").arg(path) +
            QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
    return line;
}

const Line Lines[] = {
    {"Words", CommandLine()},
    {"OneLongWord", QStringLiteral("start ") + QStringLiteral("x").repeated(5000) + QStringLiteral(" end")},
    {"Spaces", QStringLiteral(" ").repeated(3000) + QStringLiteral("word")},
    {"Characters",
     QString::fromUtf8("a\U0001F468\u200D\U0001F469\u200D\U0001F467b\U0001F1E9\U0001F1EA"
                       "c\U0001F44D\U0001F3FDe\u0301\u0302 ")
         .repeated(150)},
};

class BoundariesOfALine : public ::testing::TestWithParam<Line> {};

// The boundaries and word starts of the whole line.
struct WholeLine {
    // Reads every position from 0 through size, so each vector holds size + 1 flags and the text's
    // end can be indexed like any other offset.
    explicit WholeLine(const QString& text) : text(text)
    {
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            words.setPosition(at);
            wordBoundary.push_back(words.isAtBoundary());
            // Only a boundary that Qt marks as starting an item counts as a word start; a boundary
            // that merely ends a word does not.
            wordStart.push_back(words.isAtBoundary() &&
                                words.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem));
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            characters.setPosition(at);
            characterBoundary.push_back(characters.isAtBoundary());
        }
    }
    // A reference only: the string passed in must outlive this object, as the parameter's text
    // does in the test.
    const QString& text;
    std::vector<bool> wordBoundary;
    std::vector<bool> wordStart;
    std::vector<bool> characterBoundary;
};

} // namespace

TEST_P(BoundariesOfALine, AreThoseOfTheWholeLine)
{
    const QString& text = GetParam().text;
    const WholeLine whole(text);
    const qsizetype size = text.size();
    for (qsizetype at = 0; at <= size; ++at) {
        qsizetype next = at + 1;
        // The expected next word start is the first one after `at`, else size; at = size gives
        // next = size + 1, which std::min brings back to size.
        while (next < size && !whole.wordStart[size_t(next)])
            ++next;
        ASSERT_EQ(LineBoundaries::NextWordStart(text, at), std::min(next, size)) << "at " << at;
        // The expected previous word start is the last one before `at`, falling to 0 even when 0
        // is not a start; at = 0 gives -1, which std::max raises to 0.
        qsizetype previous = at - 1;
        while (previous > 0 && !whole.wordStart[size_t(previous)])
            --previous;
        ASSERT_EQ(LineBoundaries::PreviousWordStart(text, at), std::max<qsizetype>(previous, 0)) << "at " << at;

        // The expected word is `at` itself if a boundary lies there, else the nearest boundary
        // before it, up to the first boundary after `at`; in "ab cd", offset 1 gives (0, 2),
        // offset 2 gives the space (2, 3), and offset 5, the end, gives (3, 5).
        qsizetype start = at < size && whole.wordBoundary[size_t(at)] ? at : at - 1;
        while (start > 0 && !whole.wordBoundary[size_t(start)])
            --start;
        qsizetype end = at < size ? at + 1 : at;
        while (end < size && !whole.wordBoundary[size_t(end)])
            ++end;
        ASSERT_EQ(LineBoundaries::WordAt(text, at), std::pair(start, end)) << "at " << at;

        // The expected next character boundary is `at` itself when it is one, else the first one
        // after it; the scan stops at size.
        qsizetype character = at;
        while (character < size && !whole.characterBoundary[size_t(character)])
            ++character;
        ASSERT_EQ(LineBoundaries::NextCharacterBoundary(text, 0, at), character) << "at " << at;
        ASSERT_EQ(LineBoundaries::IsCharacterBoundary(text, 0, at), whole.characterBoundary[size_t(at)]) << "at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(LineBoundaries, BoundariesOfALine, ::testing::ValuesIn(Lines),
                         [](const ::testing::TestParamInfo<Line>& info) { return std::string(info.param.name); });

// The x's run from offset 2 to 1000002, where the space stands, and "b" starts at 1000003, so any
// offset inside the run must give the whole run as one word.
TEST(LineBoundaries, AWordOfAMillionCharactersIsOneWord)
{
    const QString text = QStringLiteral("a ") + QStringLiteral("x").repeated(1000000) + QStringLiteral(" b");
    const std::pair<qsizetype, qsizetype> word{2, 1000002};
    EXPECT_EQ(LineBoundaries::WordAt(text, 500000), word);
    EXPECT_EQ(LineBoundaries::NextWordStart(text, 2), 1000003);
    EXPECT_EQ(LineBoundaries::PreviousWordStart(text, 1000003), 2);
}
