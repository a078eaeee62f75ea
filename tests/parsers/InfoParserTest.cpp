#include "engine/InfoParser.h"
#include "RecordedOutput.h"
#include "engine/FileInformation.h"
#include "engine/LocalRoot.h"
#include "engine/RunnerMessage.h"
#include "tests/support/QStringPrinter.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Fields {
    QString url; // its end, after the repository's folder
    int revision;
    QString author;
    int lastChangedRevision;
    QDateTime date;
    bool isDirectory;
};

Fields Read(const FileInformation& info, const QString& repository)
{
    const qsizetype at = info.URL.indexOf(repository);
    return {at < 0 ? info.URL : info.URL.mid(at + repository.size()),
            info.CurrentRevision,
            info.LastChangedAuthor,
            info.LastChangedRevision,
            info.LastChangedDate,
            info.IsDirectory};
}

void PrintTo(const Fields& fields, std::ostream* out)
{
    *out << fields.url.toStdString() << " r" << fields.revision << " " << fields.author.toStdString() << " r"
         << fields.lastChangedRevision << " " << fields.date.toString(Qt::ISODate).toStdString()
         << (fields.isDirectory ? " dir" : " file");
}

bool operator==(const Fields& a, const Fields& b)
{
    return a.url == b.url && a.revision == b.revision && a.author == b.author &&
        a.lastChangedRevision == b.lastChangedRevision && a.date == b.date && a.isDirectory == b.isDirectory;
}

QDateTime Utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString Info(const QString& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<info>\r" + entries + "</info>\r";
}

} // namespace

// svn's answers for the items of the status fixture: a locked file whose lock comment holds
// "URL: file:///spoofed" and "Revision: 999", a folder, an item scheduled for addition (whose
// revision svn gives as a text), and an item that does not exist.
TEST(InfoParser, ReadsTheRecordedAnswers)
{
    struct Case {
        const char* recording;
        RunVerdict verdict;
        Fields expected;
    };
    const Fields empty{"", 0, "", 0, QDateTime(), false};
    const Case cases[] = {
        {"info-locked-file-xml",
         RunVerdict::Succeeded,
         {"/trunk/it's.txt", 3, "maximilian-longname-author", 1, Utc(2026, 12, 15, 7, 2, 32), false}},
        {"info-folder-xml", RunVerdict::Succeeded, {"/trunk", 3, "bob", 3, Utc(2026, 12, 15, 7, 2, 32), true}},
        {"info-added-xml", RunVerdict::Succeeded, {"/trunk/added.txt", 0, "", 0, QDateTime(), false}},
        {"info-missing-xml", RunVerdict::Failed, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recording);
        const auto info = InfoParser::Parse(RecordedOutput(c.recording), c.verdict);
        EXPECT_EQ(Read(*info, "/fx/repo"), c.expected);
        EXPECT_TRUE(info->URL.isEmpty() || info->URL.startsWith("file:///")) << info->URL.toStdString();
    }
    // A run that ended without an answer: stopped, or failed without a message.
    EXPECT_EQ(Read(*InfoParser::Parse(RunnerMessage::StoppedByUser(), RunVerdict::Failed), ""), empty);
    EXPECT_EQ(Read(*InfoParser::Parse(QString(), RunVerdict::Failed), ""), empty);
}

// svn prints an author, a lock's owner and comment and a changelist's name as they are: their
// lines may look like anything, svn's messages and the plain form's fields among them.
TEST(InfoParser, ValuesAreData)
{
    const QString posing = "\rURL: file:///spoofed\rRevision: 99\rNode Kind: directory\rLast Changed Rev: 99\r"
                           "svn: E1: x\r</entry>";
    const QString text = posing.toHtmlEscaped();
    const QString answer =
        Info("<entry\r   path=\"a.txt\"\r   revision=\"12\"\r   kind=\"file\">\r<url>file:///r/trunk/a%20b.txt</url>\r"
             "<relative-url>^/trunk/a%20b.txt</relative-url>\r<repository>\r<root>file:///r</root>\r</repository>\r"
             "<wc-info>\r<changelist>cl" +
             text + "</changelist>\r</wc-info>\r<commit\r   revision=\"10\">\r<author>sue" + text +
             "</author>\r<date>2006-09-14T08:11:12.123456Z</date>\r</commit>\r<lock>\r<token>t</token>\r<owner>o" +
             text + "</owner>\r<comment>c" + text +
             "</comment>\r<created>2020-01-01T00:00:00.000000Z</created>\r</lock>\r</entry>\r");
    const Fields expected{"file:///r/trunk/a%20b.txt", 12,   "sue" + QString(posing).replace('\r', '\n'), 10,
                          Utc(2006, 9, 14, 8, 11, 12), false};
    EXPECT_EQ(Read(*InfoParser::Parse(answer, RunVerdict::Succeeded), "no such folder"), expected);
    // A warning of svn between the lines is no piece of the answer.
    QString warned = answer;
    warned.insert(warned.indexOf("<commit"), "svn: warning: W1: w\r");
    EXPECT_EQ(Read(*InfoParser::Parse(warned, RunVerdict::Succeeded), "no such folder"), expected);
    QString folder = answer;
    folder.replace("kind=\"file\"", "kind=\"dir\"");
    EXPECT_TRUE(InfoParser::Parse(folder, RunVerdict::Succeeded)->IsDirectory);
}

