/*
 * Tests StatusParser::Parse, which reads svn's XML status into StatusItems whose StatusLine is
 * laid out like svn's plain status line. It also tests StatusParser::TreeConflictVictims together
 * with InfoParser::TreeConflictFolders, which find the folders among tree-conflicted items.
 * Document, Entry and Lock build XML status documents with CR line ends, and ExpectItems compares
 * a recording with the expected maps from FixtureStatus. Query picks plain working-copy status or
 * status with the repository's state (-u), and this changes how a lock is shown.
 */
#include "engine/StatusParser.h"
#include "FixtureStatus.h"
#include "RecordedOutput.h"
#include "engine/InfoParser.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {
using namespace FixtureStatus;
using Query = StatusParser::Query;

// The count check alone would miss a wrong path, so every item must also be named in expected and
// carry its expected status and lock token.
void ExpectItems(const QString& recording, Query query, const QMap<QString, Expected>& expected)
{
    SCOPED_TRACE(recording.toStdString());
    const auto collection = StatusParser::Parse(RecordedOutput(recording), query, RunVerdict::Succeeded);
    EXPECT_FALSE(collection->HasError) << collection->ErrorMessage.toStdString();
    EXPECT_EQ(collection->Count(), expected.size());
    for (int i = 0; i < collection->Count(); ++i) {
        const auto item = collection->Item(i);
        SCOPED_TRACE(item->StatusLine.toStdString());
        ASSERT_TRUE(expected.contains(item->FullFileName));
        // Looking up the item by name must give back the same item found by index.
        EXPECT_EQ(collection->Item(item->FullFileName), item);
        EXPECT_EQ(item->Status, expected[item->FullFileName].status);
        EXPECT_EQ(item->HasLockToken, expected[item->FullFileName].lockToken);
        // The path starts at index 8 because the seven flag columns and the blank come before it;
        // for example, "M       p".mid(8) is "p".
        EXPECT_EQ(item->StatusLine.mid(8), item->FullFileName);
    }
}

// A document of svn's status with the given entries inside its target, and the changelists after it.
QString Document(const QString& entries, const QString& changelists = {})
{
    // Each attribute stands on its own line, indented by three blanks. The changelists come after
    // the target and before the closing status tag.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<status>\r<target\r   path=\".\">\r" + entries + "</target>\r" +
        changelists + "</status>\r";
}

// An entry; with `repository` (-u) its status in the repository follows.
QString Entry(const QString& path, const QString& status, const QString& inside = {},
              const std::optional<QString>& repository = {})
{
    // inside goes into wc-status, for example a Lock. A repos-status element is added only when
    // repository holds a value, so an empty QString gives an empty repos-status, while no value
    // gives none at all.
    QString entry = "<entry\r   path=\"" + path + "\">\r<wc-status\r   " + status + ">\r" + inside + "</wc-status>\r";
    if (repository)
        entry += "<repos-status\r   item=\"none\"\r   props=\"none\">\r" + *repository + "</repos-status>\r";
    return entry + "</entry>\r";
}

QString Lock(const QString& token, const QString& owner = "alice", const QString& comment = "mine")
{
    return "<lock>\r<token>" + token + "</token>\r<owner>" + owner + "</owner>\r<comment>" + comment +
        "</comment>\r<created>2024-01-02T03:04:05.000000Z</created>\r</lock>\r";
}
}

TEST(StatusParser, ReadsEveryFormOfTheFixturesStatus)
{
    ExpectItems("status-xml", Query::WorkingCopy, PlainItems());
    ExpectItems("status-updates-xml", Query::WithUpdates, WithUpdates(PlainItems()));
    ExpectItems("status-verbose-xml", Query::WorkingCopy, Verbose(PlainItems()));
    ExpectItems("status-folder-no-ignore-xml", Query::WorkingCopy, FolderOnly(PlainItems()));
}

// The item's line as svn's plain status prints it: the seven flag columns, a blank, the path.
TEST(StatusParser, LaysOutTheFlagsAsSvnPrintsThem)
{
    struct Case {
        QString status;
        QString line;
    };
    // The item sets column one, with missing and incomplete both as "!" and none as a blank. The
    // props set column two. wc-locked gives "L" in column three, copied gives "+" in column four,
    // and switched or file-external gives "S" or "X" in column five. tree-conflicted gives "C" in
    // column seven.
    const Case cases[] = {
        {"item=\"modified\" props=\"none\"", "M       p"},
        {"item=\"normal\" props=\"modified\"", " M      p"},
        {"item=\"conflicted\" props=\"conflicted\"", "CC      p"},
        {"item=\"added\" props=\"none\" copied=\"true\"", "A  +    p"},
        {"item=\"deleted\" props=\"none\" tree-conflicted=\"true\"", "D     C p"},
        {"item=\"replaced\" props=\"none\"", "R       p"},
        {"item=\"unversioned\" props=\"none\"", "?       p"},
        {"item=\"ignored\" props=\"none\"", "I       p"},
        {"item=\"missing\" props=\"none\"", "!       p"},
        {"item=\"incomplete\" props=\"none\"", "!       p"},
        {"item=\"obstructed\" props=\"none\"", "~       p"},
        {"item=\"external\" props=\"none\"", "X       p"},
        {"item=\"normal\" props=\"modified\" wc-locked=\"true\"", " ML     p"},
        {"item=\"normal\" props=\"none\" switched=\"true\"", "    S   p"},
        {"item=\"normal\" props=\"none\" file-external=\"true\"", "    X   p"},
        {"item=\"none\" props=\"none\"", "        p"},
    };
    for (const Case& c : cases) {
        const auto collection =
            StatusParser::Parse(Document(Entry("p", c.status)), Query::WorkingCopy, RunVerdict::Succeeded);
        ASSERT_EQ(collection->Count(), 1) << c.status.toStdString();
        EXPECT_EQ(collection->Item(0)->StatusLine, c.line) << c.status.toStdString();
    }
}

