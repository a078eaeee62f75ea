#include "engine/IgnoreList.h"

#include <gtest/gtest.h>

namespace {

TEST(IgnoreList, ReadingThePropGetOutput)
{
    struct Case {
        const char* name;
        QString output;
        bool ok;
        QString value;
    };
    const Case cases[] = {
        {"a list", "build\r*.o\r\r", true, "build\r*.o\r\r"},
        {"no property yet",
         "svn: warning: W200017: Property 'svn:ignore' not found on '/wc/src'\r"
         "svn: E200000: A problem occurred; see other errors for details\r",
         true, ""},
        {"not a working copy", "svn: E155010: The node '/tmp/x' was not found.\r", false, ""},
        {"empty", "", true, ""},
    };
    for (const Case& c : cases) {
        const IgnoreList::Read read = IgnoreList::FromPropGetOutput(c.output);
        EXPECT_EQ(read.ok, c.ok) << c.name;
        EXPECT_EQ(read.value, c.value) << c.name;
        EXPECT_EQ(read.error.isEmpty(), c.ok) << c.name;
    }
}

TEST(IgnoreList, ExtendingTheList)
{
    EXPECT_EQ(IgnoreList::Extended("a\r\r b \r", "build"), QStringLiteral("a\r b \rbuild")) << "entries kept whole";
    EXPECT_EQ(IgnoreList::Extended("x\r \r", " name "), QStringLiteral("x\r \r name ")) << "a blank is an entry";
    EXPECT_EQ(IgnoreList::Extended("a\nb\n", "build"), QStringLiteral("a\rb\rbuild")) << "LF as svn stores it";
    EXPECT_EQ(IgnoreList::Extended("", "build"), QStringLiteral("build"));
    EXPECT_EQ(IgnoreList::Extended("build\r", "build"), QStringLiteral("build\rbuild")) << "no check for repeats";
    EXPECT_EQ(IgnoreList::Extended("*.o", "a[1]*?\\.txt"), QStringLiteral("*.o\ra\\[1\\]\\*\\?\\\\.txt"))
        << "the new name is escaped, the old patterns stay";
}

} // namespace