// Both of svn's forms of a date: the plain form's date and time as printed, in local time; the XML
// form's in UTC, to the second. The tests run in a zone east of UTC (see CMakeLists.txt), where a
// date read in the wrong zone shows.
TEST(InfoParser, ConvertDateReadsBothFormsOfSvnsDates)
{
    // The information reader's conversion is the working copy's too.
    const LocalRoot root(FolderItem(QStringLiteral("/wc")), QString(), QString());
    const std::function<QDateTime(const QString&)> converters[] = {
        InfoParser::ConvertDate, [&root](const QString& text) { return root.ConvertDate(text); }};
    const QDateTime expected(QDate(2006, 9, 14), QTime(10, 11, 12), Qt::LocalTime);
    for (const auto& ConvertDate : converters) {
        EXPECT_EQ(ConvertDate("2006-09-14 10:11:12 +0200 (Thu, 14 Sep 2006)"), expected);
        EXPECT_EQ(ConvertDate("  2006-09-14 10:11:12  "), expected);
        EXPECT_EQ(ConvertDate("2006-09-14 10:11:12 -0700"), expected);
        EXPECT_EQ(ConvertDate("2006-09-14 10:11"), QDateTime(QDate(2006, 9, 14), QTime(10, 11), Qt::LocalTime));
        EXPECT_EQ(ConvertDate("2006-09-14T08:11:12.123456Z"), Utc(2006, 9, 14, 8, 11, 12));
        EXPECT_EQ(ConvertDate("2006-01-14T23:59:59.999999Z"), Utc(2006, 1, 14, 23, 59, 59));
        EXPECT_EQ(ConvertDate("2006-09-14T08:11:12Z"), Utc(2006, 9, 14, 8, 11, 12));
        // The moment's clock in the local zone, as the plain form prints it.
        const QDateTime local = Utc(2006, 9, 14, 8, 11, 12).toLocalTime();
        EXPECT_EQ(ConvertDate("2006-09-14T08:11:12.123456Z").time(), local.time());
        EXPECT_EQ(ConvertDate("2006-09-14T08:11:12.123456Z").date(), local.date());
        for (const QString& text : {QString(), QString("2006-09"), QString("not a date"),
                                    QString("2006-13-45 10:11:12"), QString("2006-13-45T10:11:12.000000Z")})
            EXPECT_TRUE(ConvertDate(text).isNull()) << text.toStdString();
    }
}

TEST(InfoParser, ReadLocationTakesTheFirstItemsUrlAndTop)
{
    const QString answer =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<info>\r<entry\r   kind=\"dir\"\r   path=\"wc\"\r"
        "   revision=\"3\">\r<url>file:///r/a%20&amp;%20b/%C3%9C</url>\r<relative-url>^/a%20&amp;%20b/%C3%9C"
        "</relative-url>\r<repository>\r<root>file:///r</root>\r<uuid>u</uuid>\r</repository>\r<wc-info>\r"
        "<wcroot-abspath>/wc</wcroot-abspath>\r</wc-info>\r<commit\r   revision=\"2\">\r<author>bob</author>\r"
        "</commit>\r</entry>\r<entry\r   kind=\"file\"\r   path=\"other\"\r   revision=\"3\">\r<url>file:///x/other"
        "</url>\r<repository>\r<root>file:///x</root>\r</repository>\r</entry>\r</info>\r";
    const RepositoryLocation location = InfoParser::ReadLocation(answer, RunVerdict::Succeeded);
    EXPECT_EQ(location.Url, "file:///r/a%20&%20b/%C3%9C");
    EXPECT_EQ(location.RootUrl, "file:///r");
    EXPECT_EQ(location.Failure, "");

    const QString notAWorkingCopy =
        "svn: E155007: '/tmp' is not a working copy\r<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<info>\r";
    const RepositoryLocation failed = InfoParser::ReadLocation(notAWorkingCopy, RunVerdict::Failed);
    EXPECT_EQ(failed.Url, "");
    EXPECT_EQ(failed.RootUrl, "");
    EXPECT_EQ(failed.Failure, "svn: E155007: '/tmp' is not a working copy\r");
}