// Without the repository asked a lock held here is the item's; with it, only while the repository
// holds the same lock.
TEST(StatusParser, ALockHeldHereIsReadAgainstTheRepositorysWhenAsked)
{
    const QString normal = "item=\"normal\" props=\"none\"";
    struct Case {
        QString here;
        std::optional<QString> repository;
        Query query;
        QChar column;
    };
    // Without updates, a lock held here gives "K". With updates, the same token in both places
    // gives "K" and another token gives "T". A lock held here but missing from the repository,
    // whether repos-status is absent or empty, gives "B". A lock held only in the repository gives
    // "O", and no lock anywhere gives a blank.
    const Case cases[] = {
        {Lock("t1"), {}, Query::WorkingCopy, u'K'},         {Lock("t1"), Lock("t1"), Query::WithUpdates, u'K'},
        {Lock("t1"), Lock("t2"), Query::WithUpdates, u'T'}, {Lock("t1"), {}, Query::WithUpdates, u'B'},
        {Lock("t1"), QString(), Query::WithUpdates, u'B'},  {QString(), Lock("t2"), Query::WithUpdates, u'O'},
        {QString(), QString(), Query::WithUpdates, u' '},
    };
    for (const Case& c : cases) {
        const QString entry = Entry("p", normal, c.here, c.repository);
        const auto collection = StatusParser::Parse(Document(entry), c.query, RunVerdict::Succeeded);
        ASSERT_EQ(collection->Count(), 1) << entry.toStdString();
        // Index 5 is the sixth column, the lock column, and only "K" counts as holding the lock
        // token.
        EXPECT_EQ(collection->Item(0)->StatusLine.at(5), c.column) << entry.toStdString();
        EXPECT_EQ(collection->Item(0)->HasLockToken, c.column == u'K');
    }
}

// Names, lock owners and comments are data, whatever their lines look like; so are the names of
// changelists, which svn's plain status prints as headings.
TEST(StatusParser, ValuesAreData)
{
    // The changelist's name holds encoded line ends followed by text shaped like an svn error and
    // a status line. Neither may become a message or an item.
    const QString changelist = "<changelist\r   name=\"cl&#10;svn: E1: x&#10;M       fake.txt\">\r" +
        Entry("listed.txt", "item=\"modified\" props=\"none\"") + "</changelist>\r";
    // A path with a leading blank and entities, and a lock whose owner and comment hold CR lines
    // shaped like svn errors, a line of 72 dashes and a status line.
    const QString output =
        Document(Entry(" lead blank &amp; &apos;quote&apos;.txt", "item=\"modified\" props=\"none\"") +
                     Entry("locked.txt", "item=\"normal\" props=\"none\"",
                           Lock("t1", "o\rsvn: E1: x", "c\r" + QString(72, u'-') + "\rsvn: E2: y\rM       fake.txt")),
                 changelist);
    const auto collection = StatusParser::Parse(output, Query::WorkingCopy, RunVerdict::Succeeded);
    EXPECT_FALSE(collection->HasError) << collection->ErrorMessage.toStdString();
    QStringList paths;
    for (int i = 0; i < collection->Count(); ++i)
        paths << collection->Item(i)->FullFileName;
    // Exactly three items come back in document order, with the changelist's entry last, entities
    // decoded and the leading blank kept.
    ASSERT_EQ(paths, (QStringList{" lead blank & 'quote'.txt", "locked.txt", "listed.txt"}));
    EXPECT_TRUE(collection->Item("locked.txt")->HasLockToken);
    EXPECT_EQ(collection->Item("listed.txt")->Status, StatusItem::Modified);
}

