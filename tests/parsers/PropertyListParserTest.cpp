/*
 * Tests PropertyListParser::Parse, which turns svn's XML property listing, given with the runner's
 * CR line ends and a RunVerdict, into a collection read through HasError, ErrorMessage, Count,
 * Item and Exists. Recorded and inline outputs check that values come back whole, that failures
 * give an error message and no properties, and that svn's warnings around the document are no
 * error. Each test parses its own output, so nothing is shared between them.
 */
#include "engine/PropertyListParser.h"
#include "RecordedOutput.h"

#include <gtest/gtest.h>

TEST(PropertyListParser, ReadsEveryPropertyWithItsWholeValue)
{
    // The verdict is Succeeded, so any error here could come only from the output itself.
    const auto properties = PropertyListParser::Parse(RecordedOutput("proplist-file"), RunVerdict::Succeeded);
    EXPECT_FALSE(properties->HasError);
    const QStringList names{"my:binary", "my:empty", "my:markup", "my:multi", "svn:needs-lock"};
    // ASSERT rather than EXPECT: the loop below calls Item(i) for every index of names, which
    // would run past the collection if the counts differed.
    ASSERT_EQ(properties->Count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(properties->Item(i)->Name, names[i]);
    // A binary value comes base64-encoded; its CR LF becomes one CR like any line end.
    EXPECT_EQ(properties->Item("my:binary")->Value, QString::fromUtf8("a\rb\xff\x01"));
    // An empty value is kept as a property with an empty string, not dropped.
    EXPECT_EQ(properties->Item("my:empty")->Value, "");
    // Angle brackets, quotes and the text &amp; all stay in the value as plain characters.
    EXPECT_EQ(properties->Item("my:markup")->Value, "<a href=\"x\">&amp;</a>");
    // A value line that begins like svn's messages is still value.
    EXPECT_EQ(properties->Item("my:multi")->Value, "line one\rline two\r\rsvn: line four");
    EXPECT_EQ(properties->Item("svn:needs-lock")->Value, "*");
    EXPECT_TRUE(properties->Exists("svn:needs-lock"));

    const auto folder = PropertyListParser::Parse(RecordedOutput("proplist-folder"), RunVerdict::Succeeded);
    ASSERT_EQ(folder->Count(), 2);
    // Every svn:externals line keeps its CR, including the last one, so the value is not trimmed.
    EXPECT_EQ(folder->Item("svn:externals")->Value, "^/extsrc ext\r^/trunk/copy-src.txt fext.txt\r");
    EXPECT_EQ(folder->Item("svn:ignore")->Value, "*.o\r");
}

TEST(PropertyListParser, ABase64ValueKeepsEveryCharacter)
{
    // A value that begins with a byte-order mark and holds a control character: svn sends it base64-encoded.
    const QString output = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<properties>\r<target\r   path=\"a\">\r"
                           "<property\r   encoding=\"base64\"\r   name=\"p\">77u/dgE=</property>\r"
                           "</target>\r</properties>\r";
    const auto properties = PropertyListParser::Parse(output, RunVerdict::Succeeded);
    // The error message is streamed so that a failing parse shows what went wrong.
    ASSERT_FALSE(properties->HasError) << properties->ErrorMessage.toStdString();
    ASSERT_TRUE(properties->Exists("p"));
    // The byte-order mark at the start is kept as a character rather than stripped, and the
    // control character 0x01 survives.
    EXPECT_EQ(properties->Item("p")->Value, QChar(QChar::ByteOrderMark) + QStringLiteral("v\x01"));
}

TEST(PropertyListParser, ReportsErrorsAndNeverReadsThemAsProperties)
{
    // Each case pairs an output and the runner's verdict with the exact ErrorMessage expected.
    struct Case {
        QString output;
        RunVerdict verdict;
        QString message;
    };
    const QString missing = RecordedOutput("proplist-missing");
    const QString notAWorkingCopy = RecordedOutput("proplist-not-a-working-copy");
    const QString truncated =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<properties>\r<target\r   path=\"a\">\r<property\r";
    // The missing recording's message runs from its first "svn: warning" to the end, with the
    // closing properties tag removed, so only svn's lines remain. The runner's own words pass
    // through unchanged. Empty failed output gets the fixed text. A cut or non-XML output counts
    // as an error even when the verdict is Succeeded, and it is reported whole.
    const Case cases[] = {
        {missing, RunVerdict::Failed, missing.mid(missing.indexOf("svn: warning")).remove("</properties>\r")},
        {notAWorkingCopy, RunVerdict::Failed, notAWorkingCopy.mid(notAWorkingCopy.indexOf("svn: E"))},
        {"Login failed", RunVerdict::Failed, "Login failed"},
        {"The command was stopped by the user", RunVerdict::Failed, "The command was stopped by the user"},
        {"", RunVerdict::Failed, "The command failed without a message"},
        {truncated, RunVerdict::Succeeded, truncated},
        {"Some text that is no XML\r", RunVerdict::Succeeded, "Some text that is no XML\r"},
    };
    for (const auto& c : cases) {
        const auto properties = PropertyListParser::Parse(c.output, c.verdict);
        // Every case must be an error with zero properties, whatever the verdict.
        EXPECT_TRUE(properties->HasError) << c.output.toStdString();
        EXPECT_EQ(properties->ErrorMessage, c.message);
        EXPECT_EQ(properties->Count(), 0);
    }
}

TEST(PropertyListParser, WarningAroundTheDocumentIsNoError)
{
    // Warning lines before the document and between its tags are skipped, yet the parse still
    // succeeds.
    const QString output = "svn: warning: W123456: something to note\r"
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<properties>\r<target\r   path=\"a\">\r"
                           "svn: warning: W123456: something else\r"
                           "<property\r   name=\"p\">v</property>\r"
                           // Value lines that look like svn's messages stay value.
                           "<property\r   name=\"q\">first\rsvn: E200009: second\rsvn: warning: third</property>\r"
                           "</target>\r</properties>\r";
    const auto properties = PropertyListParser::Parse(output, RunVerdict::Succeeded);
    EXPECT_FALSE(properties->HasError);
    ASSERT_EQ(properties->Count(), 2);
    EXPECT_EQ(properties->Item("p")->Value, "v");
    EXPECT_EQ(properties->Item("q")->Value, "first\rsvn: E200009: second\rsvn: warning: third");
    // Empty output with Succeeded is no error, unlike empty output with Failed above.
    const auto empty = PropertyListParser::Parse("", RunVerdict::Succeeded);
    EXPECT_FALSE(empty->HasError);
    EXPECT_EQ(empty->Count(), 0);
}
