// The debug log's text read in segments: it must show exactly what joining the entries shows (every
// line end as LF, three after each entry), in segments that tile it, a long line parted only beyond
// the segment length and never inside a character.
#include "dialogs/LogText.h"
#include "tests/dialogs/LogViewTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using LogViewTest::Joined;

QString Repeated(const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); }

struct Case {
    const char* name;
    QStringList entries;
    QStringList segments; // the segments expected; empty: not listed for this case
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

QString Lines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("line %1\r").arg(i);
    return text;
}

const QString Face = QString::fromUtf8("\xF0\x9F\x98\x80"); // a character of two UTF-16 units
// Characters of several UTF-16 units that the user sees as one.
const QString MarkedLetter = QString::fromUtf8("e\u0301\u0302");
const QString Family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString Flag = QString::fromUtf8("\U0001F1E9\U0001F1EA");
const QString ThumbWithSkinTone = QString::fromUtf8("\U0001F44D\U0001F3FD");

// A line with `character` standing across the segment length, one unit before it.
QStringList Across(const QString& character) { return {Repeated("x", 9999) + character + "tail"}; }
QStringList SegmentsAcross(const QString& character) { return {Repeated("x", 9999) + character, "tail", "", "", ""}; }

const Case Cases[] = {
    {"EmptyLog", {}, {""}},
    {"EmptyEntry", {""}, {"", "", "", ""}},
    {"OneEntryWithCrLineEnds",
     {"'/usr/bin/svn' status -- '/wc@'\rM       /wc/a.txt\r"},
     {"'/usr/bin/svn' status -- '/wc@'", "M       /wc/a.txt", "", "", "", ""}},
    {"CrLfLfAndCrAreOneLineEndEach",
     {"a\r\nb\nc\rd", "\r\r\n\n"},
     {"a", "b", "c", "d", "", "", "", "", "", "", "", "", ""}},
    {"TwoEntriesOldestFirst", {"first", "second\r"}, {"first", "", "", "second", "", "", "", ""}},
    {"LongLineInSegmentsOfTheSegmentLength",
     {Repeated("x", 25000) + "\rend"},
     {Repeated("x", 10000), Repeated("x", 10000), Repeated("x", 5000), "end", "", "", ""}},
    {"LineOfTheSegmentLengthIsOneSegment",
     {Repeated("y", 10000) + "\r" + Repeated("z", 10001)},
     {Repeated("y", 10000), Repeated("z", 10000), "z", "", "", ""}},
    {"ASpaceSoonAfterTheSegmentLengthEndsTheSegment",
     {Repeated("x", 10050) + " " + Repeated("y", 100)},
     {Repeated("x", 10050) + " ", Repeated("y", 100), "", "", ""}},
    {"ASpaceFarAfterTheSegmentLengthDoesNot",
     {Repeated("x", 10300) + " y"},
     {Repeated("x", 10000), Repeated("x", 300) + " y", "", "", ""}},
    {"ASpaceBeforeTheSegmentLengthDoesNot",
     {Repeated("x", 9000) + " " + Repeated("x", 2000)},
     {Repeated("x", 9000) + " " + Repeated("x", 999), Repeated("x", 1001), "", "", ""}},
    {"SurrogatePairIsNotCut", Across(Face), SegmentsAcross(Face)},
    {"LetterWithMarksIsNotCut", Across(MarkedLetter), SegmentsAcross(MarkedLetter)},
    {"EmojiSequenceIsNotCut", Across(Family), SegmentsAcross(Family)},
    {"FlagIsNotCut", Across(Flag), SegmentsAcross(Flag)},
    {"SkinToneStaysWithItsEmoji", Across(ThumbWithSkinTone), SegmentsAcross(ThumbWithSkinTone)},
    {"ManyLinesPastTheIndexCheckpoints", {Lines(200), Lines(130) + "\r\n" + Lines(3)}, {}},
};

class SegmentsOfTheLog : public ::testing::TestWithParam<Case> {};

// The line of the joined text that holds `offset`.
qsizetype LineStart(const QString& joined, qint64 offset)
{
    return offset == 0 ? 0 : joined.lastIndexOf(u'\n', offset - 1) + 1;
}

QString LineAround(const QString& joined, qint64 offset)
{
    const qsizetype start = LineStart(joined, offset);
    const qsizetype end = offset < joined.size() ? joined.indexOf(u'\n', offset) : joined.size();
    return joined.mid(start, end - start);
}

} // namespace