// The error is svn's messages alone; only an output without any (the runner's words, a document
// cut short, text that is no XML) is told as it stands.
TEST(StatusParser, AFailureOrAnyMessageOfSvnGivesNoItems)
{
    const QString entries = Document(Entry("a.txt", "item=\"modified\" props=\"none\""));
    // The document is cut just before the closing wc-status tag, so it is unfinished XML.
    const QString cut = entries.left(entries.indexOf("</wc-status>"));
    struct Case {
        QString output;
        RunVerdict verdict;
        QString message;
    };
    // The message is svn's message lines, each ending in CR, even from a recording whose verdict
    // is Succeeded and when they come before the document. An svn error inside the document with a
    // Failed verdict gives just that line.
    const Case cases[] = {
        // svn warns that the target is no working copy and ends with status 0.
        {RecordedOutput("status-not-a-working-copy-xml"), RunVerdict::Succeeded,
         "svn: warning: W155007: '/tmp/tmp.S5AkbyE5Gu/fx/plain-folder' is not a working copy\r"},
        // Through a file, svn's messages come before the document.
        {"svn: warning: W155007: '/x' is not a working copy\r" + Document(""), RunVerdict::Succeeded,
         "svn: warning: W155007: '/x' is not a working copy\r"},
        {"Login failed", RunVerdict::Failed, "Login failed"},
        {"The command was stopped by the user", RunVerdict::Failed, "The command was stopped by the user"},
        {QString(entries).replace("</target>", "svn: E155037: Previous operation has not finished\r</target>"),
         RunVerdict::Failed, "svn: E155037: Previous operation has not finished\r"},
        // A document cut short, or none.
        {cut, RunVerdict::Succeeded, cut},
        {"Some text that is no XML\r", RunVerdict::Succeeded, "Some text that is no XML\r"},
    };
    for (const Case& c : cases) {
        const auto collection = StatusParser::Parse(c.output, Query::WorkingCopy, c.verdict);
        // Every case must be an error with no items.
        EXPECT_TRUE(collection->HasError) << c.output.toStdString();
        EXPECT_EQ(collection->ErrorMessage, c.message);
        EXPECT_EQ(collection->Count(), 0);
    }
    // Empty output that succeeded is no error and gives no items.
    const auto empty = StatusParser::Parse("", Query::WorkingCopy, RunVerdict::Succeeded);
    EXPECT_FALSE(empty->HasError);
    EXPECT_EQ(empty->Count(), 0);
}

TEST(StatusParser, AcceptsEveryKindOfLineEnd)
{
    const QString output = Document(Entry("a", "item=\"added\" props=\"none\"") + Entry("b", "item=\"deleted\""));
    // The same document with CR, LF or CRLF line ends must give the same two items in the same
    // order.
    for (const QString& end : {QString("\r"), QString("\n"), QString("\r\n")}) {
        const auto collection =
            StatusParser::Parse(QString(output).replace("\r", end), Query::WorkingCopy, RunVerdict::Succeeded);
        ASSERT_EQ(collection->Count(), 2);
        EXPECT_EQ(collection->Item(0)->FullFileName, "a");
        EXPECT_EQ(collection->Item(1)->FullFileName, "b");
    }
}

// svn's XML status tells no kinds: the items in tree conflict are asked of svn info, whose
// description of the conflict names the victim's kind.
TEST(StatusParser, TheItemsInTreeConflictAreAskedForTheirKind)
{
    const auto collection =
        StatusParser::Parse(RecordedOutput("status-xml"), Query::WorkingCopy, RunVerdict::Succeeded);
    // The victims are sorted because their order is not part of what is checked.
    QStringList victims = StatusParser::TreeConflictVictims(*collection);
    victims.sort();
    EXPECT_EQ(victims, (QStringList{"bothadded", "treeconf.txt", "treedel.txt"}));

    // The "gone dir" entry has kind file, but its tree-conflict says dir, and the expected result
    // includes it, so the tree-conflict's kind decides. treedel.txt is a file and is left out. The
    // changelist's svn-like line is data.
    const QString information = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<info>\r"
                                "<entry\r   kind=\"dir\"\r   path=\"bothadded\"\r   revision=\"3\">\r"
                                "<wc-info>\r<changelist>cl\rsvn: E1: x</changelist>\r</wc-info>\r"
                                "<tree-conflict\r   kind=\"dir\"\r   reason=\"add\"\r   victim=\"bothadded\">\r"
                                "</tree-conflict>\r</entry>\r"
                                "<entry\r   kind=\"file\"\r   path=\"gone dir\">\r"
                                "<tree-conflict\r   victim=\"gone dir\"\r   kind=\"dir\">\r</tree-conflict>\r</entry>\r"
                                "<entry\r   kind=\"file\"\r   path=\"treedel.txt\">\r"
                                "<tree-conflict\r   kind=\"file\"\r   victim=\"treedel.txt\">\r</tree-conflict>\r"
                                "</entry>\r</info>\r";
    EXPECT_EQ(InfoParser::TreeConflictFolders(information, RunVerdict::Succeeded),
              (QStringList{"bothadded", "gone dir"}));
    // A run that failed half-way: what it read.
    const QString cut = information.left(information.indexOf("<entry\r   kind=\"file\"\r   path=\"treedel")) +
        "svn: E200009: Could not display info for all targets\r";
    EXPECT_EQ(InfoParser::TreeConflictFolders(cut, RunVerdict::Failed), (QStringList{"bothadded", "gone dir"}));
}
