#include "engine/LogParser.h"
#include "RecordedOutput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kSeparator(72, QLatin1Char('-'));

struct Row {
    QString revision;
    QString author;
    QString date;
    QStringList paths;
    QString message;
};

// Every entry as one comparable row; dates of the recording are replaced by "date".
std::vector<Row> Rows(const LogParser& parser, bool maskDates = false)
{
    std::vector<Row> rows;
    for (const auto& entry : parser.Entries()) {
        QString date = entry->Date;
        if (maskDates && !date.startsWith('('))
            date = "date";
        rows.push_back({entry->Revision, entry->Author, date, entry->ChangedPaths, entry->Message});
    }
    return rows;
}

bool operator==(const Row& a, const Row& b)
{
    return a.revision == b.revision && a.author == b.author && a.date == b.date && a.paths == b.paths &&
        a.message == b.message;
}

void PrintTo(const Row& row, std::ostream* out)
{
    *out << "r" << row.revision.toStdString() << " " << row.author.toStdString() << " " << row.date.toStdString()
         << " paths=" << row.paths.join("|").toStdString() << " message=" << row.message.toStdString();
}

LogParser ParseWhole(const QString& output)
{
    LogParser parser;
    parser.Feed(output);
    parser.Finish();
    return parser;
}

} // namespace

TEST(LogParser, ReadsTheRecordedLogOfTheHistoryRepository)
{
    const std::vector<Row> expected = {
        {"7", "bob", "date", {"   M /trunk/a.txt", "   M /trunk/sub"}, "Properties\n"},
        {"6", "(no author)", "(no date)", {"   M /trunk/a.txt"}, "\n"},
        {"5", "bob", "date", {"   D /trunk/b.txt"}, "Remove b\n\nsecond paragraph\n"},
        {"4", "alice", "date", {"   A /tags/1.0 (from /trunk:3)"}, "Tag 1.0\n"},
        {"3",
         "alice",
         "date",
         {"   A /trunk/moved.txt (from /trunk/sp ace.txt:2)", "   D /trunk/sp ace.txt"},
         "Move the spaced file\n"},
        {"2", "bob", "date", {"   M /trunk/a.txt"}, "Modify a\n" + kSeparator + "\nr99 | fake | header\n"},
        {"1",
         "bob",
         "date",
         {"   A /tags", "   A /trunk", "   A /trunk/a.txt", "   A /trunk/b.txt", "   A /trunk/bin.dat",
          "   A /trunk/sp ace.txt", "   A /trunk/sub", "   A /trunk/sub/s.txt"},
         "Initial import\n"},
    };
    EXPECT_EQ(Rows(ParseWhole(RecordedOutput("log-verbose")), true), expected);
}

TEST(LogParser, AnyCutOfTheOutputGivesTheSameEntries)
{
    // svn's warning before the log, and CR line ends as the runner delivers them.
    const QString output = "svn: warning: W000000: something\r" + RecordedOutput("log-verbose");
    const std::vector<Row> whole = Rows(ParseWhole(output));
    ASSERT_EQ(whole.size(), 7u);
    for (qsizetype cut = 0; cut <= output.size(); ++cut) {
        LogParser parser;
        parser.Feed(output.left(cut));
        parser.Feed(output.mid(cut));
        parser.Finish();
        ASSERT_EQ(Rows(parser), whole) << "cut at " << cut;
    }
    // Every character its own piece.
    LogParser single;
    for (QChar c : output)
        single.Feed(QString(c));
    single.Finish();
    EXPECT_EQ(Rows(single), whole);
}

TEST(LogParser, LineEndsMayBeLfOrCrLfCutBetweenTheirTwoCharacters)
{
    const QString lf = RecordedOutput("log-verbose").replace('\r', '\n');
    QString crlf = lf;
    crlf.replace("\n", "\r\n");
    const std::vector<Row> expected = Rows(ParseWhole(RecordedOutput("log-verbose")));
    EXPECT_EQ(Rows(ParseWhole(lf)), expected);
    for (qsizetype cut = 0; cut <= crlf.size(); ++cut) {
        LogParser parser;
        parser.Feed(crlf.left(cut));
        parser.Feed(crlf.mid(cut));
        parser.Finish();
        ASSERT_EQ(Rows(parser), expected) << "cut at " << cut;
    }
}

