/*
 * Checks LogParser, which reads svn log's XML output fed in pieces and builds entries with
 * revision, author, local date, changed paths and message. It also checks Failure, which tells
 * from a finished run what to report. Rows flattens entries into comparable rows, and operator==
 * and PrintTo let gtest compare and print them. The recorded log is parsed whole, cut at every
 * position, fed one character at a time, and given with LF or CRLF line ends, and every form must
 * give the same entries. Further tests cover values that look like svn's own lines, unfinished
 * documents, the moment an entry appears, and the text Failure reports.
 */
#include "engine/LogParser.h"
#include "RecordedOutput.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A line of 72 dashes, as svn's plain log prints between entries. Messages and authors hold it to
// show that it is kept as data.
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
        // Placeholders such as "(no date)" begin with '(' and are kept, so masking hides only real
        // dates and a missing date still shows.
        QString date = entry->Date;
        if (maskDates && !date.startsWith('('))
            date = "date";
        rows.push_back({entry->Revision, entry->Author, date, entry->ChangedPaths, entry->Message});
    }
    return rows;
}

// operator== and PrintTo sit in Row's namespace, where gtest finds them by argument-dependent
// lookup when it compares and prints vectors of rows.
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

// One entry as svn prints it: the revision, then the elements given (author, date, paths, msg).
QString Entry(int revision, const QString& elements)
{
    return "<logentry\r   revision=\"" + QString::number(revision) + "\">\r" + elements + "</logentry>\r";
}

QString Log(const QString& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r" + entries + "</log>\r";
}

// svn's date in UTC as the date column shows it, in local time.
QString LocalDate(const QDateTime& utc) { return utc.toLocalTime().toString("yyyy-MM-dd  -  HH:mm:ss"); }

LogParser ParseWhole(const QString& output)
{
    LogParser parser;
    // Finish must follow Feed. Without it, a last line without a line end would never be read.
    parser.Feed(output);
    parser.Finish();
    return parser;
}

} // namespace

TEST(LogParser, ReadsTheRecordedLogOfTheHistoryRepository)
{
    // Entries are listed newest first. A missing author or date gives a bracketed placeholder, and
    // every message ends in "\n", even an empty one. Revision 2's message holds a separator and a
    // fake header that are kept as text.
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
    const LogParser parser = ParseWhole(RecordedOutput("log-verbose-xml"));
    // Dates are masked because the recorded UTC times are shown in local time, which depends on
    // the machine's time zone.
    EXPECT_EQ(Rows(parser, true), expected);
    // Instead, the first date's shape is checked: "yyyy-MM-dd  -  HH:mm:ss", with two spaces on
    // each side of the dash.
    EXPECT_TRUE(parser.Entries().front()->Date.contains(QRegularExpression(R"(^\d{4}-\d\d-\d\d  -  \d\d:\d\d:\d\d$)")))
        << parser.Entries().front()->Date.toStdString();
}

TEST(LogParser, AnyCutOfTheOutputGivesTheSameEntries)
{
    // svn's warning before the log, and CR line ends as the runner delivers them.
    const QString output = "svn: warning: W000000: something\r" + RecordedOutput("log-verbose-xml");
    const std::vector<Row> whole = Rows(ParseWhole(output));
    ASSERT_EQ(whole.size(), 7u);
    // The cut runs from 0 to size inclusive, so an empty first piece and an empty second piece are
    // both fed.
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
    // replace changes the returned copy in place, so lf holds the recording with every CR turned
    // into LF.
    const QString lf = RecordedOutput("log-verbose-xml").replace('\r', '\n');
    QString crlf = lf;
    crlf.replace("\n", "\r\n");
    const std::vector<Row> expected = Rows(ParseWhole(RecordedOutput("log-verbose-xml")));
    EXPECT_EQ(Rows(ParseWhole(lf)), expected);
    // Some cuts fall between a CR and its LF. The entries must still match, so a split pair must
    // not add an extra line end to a message.
    for (qsizetype cut = 0; cut <= crlf.size(); ++cut) {
        LogParser parser;
        parser.Feed(crlf.left(cut));
        parser.Feed(crlf.mid(cut));
        parser.Finish();
        ASSERT_EQ(Rows(parser), expected) << "cut at " << cut;
    }
}

