// A listing read while svn writes it: each entry handed over once its end tag is written, the same
// entries as the whole answer gives, and the end of the run judging the listing as the whole
// answer's parser does.
#include "engine/ListingReader.h"
#include "RecordedOutput.h"
#include "engine/ListParser.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
struct Recorder : IRepositoryListener {
    QList<QStringList> items;
    QStringList errors;
    void OnAddItem(const QString& name, const QString& revision, const QString& author) override
    {
        items.append({name, revision, author});
    }
    void OnError(const QString& message) override { errors.append(message); }
};
} // namespace

TEST(ListingReader, HandsOverEachEntryOnceSvnHasWrittenItsEndAndTheSameEntriesAsTheWholeAnswer)
{
    const QString output = RecordedOutput("list");
    Recorder whole;
    ASSERT_TRUE(ListParser::Parse(output, RunVerdict::Succeeded, whole));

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
    ListingReader reader(listener);
    reader.Read(output);
    EXPECT_TRUE(reader.Finish(output, RunVerdict::Succeeded));
    EXPECT_EQ(listener.items, (QList<QStringList>{{"d/", "", ""}, {"f <entry>", "7", ""}}));

    Recorder empty;
    ListingReader nothing(empty);
    nothing.Read(u"");
    EXPECT_TRUE(nothing.Finish("", RunVerdict::Succeeded));
    EXPECT_TRUE(empty.items.isEmpty() && empty.errors.isEmpty());
}

// A listing that failed is told once with the words the whole answer's parser gives, whatever
// entries went before it.
TEST(ListingReader, AFailedListingIsToldOnceAsTheWholeAnswerTellsIt)
{
    const QString head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<lists>\r<list\r   path=\"file:///r\">\r"
                         "<entry\r   kind=\"file\">\r<name>a</name>\r</entry>\r";
    struct Case {
        const char* name;
        QString written; // what svn wrote into the file
        QString output;  // the runner's answer: svn's messages, then what it wrote
        RunVerdict verdict;
    };
    const QString unreachable = "svn: E170013: Unable to connect to a repository at URL 'file:///r'\r";
    const QString missing = RecordedOutput("list-missing");
    const Case cases[] = {
        {"a folder that does not exist", missing, missing, RunVerdict::Failed},
        {"a failure half-way", head, unreachable + head, RunVerdict::Failed},
        {"a failed login", "", "Login failed", RunVerdict::Failed},
        {"a stop", "", "The command was stopped by the user", RunVerdict::Failed},
        {"a failure without a word", "", "", RunVerdict::Failed},
        {"a listing that ends before its end", head, head, RunVerdict::Succeeded},
        {"an entry that cannot be read",
         head + "<entry\r   kind=\"file\">\r<name>b</nam>\r</entry>\r</list>\r</lists>\r",
         head + "<entry\r   kind=\"file\">\r<name>b</nam>\r</entry>\r</list>\r</lists>\r", RunVerdict::Succeeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder whole;
        EXPECT_FALSE(ListParser::Parse(c.output, c.verdict, whole));
        Recorder listener;
        ListingReader reader(listener);
        reader.Read(c.written);
        EXPECT_FALSE(reader.Finish(c.output, c.verdict));
        EXPECT_EQ(listener.errors, whole.errors);
        ASSERT_EQ(listener.errors.size(), 1);
    }
}