TEST(LogParser, EdgesOfTheFormat)
{
    struct Case {
        const char* name;
        QString output;
        std::vector<Row> rows;
    };
    const QString sep = kSeparator + "\r";
    const Case cases[] = {
        {"a lone separator", sep, {}},
        {"an error and no separator", "svn: E160013: File not found: revision 6, path '/x'\r", {}},
        {"lines before the first separator", "svn: warning: W1\rr5 | x | y | 1 line\r" + sep, {}},
        {"header without bars", sep + "r12 header\r", {{"12 header", "", "  -  ", {}, ""}}},
        {"date with zone and weekday",
         sep + "r5 | ann | 2026-01-02 03:04:05 +0100 (Fri, 02 Jan 2026) | 1 line\rChanged paths:\r   R /a\r\rfix\r" +
             sep,
         {{"5", "ann", "2026-01-02  -  03:04:05", {"   R /a"}, "fix\n"}}},
        {"no blank line after the paths: every line up to the separator is a path",
         sep + "r5 | ann | d t | 2 lines\rChanged paths:\r   M /a\rnot a path\r" + sep,
         {{"5", "ann", "d  -  t", {"   M /a", "not a path"}, ""}}},
        {"a header without a count reads the message up to the next separator",
         sep + "r5 | ann | d t\rChanged paths:\r   M /a\r\rone\rtwo\r" + sep + "r4 | bob | d t | 1 line\r\rold\r",
         {{"5", "ann", "d  -  t", {"   M /a"}, "one\ntwo\n"}, {"4", "bob", "d  -  t", {}, "old\n"}}},
        {"error text after the last counted line is not part of the message",
         sep + "r5 | ann | d t | 1 line\rChanged paths:\r   M /a\r\rone\rsvn: E1: broken\r",
         {{"5", "ann", "d  -  t", {"   M /a"}, "one\n"}}},
        {"a last line without line end",
         sep + "r5 | ann | d t | 1 line\rChanged paths:\r   M /a\r\rlast",
         {{"5", "ann", "d  -  t", {"   M /a"}, "last\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rows(ParseWhole(c.output)), c.rows);
    }
}

TEST(LogParser, AnEntryIsListedAtItsHeaderAndFillsAsItsLinesArrive)
{
    LogParser parser;
    parser.Feed(kSeparator + "\rr5 | ann | d t | 2 lines\rChanged pa");
    ASSERT_EQ(parser.Entries().size(), 1u);
    const auto entry = parser.Entries().front();
    EXPECT_TRUE(entry->ChangedPaths.isEmpty());
    parser.Feed("ths:\r   M /a\r\rfirst\rsec");
    EXPECT_EQ(entry->ChangedPaths, QStringList{"   M /a"});
    EXPECT_EQ(entry->Message, "first\n");
    parser.Feed("ond\r");
    EXPECT_EQ(entry->Message, "first\nsecond\n");
}

TEST(LogParser, AFailedRunIsToldBySvnsMessagesOutsideTheEntries)
{
    struct Case {
        const char* name;
        QString output;
        int exitStatus;
        QString failure;
    };
    const QString sep = kSeparator + "\r";
    const QString entry =
        sep + "r5 | ann | d t | 2 lines\rChanged paths:\r   M /a\r\rsvn: E1: quoted in a message\rok\r";
    const QString refused = "svn: E170013: Unable to connect to a repository at URL 'svn://h/r'\r"
                            "svn: E000111: Can't connect to host 'h': Connection refused\r";
    const Case cases[] = {
        {"a whole log", RecordedOutput("log-verbose"), 0, ""},
        {"a message line that looks like an error is data", entry + sep, 0, ""},
        {"a warning alone", "svn: warning: W1: odd\r" + entry + sep, 0, ""},
        {"an error before any entry", "svn: E160013: File not found: revision 6, path '/x'\r", 1,
         "svn: E160013: File not found: revision 6, path '/x'"},
        {"an error after the entries read", entry + refused, 1, refused.chopped(1)},
        {"a warning beside the error", "svn: warning: W1: odd\rsvn: E2: broken\r", 1,
         "svn: warning: W1: odd\rsvn: E2: broken"},
        {"an error line decides without the exit status", "svn: E2: broken\r", 0, "svn: E2: broken"},
        {"no message of svn: the lines outside the entries", "sh: 1: svn: not found\r", 127, "sh: 1: svn: not found"},
        {"nothing printed", "", 1, "The command failed without a message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunEnd end{c.exitStatus != 0 ? RunVerdict::Failed : RunVerdict::Succeeded, {}};
        EXPECT_EQ(ParseWhole(c.output).Failure(end), c.failure);
    }
}

// A run that the runner ended at a question on the terminal is told by the runner's words alone,
// which tell the question: the lines outside the entries (the question) are not told again.
TEST(LogParser, ARunStoppedAtAQuestionIsToldByTheRunnersWordsAlone)
{
    const QString sep = kSeparator + "\r";
    const QString entry = sep + "r5 | ann | d t | 1 line\r\rmessage\r";
    struct Case {
        const char* name;
        QString output;
        QString words;
    };
    const Case cases[] = {
        {"ssh's question", "Host key unknown.\rAre you sure? ",
         "The command was stopped because it waited for input: Host key unknown. Are you sure?"},
        {"svn's login prompt after entries", entry + "Authentication realm: <svn://h> r\rPassword: ", "Login failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseWhole(c.output).Failure(RunEnd{RunVerdict::Failed, c.words}), c.words);
    }
}