// Authors and messages are printed as they are: their lines may look like anything svn's plain log
// or svn itself prints.
TEST(LogParser, ValuesAreData)
{
    const QString header = "r5 | x | 2020-01-01 10:00:00 +0000 (Wed, 01 Jan 2020) | 1 line";
    const QString date = "<date>2026-01-02T03:04:05.123456Z</date>\r";
    // The expected date is the same UTC moment converted to local time, so the case holds in any
    // time zone.
    const QString local = LocalDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    struct Case {
        const char* name;
        QString elements;
        Row row;
    };
    // A CR inside a value becomes '\n', and entities are decoded, so an escaped </logentry> inside
    // a message does not end the entry. A path's attributes may come in any order, and a date that
    // cannot be read is kept as its text.
    const Case cases[] = {
        {"an author with a line of svn's messages",
         "<author>a\rsvn: E1: x</author>\r" + date,
         {"5", "a\nsvn: E1: x", local, {}, "\n"}},
        {"an author with a separator and a header",
         "<author>a\r" + kSeparator + "\r" + header + "</author>\r" + date,
         {"5", "a\n" + kSeparator + "\n" + header, local, {}, "\n"}},
        {"an author with bars", "<author>a | b</author>\r", {"5", "a | b", "(no date)", {}, "\n"}},
        {"a message of such lines",
         "<msg>" + kSeparator + "\r" + header + "\rsvn: E1: x\r&lt;/logentry&gt;\r</msg>\r",
         {"5", "(no author)", "(no date)", {}, kSeparator + "\n" + header + "\nsvn: E1: x\n</logentry>\n\n"}},
        {"a message that begins with a line end",
         "<msg>\rsecond</msg>\r",
         {"5", "(no author)", "(no date)", {}, "\nsecond\n"}},
        {"paths of every action, one with its copy source",
         "<paths>\r<path\r   action=\"R\"\r   copyfrom-path=\"/b c\"\r   copyfrom-rev=\"3\"\r   kind=\"file\">/a &amp; "
         "b"
         "</path>\r<path\r   kind=\"dir\"\r   action=\"D\">/d</path>\r</paths>\r",
         {"5", "(no author)", "(no date)", {"   R /a & b (from /b c:3)", "   D /d"}, "\n"}},
        {"a date that cannot be read", "<date>sometime</date>\r", {"5", "(no author)", "sometime", {}, "\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rows(ParseWhole(Log(Entry(5, c.elements)))), std::vector<Row>{c.row});
    }
}

TEST(LogParser, EdgesOfTheDocument)
{
    const Row first = {"2", "ann", "(no date)", {}, "one\n"};
    const Row second = {"1", "bob", "(no date)", {}, "two\n"};
    const QString entries =
        Entry(2, "<author>ann</author>\r<msg>one</msg>\r") + Entry(1, "<author>bob</author>\r<msg>two</msg>\r");
    struct Case {
        const char* name;
        QString output;
        std::vector<Row> rows;
    };
    // Lines of svn's between entries are skipped. An entry cut off before its end is dropped,
    // while the complete ones before it are kept.
    const Case cases[] = {
        {"a log without entries", Log(""), {}},
        {"an error and no document", "svn: E160013: File not found: revision 6, path '/x'\r", {}},
        {"svn's messages between the entries",
         Log(Entry(2, "<author>ann</author>\r<msg>one</msg>\r") + "svn: warning: W1: odd\r" +
             Entry(1, "<author>bob</author>\r<msg>two</msg>\r")),
         {first, second}},
        {"an error after the entries read, the document unfinished",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r" + entries + "svn: E1: broken\r",
         {first, second}},
        {"an entry cut off", Log(entries).left(Log(entries).indexOf("<msg>two")), {first}},
        {"a last line without line end", Log(entries).chopped(1), {first, second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rows(ParseWhole(c.output)), c.rows);
    }
}

TEST(LogParser, AnEntryIsListedOnceItsEndHasBeenRead)
{
    // The entry appears only when the '>' of </logentry> arrives. Up to then it stays out of
    // Entries.
    LogParser parser;
    parser.Feed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r<logentry\r   revision=\"5\">\r<author>ann");
    EXPECT_TRUE(parser.Entries().empty());
    parser.Feed("</author>\r<msg>first\rsecond</msg>\r</logentry");
    EXPECT_TRUE(parser.Entries().empty());
    parser.Feed(">\r");
    ASSERT_EQ(parser.Entries().size(), 1u);
    EXPECT_EQ(parser.Entries().front()->Author, "ann");
    // The CR inside the message becomes '\n', and a final '\n' is appended.
    EXPECT_EQ(parser.Entries().front()->Message, "first\nsecond\n");
}

TEST(LogParser, AFailedRunIsToldBySvnsMessagesOutsideTheEntries)
{
    struct Case {
        const char* name;
        QString output;
        int exitStatus;
        QString failure;
    };
    // The author and message hold lines that start like svn's error messages. The expected empty
    // Failure shows that lines inside entries are never read as errors.
    const QString entry =
        Entry(5, "<author>ann\rsvn: E3: quoted</author>\r<msg>svn: E1: quoted in a message\rok</msg>\r");
    const QString start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r";
    const QString refused = "svn: E170013: Unable to connect to a repository at URL 'svn://h/r'\r"
                            "svn: E000111: Can't connect to host 'h': Connection refused\r";
    // Failure drops the last line end of svn's messages and keeps warnings that stand beside
    // errors. An "svn: E" line outside the entries makes a failure even when the exit status is 0.
    // Without any svn message, the lines outside the entries are reported, and with no output at
    // all a fixed text is returned.
    const Case cases[] = {
        {"a whole log", RecordedOutput("log-verbose-xml"), 0, ""},
        {"lines of values that look like errors are data", Log(entry), 0, ""},
        {"a warning alone", "svn: warning: W1: odd\r" + Log(entry), 0, ""},
        {"an error before any entry", "svn: E160013: File not found: revision 6, path '/x'\r", 1,
         "svn: E160013: File not found: revision 6, path '/x'"},
        {"an error after the entries read", start + entry + refused, 1, refused.chopped(1)},
        {"a warning beside the error", "svn: warning: W1: odd\rsvn: E2: broken\r", 1,
         "svn: warning: W1: odd\rsvn: E2: broken"},
        {"an error line decides without the exit status", "svn: E2: broken\r", 0, "svn: E2: broken"},
        {"an error after an entry cut off", start + entry.left(entry.indexOf("<msg>")) + refused, 1,
         refused.chopped(1)},
        {"no message of svn: the lines outside the entries", "sh: 1: svn: not found\r", 127, "sh: 1: svn: not found"},
        {"nothing printed", "", 1, "The command failed without a message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A nonzero exit status becomes a failed verdict, and the runner adds no words of its own.
        const RunEnd end{c.exitStatus != 0 ? RunVerdict::Failed : RunVerdict::Succeeded, {}};
        EXPECT_EQ(ParseWhole(c.output).Failure(end), c.failure);
    }
}

// A run that the runner ended at a question on the terminal is told by the runner's words alone,
// which tell the question: the lines outside the entries (the question) are not told again.
TEST(LogParser, ARunStoppedAtAQuestionIsToldByTheRunnersWordsAlone)
{
    const QString entries =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r" + Entry(5, "<author>ann</author>\r<msg>message</msg>\r");
    struct Case {
        const char* name;
        QString output;
        QString words;
    };
    const Case cases[] = {
        {"ssh's question", "Host key unknown.\rAre you sure? ",
         "The command was stopped because it waited for input: Host key unknown. Are you sure?"},
        {"svn's login prompt after entries", entries + "Authentication realm: <svn://h> r\rPassword: ", "Login failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When the runner gave words, Failure returns them alone, even though the prompt lines
        // outside the entries are present too.
        EXPECT_EQ(ParseWhole(c.output).Failure(RunEnd{RunVerdict::Failed, c.words}), c.words);
    }
}
