// The debug log's text read in rows: it must show exactly what joining the entries shows (every
// line end as LF, three after each entry), in rows that tile it.
#include "dialogs/LogText.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The log as one text: every entry with its CR LF, CR and LF as LF, followed by three LF.
QString Joined(const QStringList& entries)
{
    QString text;
    for (QString entry : entries) {
        entry.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        entry.replace(u'\r', u'\n');
        text += entry + QStringLiteral("\n\n\n");
    }
    return text;
}

QString Repeated(const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); }

struct Case {
    const char* name;
    QStringList entries;
    QStringList rows; // the rows expected; empty: not listed for this case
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
    {"LongLineInRowsOfTheLongestLength",
     {Repeated("x", 2500) + "\rend"},
     {Repeated("x", 1000), Repeated("x", 1000), Repeated("x", 500), "end", "", "", ""}},
    {"LineOfTheLongestLengthIsOneRow", {Repeated("y", 1000) + "\r" + Repeated("z", 1001)}, {}},
    {"SurrogatePairIsNotCut", {Repeated("x", 999) + Face + "tail"}, {Repeated("x", 999), Face + "tail", "", "", ""}},
    {"ManyLinesPastTheIndexCheckpoints", {Lines(200), Lines(130) + "\r\n" + Lines(3)}, {}},
};

class RowsOfTheLog : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(RowsOfTheLog, ShowTheJoinedTextRowByRow)
{
    const Case& c = GetParam();
    const LogText text(c.entries);
    const QString joined = Joined(c.entries);
    ASSERT_EQ(text.Length(), joined.size());
    EXPECT_EQ(text.Text(), joined);

    QStringList rows;
    QString rebuilt;
    qint64 expectedStart = 0;
    for (qsizetype row = 0; row < text.RowCount(); ++row) {
        const LogText::Row shown = text.At(row);
        rows.append(shown.text.toString());
        rebuilt += shown.text;
        if (shown.endsLine)
            rebuilt += u'\n';
        // The rows tile the text: each starts where the one before ended, or after its line end.
        EXPECT_EQ(shown.start, expectedStart) << "row " << row;
        EXPECT_EQ(shown.text.toString(), joined.mid(shown.start, shown.end - shown.start)) << "row " << row;
        EXPECT_EQ(shown.text.toString(), text.Text(shown.start, shown.end)) << "row " << row;
        if (shown.endsLine) {
            EXPECT_EQ(joined.at(shown.end), u'\n') << "row " << row;
        }
        for (qint64 offset = shown.start; offset <= shown.end; ++offset) {
            if (offset < shown.end || shown.endsLine || row == text.RowCount() - 1) {
                ASSERT_EQ(text.RowOf(offset), row) << "offset " << offset;
            }
        }
        expectedStart = shown.end + (shown.endsLine ? 1 : 0);
    }
    EXPECT_EQ(expectedStart, text.Length());
    EXPECT_EQ(rebuilt, joined);
    if (!c.rows.isEmpty()) {
        EXPECT_EQ(rows, c.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(LogText, RowsOfTheLog, ::testing::ValuesIn(Cases),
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
    EXPECT_EQ(text.RowOf(joined.size() + 5), text.RowCount() - 1);
}

TEST(LogText, TheLongestRowIsFound)
{
    const LogText text(QStringList{"ab\rabcd\r", "abc\r" + Repeated("x", 1500)});
    EXPECT_EQ(text.At(text.LongestRow()).text.toString(), Repeated("x", 1000));
}