TEST_P(SegmentsOfTheLog, ShowTheJoinedTextSegmentBySegment)
{
    const Case& c = GetParam();
    const LogText text(c.entries);
    const QString joined = Joined(c.entries);
    ASSERT_EQ(text.Length(), joined.size());
    EXPECT_EQ(text.Text(), joined);

    QStringList segments;
    QString rebuilt;
    qint64 expectedStart = 0;
    for (qsizetype segment = 0; segment < text.SegmentCount(); ++segment) {
        const LogText::Segment shown = text.At(segment);
        segments.append(shown.text.toString());
        rebuilt += shown.text;
        if (shown.endsLine)
            rebuilt += u'\n';
        // The segments tile the text: each starts where the one before ended, or after its line end.
        EXPECT_EQ(shown.start, expectedStart) << "segment " << segment;
        EXPECT_EQ(shown.text.toString(), joined.mid(shown.start, shown.end - shown.start)) << "segment " << segment;
        EXPECT_EQ(shown.text.toString(), text.Text(shown.start, shown.end)) << "segment " << segment;
        if (shown.endsLine) {
            EXPECT_EQ(joined.at(shown.end), u'\n') << "segment " << segment;
        }
        for (qint64 offset = shown.start; offset <= shown.end; ++offset) {
            if (offset < shown.end || shown.endsLine || segment == text.SegmentCount() - 1) {
                ASSERT_EQ(text.SegmentOf(offset), segment) << "offset " << offset;
            }
        }
        // A segment's start, middle and end lie in the whole line they belong to.
        for (qint64 offset : {shown.start, (shown.start + shown.end) / 2, shown.end}) {
            const LogText::Line line = text.LineOf(offset);
            EXPECT_EQ(line.text.toString(), LineAround(joined, offset)) << "offset " << offset;
            EXPECT_EQ(line.start, LineStart(joined, offset)) << "offset " << offset;
        }
        expectedStart = shown.end + (shown.endsLine ? 1 : 0);
    }
    EXPECT_EQ(expectedStart, text.Length());
    EXPECT_EQ(rebuilt, joined);
    if (!c.segments.isEmpty()) {
        EXPECT_EQ(segments, c.segments);
    }
}

INSTANTIATE_TEST_SUITE_P(LogText, SegmentsOfTheLog, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LogText, AnyStretchReadsAsTheJoinedText)
{
    const QStringList entries{"svn one\rA  x\r\n", "", "svn two\nB" + Face + "y"};
    const LogText text(entries);
    const QString joined = Joined(entries);
    for (qint64 from = 0; from <= joined.size(); ++from) {
        for (qint64 to = from; to <= joined.size(); ++to)
            ASSERT_EQ(text.Text(from, to), joined.mid(from, to - from)) << from << ".." << to;
    }
    EXPECT_EQ(text.Text(-5, joined.size() + 5), joined);
    EXPECT_EQ(text.SegmentOf(joined.size() + 5), text.SegmentCount() - 1);
}

// A command line of three million characters is parted into segments little longer than the
// segment length, each between two characters, so that the view lays out none of it whole.
TEST(LogText, AThreeMillionCharacterLineIsReadInShortSegments)
{
    const QString characters =
        QStringLiteral("'/wc/folder/file.txt@' ") + MarkedLetter + Family + Flag + ThumbWithSkinTone;
    QString line = QStringLiteral("svn commit --");
    while (line.size() < 3000000)
        line += characters;
    const LogText text(QStringList{line});
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    // The line's segments; two empty lines and the text's last one follow them.
    const qsizetype parts = text.SegmentCount() - 3;
    EXPECT_GE(parts, 3000000 / (LogText::SegmentLength + 256));
    for (qsizetype segment = 0; segment < parts; ++segment) {
        const LogText::Segment shown = text.At(segment);
        EXPECT_LE(shown.text.size(), LogText::SegmentLength + 256) << "segment " << segment;
        clusters.setPosition(shown.end);
        EXPECT_TRUE(clusters.isAtBoundary()) << "segment " << segment << " ends inside a character";
        if (segment + 1 < parts) {
            EXPECT_GE(shown.text.size(), LogText::SegmentLength) << "segment " << segment;
            EXPECT_EQ(text.SegmentOf(shown.end), segment + 1);
        }
    }
    EXPECT_EQ(text.At(parts - 1).end, line.size());
    EXPECT_EQ(text.LineOf(2500000).text.size(), line.size());
    EXPECT_EQ(text.Text(1500000, 1500100), line.mid(1500000, 100));
}
