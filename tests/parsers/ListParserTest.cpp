#include "engine/ListParser.h"
#include "RecordedOutput.h"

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
}

TEST(ListParser, HandsOnEveryEntryWithFullNamesAndAuthors)
{
    Recorder listener;
    EXPECT_TRUE(ListParser::Parse(RecordedOutput("list"), listener));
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

TEST(ListParser, ReportsAFailureOnceAndListsNothing)
{
    const QString missing = RecordedOutput("list-missing");
    const QString halfWay = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<lists>\r<list\r   path=\"file:///r\">\r"
                            "<entry\r   kind=\"file\">\r<name>a</name>\r</entry>\r"
                            "svn: E170013: Unable to connect to a repository at URL 'file:///r'\r";
    struct Case {
        QString output;
        QString message;
    };
    const Case cases[] = {
        {missing,
         "svn: warning: W160013: Path '/no-such-folder' not found\r"
         "svn: E200009: Could not list all targets because some targets don't exist\r"},
        {halfWay, "svn: E170013: Unable to connect to a repository at URL 'file:///r'\r"},
        {"svn: Login failed", "svn: Login failed\r"},
        {"<?xml version=\"1.0\"?>\r<lists>\r<list>\r", "<?xml version=\"1.0\"?>\r<lists>\r<list>\r"},
    };
    for (const auto& c : cases) {
        Recorder listener;
        EXPECT_FALSE(ListParser::Parse(c.output, listener));
        EXPECT_TRUE(listener.items.isEmpty());
        EXPECT_EQ(listener.errors, QStringList{c.message});
    }
}

TEST(ListParser, EntryWithoutCommitHasEmptyRevisionAndAuthor)
{
    const QString output = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<lists>\r<list\r   path=\"file:///r\">\r"
                           "<entry\r   kind=\"dir\">\r<name>d</name>\r</entry>\r"
                           "<entry\r   kind=\"file\">\r<name>f</name>\r<size>1</size>\r<commit\r   revision=\"7\">\r"
                           "<date>2024-01-01T00:00:00.000000Z</date>\r</commit>\r"
                           "<lock>\r<token>t</token>\r<owner>sue</owner>\r</lock>\r</entry>\r</list>\r</lists>\r";
    Recorder listener;
    EXPECT_TRUE(ListParser::Parse(output, listener));
    EXPECT_EQ(listener.items, (QList<QStringList>{{"d/", "", ""}, {"f", "7", ""}}));
    Recorder empty;
    EXPECT_TRUE(ListParser::Parse("", empty));
    EXPECT_TRUE(empty.items.isEmpty() && empty.errors.isEmpty());
}
