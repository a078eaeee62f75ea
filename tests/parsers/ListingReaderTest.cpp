// A listing read while svn writes it: each entry handed over once its end tag is written, the same
// entries as reading the whole answer at once gives, and the end of the run judging the listing.
#include "engine/ListingReader.h"
#include "RecordedOutput.h"
#include "RecordingListener.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
using Recorder = RecordingListener;

// The whole answer read at once, as when svn wrote it before the first look: the runner's answer
// is svn's messages, then what it wrote into its file.
bool ReadWhole(const QString& written, const QString& output, RunVerdict verdict, Recorder& listener)
{
    ListingReader reader(listener);
    reader.Read(written);
    return reader.Finish(output, verdict);
}
} // namespace

TEST(ListingReader, HandsOnEveryEntryWithFullNamesAndAuthors)
{
    Recorder listener;
    const QString output = RecordedOutput("list");
    EXPECT_TRUE(ReadWhole(output, output, RunVerdict::Succeeded, listener));
    EXPECT_TRUE(listener.errors.isEmpty());
    const QString author = "maximilian-longname-author";
    ASSERT_GE(listener.items.size(), 4);
    EXPECT_TRUE(listener.items.contains(QStringList{"at@sign.txt", "1", author}));
    EXPECT_TRUE(listener.items.contains(QStringList{"it's.txt", "1", author}));
    EXPECT_TRUE(listener.items.contains(QStringList{"name with blanks.txt", "1", author}));
    EXPECT_TRUE(listener.items.contains(QStringList{"Ümläut ä.txt", "1", author}));
    EXPECT_TRUE(listener.items.contains(QStringList{"sub/", "1", author}));
    EXPECT_TRUE(listener.items.contains(QStringList{"outdated.txt", "4", "bob"}));
    for (const QStringList& item : listener.items)
        EXPECT_FALSE(item[0].isEmpty() || item[0] == "./" || item[0] == ".");
}

TEST(ListingReader, HandsOverEachEntryOnceSvnHasWrittenItsEndAndTheSameEntriesAsTheWholeAnswer)
{
    const QString output = RecordedOutput("list");
    Recorder whole;
    ASSERT_TRUE(ReadWhole(output, output, RunVerdict::Succeeded, whole));

    // Read as the runner reads the file: after every whole line, all that is written so far.
    Recorder listener;
    ListingReader reader(listener);
    qsizetype ends = 0;
    for (qsizetype end = output.indexOf(u'\r'); end >= 0; end = output.indexOf(u'\r', end + 1)) {
        const QStringView written = QStringView(output).first(end + 1);
        reader.Read(written);
        ends = written.count(u"</entry>");
        ASSERT_EQ(listener.items.size(), ends) << "after line end " << end;
    }
    reader.Read(output);
    EXPECT_TRUE(reader.Finish(output, RunVerdict::Succeeded));
    EXPECT_EQ(ends, whole.items.size());
    EXPECT_EQ(listener.items, whole.items);
    EXPECT_TRUE(listener.errors.isEmpty());
}

TEST(ListingReader, AnEntryWithoutCommitAFolderAndNothingListed)
{
    const QString output = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<lists>\r<list\r   path=\"file:///r\">\r"
                           "<entry\r   kind=\"dir\">\r<name>d</name>\r</entry>\r"
                           "<entry\r   kind=\"file\">\r<name>f &lt;entry&gt;</name>\r<size>1</size>\r<commit\r"
                           "   revision=\"7\">\r<date>2024-01-01T00:00:00.000000Z</date>\r</commit>\r"
                           "<lock>\r<token>t</token>\r<owner>sue</owner>\r</lock>\r</entry>\r</list>\r</lists>\r";
    Recorder listener;
    EXPECT_TRUE(ReadWhole(output, output, RunVerdict::Succeeded, listener));
    EXPECT_EQ(listener.items, (QList<QStringList>{{"d/", "", ""}, {"f <entry>", "7", ""}}));

    Recorder empty;
    EXPECT_TRUE(ReadWhole("", "", RunVerdict::Succeeded, empty));
    EXPECT_TRUE(empty.items.isEmpty() && empty.errors.isEmpty());
}

// A listing that failed is told once, with svn's messages (the whole answer when it printed none),
// whatever entries went before it.
TEST(ListingReader, AFailedListingIsToldOnce)
{
    const QString head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<lists>\r<list\r   path=\"file:///r\">\r"
                         "<entry\r   kind=\"file\">\r<name>a</name>\r</entry>\r";
    const QString unreadable = head + "<entry\r   kind=\"file\">\r<name>b</nam>\r</entry>\r</list>\r</lists>\r";
    struct Case {
        const char* name;
        QString written; // what svn wrote into the file
        QString output;  // the runner's answer: svn's messages, then what it wrote
        RunVerdict verdict;
        QString message;
    };
    const QString unreachable = "svn: E170013: Unable to connect to a repository at URL 'file:///r'\r";
    const QString missing = RecordedOutput("list-missing");
    const Case cases[] = {
        {"a folder that does not exist", missing, missing, RunVerdict::Failed,
         "svn: warning: W160013: Path '/no-such-folder' not found\r"
         "svn: E200009: Could not list all targets because some targets don't exist\r"},
        {"a failure half-way", head, unreachable + head, RunVerdict::Failed, unreachable},
        {"a failed login", "", "Login failed", RunVerdict::Failed, "Login failed"},
        {"a stop", "", "The command was stopped by the user", RunVerdict::Failed,
         "The command was stopped by the user"},
        {"a failure without a word", "", "", RunVerdict::Failed, "The command failed without a message"},
        {"a listing that ends before its end", head, head, RunVerdict::Succeeded, head},
        {"an entry that cannot be read", unreadable, unreadable, RunVerdict::Succeeded, unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder listener;
        EXPECT_FALSE(ReadWhole(c.written, c.output, c.verdict, listener));
        EXPECT_EQ(listener.errors, QStringList{c.message});
    }
}
