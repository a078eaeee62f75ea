#include "engine/StatusParser.h"
#include "FixtureStatus.h"
#include "RecordedOutput.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
using namespace FixtureStatus;

void ExpectItems(const QString& recording, StatusParser::Format format, const QMap<QString, Expected>& expected)
{
    SCOPED_TRACE(recording.toStdString());
    const QString output = RecordedOutput(recording);
    const auto collection = StatusParser::Parse(output, format, RunVerdict::Succeeded);
    EXPECT_FALSE(collection->HasError);
    EXPECT_EQ(collection->Count(), expected.size());
    for (int i = 0; i < collection->Count(); ++i) {
        const auto item = collection->Item(i);
        SCOPED_TRACE(item->StatusLine.toStdString());
        ASSERT_TRUE(expected.contains(item->FullFileName));
        EXPECT_EQ(collection->Item(item->FullFileName), item);
        EXPECT_EQ(item->Status, expected[item->FullFileName].status);
        EXPECT_EQ(item->HasLockToken, expected[item->FullFileName].lockToken);
        EXPECT_TRUE(output.contains(u'\r' + item->StatusLine + u'\r') || output.startsWith(item->StatusLine + u'\r'));
    }
}
}

TEST(StatusParser, ReadsEveryFormOfTheFixturesStatus)
{
    using F = StatusParser::Format;
    ExpectItems("status-plain", F::Plain, PlainItems());
    ExpectItems("status-updates", F::WithUpdates, WithUpdates(PlainItems()));
    ExpectItems("status-verbose", F::Verbose, Verbose(PlainItems()));
    ExpectItems("status-updates-verbose", F::Verbose, Verbose(WithUpdates(PlainItems())));

    ExpectItems("status-folder-no-ignore", F::Plain, FolderOnly(PlainItems()));
}

TEST(StatusParser, ErrorOutputGivesNoItems)
{
    const QString notAWorkingCopy = RecordedOutput("status-not-a-working-copy");
    const std::pair<QString, RunVerdict> cases[] = {
        // svn warns that the target is no working copy and ends with status 0.
        {notAWorkingCopy, RunVerdict::Succeeded},
        {"Login failed", RunVerdict::Failed},
        {"The command was stopped by the user", RunVerdict::Failed},
        // An error further down drops what came before it.
        {"M       a.txt\rsvn: E155037: Previous operation has not finished; run 'cleanup' if it was interrupted\r",
         RunVerdict::Failed},
    };
    for (const auto& [output, verdict] : cases) {
        const auto collection = StatusParser::Parse(output, StatusParser::Format::Plain, verdict);
        EXPECT_TRUE(collection->HasError) << output.toStdString();
        EXPECT_EQ(collection->ErrorMessage, output);
        EXPECT_EQ(collection->Count(), 0);
    }
}

TEST(StatusParser, SkipsWhatIsNoStatusLine)
{
    const QString output = "M       a.txt\r"
                           "svn: warning: W155010: The node '/wc/x' was not found.\r"
                           "\r"
                           "      >   local file edit, incoming file delete or move upon update\r"
                           "        > moved to b.txt\r"
                           "Summary of conflicts:\r"
                           "  Tree conflicts: 1\r"
                           "M      x.txt\r" // no blank after the seven flag columns
                           "?       last line without line end";
    const auto collection = StatusParser::Parse(output, StatusParser::Format::Plain, RunVerdict::Succeeded);
    EXPECT_FALSE(collection->HasError);
    ASSERT_EQ(collection->Count(), 2);
    EXPECT_EQ(collection->Item(0)->FullFileName, "a.txt");
    EXPECT_EQ(collection->Item(1)->FullFileName, "last line without line end");
    EXPECT_EQ(StatusParser::Parse("", StatusParser::Format::Plain, RunVerdict::Succeeded)->Count(), 0);
}

