/*
 * Checks that ListParser::ParseListings turns svn's output for a listing of several folders into
 * one list of entries per folder, and that a failed run keeps the folders read before the failure
 * and reports svn's messages. The helpers build output the way the runner delivers it: svn's
 * messages first, then the XML with CR line ends. Names flattens the result into
 * "name|revision|author" strings, so a whole case can be compared in one expectation. The cases
 * cover a complete listing, a folder that does not exist, a run cut off inside a listing, and
 * output with no XML at all.
 */
#include "engine/ListParser.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
// The runner's form of a listing of several folders: svn's messages, then the XML from its file.
QString ListingOf(const QString& messages, const QStringList& lists, bool ended)
{
    // The messages come before the XML declaration because the runner puts svn's messages ahead of
    // what svn wrote into its file.
    QString output = messages + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<lists>\r";
    for (const QString& list : lists)
        output += list;
    // With ended false the closing tag is left out, as when svn stops partway through the
    // document.
    return ended ? output + "</lists>\r" : output;
}

QString List(const QString& path, const QString& entries, bool ended = true)
{
    // ended false drops the </list> tag so a listing can be cut off, and empty entries give a
    // folder with nothing in it.
    return "<list\r   path=\"" + path + "\">\r" + entries + (ended ? "</list>\r" : "");
}

QString Entry(const QString& kind, const QString& name, const QString& revision)
{
    // Every entry gets the same commit author, which is why every expected row ends in that one
    // author.
    return "<entry\r   kind=\"" + kind + "\">\r<name>" + name + "</name>\r<commit\r   revision=\"" + revision +
        "\">\r<author>bob</author>\r<date>2024-01-01T00:00:00.000000Z</date>\r</commit>\r</entry>\r";
}

// One QStringList per folder, in the order of listings.Folders. A folder with no entries still
// adds an empty list, so the number of folders is compared as well.
QList<QStringList> Names(const ListParser::Listings& listings)
{
    QList<QStringList> folders;
    for (const auto& entries : listings.Folders) {
        QStringList names;
        for (const ListParser::Entry& entry : entries)
            names << entry.Name + "|" + entry.Revision + "|" + entry.Author;
        folders << names;
    }
    return folders;
}
}

TEST(ListParser, ReadsTheListingOfEachFolderAsFarAsSvnGot)
{
    const QString missing = "svn: warning: W160013: Path '/r/gone' not found\r"
                            "svn: E200009: Could not list all targets because some targets don't exist\r";
    const QString denied = "svn: E170001: Authorization failed\r";
    // The name is XML-escaped here but expected as "a & b/". This shows that entities are decoded
    // and that a dir entry gets a trailing slash.
    const QString top = List("svn://h/r", Entry("dir", "a &amp; b", "2") + Entry("file", "f.txt", "3"));
    const QString folder = List("svn://h/r/a%20&amp;%20b", Entry("file", "x.txt", "2"));
    struct Case {
        const char* name;
        QString output;
        QList<QStringList> folders;
        bool hasError;
        QString failure;
    };
    const Case cases[] = {
        {"every folder listed",
         ListingOf("", {top, folder, List("svn://h/r/e", "")}, true),
         {{"a & b/|2|bob", "f.txt|3|bob"}, {"x.txt|2|bob"}, {}},
         false,
         ""},
        {"a folder that does not exist lists empty",
         ListingOf(missing, {top, List("svn://h/r/gone", "")}, true),
         {{"a & b/|2|bob", "f.txt|3|bob"}, {}},
         true,
         missing},
        {"a failure ends the run inside a listing",
         ListingOf(denied, {top, List("svn://h/r/a", "", false)}, false),
         {{"a & b/|2|bob", "f.txt|3|bob"}},
         true,
         denied},
        {"a failure in the first listing", ListingOf(denied, {List("svn://h/r", "", false)}, false), {}, true, denied},
        {"no listing at all", "Login failed", {}, true, "Login failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The verdict follows hasError, so the parser sees a failed run exactly in the cases that
        // expect an error.
        const ListParser::Listings listings =
            ListParser::ParseListings(c.output, c.hasError ? RunVerdict::Failed : RunVerdict::Succeeded);
        EXPECT_EQ(Names(listings), c.folders);
        EXPECT_EQ(listings.HasError, c.hasError);
        // Failure is checked only for failed runs, because nothing here fixes its value after a
        // success.
        if (c.hasError) {
            EXPECT_EQ(listings.Failure, c.failure);
        }
    }
}
