// svn's own message lines among its output, told apart from data such as an svnserve URL.
#include "engine/SvnOutput.h"

#include <gtest/gtest.h>

TEST(SvnOutput, MessagesAndErrors)
{
    struct Case {
        const char* line;
        bool message;
        bool error;
    };
    const Case cases[] = {
        {"svn: E155007: '/tmp/x' is not a working copy", true, true},
        {"SVN: Login failed", true, true},
        {"svn: warning: W155010: The node '/tmp/x' was not found.", true, false},
        {"svn://127.0.0.1:3690/repo/trunk", false, false},
        {"SVN://host/repo", false, false},
        {"https://host/svn/repo", false, false},
        {"svn+ssh://host/repo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SvnOutput::IsMessage(QString::fromUtf8(c.line)), c.message);
        EXPECT_EQ(SvnOutput::IsError(QString::fromUtf8(c.line)), c.error);
    }
}

TEST(SvnOutput, FirstMessageNamesTheCause)
{
    struct Case {
        const char* output;
        const char* first;
    };
    const Case cases[] = {
        {"svn: E155037: Previous operation has not finished; run 'cleanup' if it was interrupted\r"
         "svn: E200009: Could not list all targets\r",
         "svn: E155037: Previous operation has not finished; run 'cleanup' if it was interrupted"},
        {"?       new.txt\rsvn://127.0.0.1/repo\r\nsvn: E170013: Unable to connect \r",
         "svn: E170013: Unable to connect"},
        {"sh: 1: svn: not found\r\n", "sh: 1: svn: not found"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(SvnOutput::FirstMessage(QString::fromUtf8(c.output)), QString::fromUtf8(c.first));
    }
}