namespace {
// Lines laid out as svn 1.14 prints them: "%c%c%c%c%c%c%c %c %8s   %s" for -u and
// "%c%c%c%c%c%c%c %c %8s %8s %-12s %s" for -v.
QString UpdatesLine(const QString& flags, QChar outOfDate, const QString& revision, const QString& path)
{
    return QString("%1 %2 %3   %4").arg(flags, -7).arg(outOfDate).arg(revision, 8).arg(path);
}

QString VerboseLine(const QString& flags, const QString& revision, const QString& changed, const QString& author,
                    const QString& path)
{
    return QString("%1   %2 %3 %4 %5").arg(flags, -7).arg(revision, 8).arg(changed, 8).arg(author, -12).arg(path);
}
}

TEST(StatusParser, FindsThePathBehindWideColumns)
{
    using F = StatusParser::Format;
    struct Case {
        QString line;
        F format;
        QString path;
    };
    const Case cases[] = {
        // Revisions wider than their 8 columns and an author longer than 12.
        {VerboseLine("M", "123456789", "123456789", "a-very-long-author-name", " two blanks.txt"), F::Verbose,
         " two blanks.txt"},
        {VerboseLine("M", "12", "10", "bob", " lead blank.txt"), F::Verbose, " lead blank.txt"},
        {VerboseLine("M", "12", "10", "twelve-chars", "a.txt"), F::Verbose, "a.txt"},
        {VerboseLine("A", "-", " ? ", " ? ", "added.txt"), F::Verbose, "added.txt"},
        {UpdatesLine("M", u'*', "123456789", "a.txt"), F::WithUpdates, "a.txt"},
        {UpdatesLine("M    K", u' ', "3", "a b@c.txt"), F::WithUpdates, "a b@c.txt"},
        {UpdatesLine("M", u' ', "", " lead blank.txt"), F::WithUpdates, " lead blank.txt"},
    };
    for (const auto& c : cases) {
        const auto collection = StatusParser::Parse(c.line + u'\r', c.format, RunVerdict::Succeeded);
        ASSERT_EQ(collection->Count(), 1) << c.line.toStdString();
        EXPECT_EQ(collection->Item(0)->FullFileName, c.path) << c.line.toStdString();
    }
}

TEST(StatusParser, AcceptsEveryKindOfLineEnd)
{
    for (const QString& end : {QString("\r"), QString("\n"), QString("\r\n")}) {
        const auto collection = StatusParser::Parse("A       a" + end + "D       b" + end, StatusParser::Format::Plain,
                                                    RunVerdict::Succeeded);
        ASSERT_EQ(collection->Count(), 2);
        EXPECT_EQ(collection->Item(0)->FullFileName, "a");
        EXPECT_EQ(collection->Item(1)->FullFileName, "b");
    }
}

// svn names the kind of a tree conflict's victim only in the details below its status line, which is
// all there is to tell of an item that is not on disk.
TEST(StatusParser, TheDetailsOfATreeConflictTellAFolder)
{
    const auto recorded =
        StatusParser::Parse(RecordedOutput("status-plain"), StatusParser::Format::Plain, RunVerdict::Succeeded);
    for (int i = 0; i < recorded->Count(); ++i) {
        const auto item = recorded->Item(i);
        EXPECT_EQ(item->ReportedAsFolder, item->FullFileName == "bothadded") << item->FullFileName.toStdString();
    }

    const QString output = "D     C gone-dir\r"
                           "        > moved to moved-dir\r"
                           "      >   local dir moved away, incoming dir edit upon update\r"
                           "D     C gone.txt\r"
                           "      >   local file delete, incoming file edit upon update\r"
                           "A  +    moved-dir\r"
                           "        > moved from gone-dir\r"
                           "R     C both\r"
                           "      >   local dir add, incoming dir add upon update\r"
                           "M       after.txt\r";
    const auto collection = StatusParser::Parse(output, StatusParser::Format::Plain, RunVerdict::Succeeded);
    ASSERT_EQ(collection->Count(), 5);
    QStringList folders;
    for (int i = 0; i < collection->Count(); ++i)
        if (collection->Item(i)->ReportedAsFolder)
            folders << collection->Item(i)->FullFileName;
    EXPECT_EQ(folders, (QStringList{"gone-dir", "both"}));
}
