/*
 * Checks reading the svn:ignore list from propget's output and adding a name to it, where entries
 * are separated by CR.
 */
#include "engine/IgnoreList.h"

#include <gtest/gtest.h>

namespace {

TEST(IgnoreList, ReadingThePropGetOutput)
{
    constexpr RunVerdict ok = RunVerdict::Succeeded;
    constexpr RunVerdict failed = RunVerdict::Failed;
    struct Case {
        const char* name;
        QString output;
        RunVerdict verdict;
        bool ok;
        QString value;
    };
    // On success the output is the value, even lines that start like svn's messages. A failure
    // whose output is the property-not-found warning reads as ok with an empty value, and any
    // other failure, including one with no svn message, is not ok.
    const Case cases[] = {
        {"a list", "build\r*.o\r\r", ok, true, "build\r*.o\r\r"},
        {"entries that begin like svn's messages", "svn:notes\rsvn: E1: x\r\r", ok, true, "svn:notes\rsvn: E1: x\r\r"},
        {"no property yet",
         "svn: warning: W200017: Property 'svn:ignore' not found on '/wc/src'\r"
         "svn: E200000: A problem occurred; see other errors for details\r",
         failed, true, ""},
        {"not a working copy", "svn: E155010: The node '/tmp/x' was not found.\r", failed, false, ""},
        {"stopped, without a message of svn", "The command was stopped by the user", failed, false, ""},
        {"empty", "", ok, true, ""},
    };
    for (const Case& c : cases) {
        const IgnoreList::Read read = IgnoreList::FromPropGetOutput(c.output, c.verdict);
        EXPECT_EQ(read.ok, c.ok) << c.name;
        EXPECT_EQ(read.value, c.value) << c.name;
        // The error is empty exactly when the read succeeded.
        EXPECT_EQ(read.error.isEmpty(), c.ok) << c.name;
    }
}

TEST(IgnoreList, ExtendingTheList)
{
    // Empty entries are dropped, blanks inside an entry kept, LF turned into CR, and the new name
    // appended after a CR with its wildcard characters and backslashes escaped.
    EXPECT_EQ(IgnoreList::Extended("a\r\r b \r", "build"), QStringLiteral("a\r b \rbuild")) << "entries kept whole";
    EXPECT_EQ(IgnoreList::Extended("x\r \r", " name "), QStringLiteral("x\r \r name ")) << "a blank is an entry";
    EXPECT_EQ(IgnoreList::Extended("a\nb\n", "build"), QStringLiteral("a\rb\rbuild")) << "LF as svn stores it";
    EXPECT_EQ(IgnoreList::Extended("", "build"), QStringLiteral("build"));
    EXPECT_EQ(IgnoreList::Extended("build\r", "build"), QStringLiteral("build\rbuild")) << "no check for repeats";
    EXPECT_EQ(IgnoreList::Extended("*.o", "a[1]*?\\.txt"), QStringLiteral("*.o\ra\\[1\\]\\*\\?\\\\.txt"))
        << "the new name is escaped, the old patterns stay";
}

} // namespace
