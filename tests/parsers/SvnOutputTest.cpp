// svn's own message lines among its output, told apart from data such as an svnserve URL.
#include "engine/SvnOutput.h"
#include "RecordedOutput.h"
#include "tests/support/QStringPrinter.h"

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
        {"SVN: E170001: Authorization failed", true, true},
        // The runner's own words are no message of svn.
        {"Login failed", false, false},
        {"svn: warning: W155010: The node '/tmp/x' was not found.", true, false},
        {"svn://127.0.0.1:3690/repo/trunk", false, false},
        {"SVN://host/repo", false, false},
        {"https://host/svn/repo", false, false},
        {"svn+ssh://host/repo", false, false},
        {"svn:notes", false, false},
        {"  svn: E1: indented", false, false},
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
        {"", "The command failed without a message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(SvnOutput::FirstMessage(QString::fromUtf8(c.output)), QString::fromUtf8(c.first));
    }
}

TEST(SvnOutput, FailureTextIsSvnsMessagesOrTheWholeOutput)
{
    EXPECT_EQ(SvnOutput::FailureText(QStringLiteral("A    x\rsvn: E1: one\rsvn: E2: two\r")),
              "svn: E1: one\rsvn: E2: two");
    EXPECT_EQ(SvnOutput::FailureText(QStringLiteral("sh: 1: /usr/bin/svn: Argument list too long\r")),
              "sh: 1: /usr/bin/svn: Argument list too long");
    EXPECT_EQ(SvnOutput::FailureText(QStringLiteral("The command was stopped by the user")),
              "The command was stopped by the user");
    EXPECT_EQ(SvnOutput::FailureText(QStringLiteral(" \r")), "The command failed without a message");
}

TEST(SvnOutput, UnreachableServersAndRefusedLogins)
{
    struct Case {
        const char* output;
        bool unreachable;
    };
    const Case cases[] = {
        {"svn: E170013: Unable to connect to a repository at URL 'svn://127.0.0.1:1/repo'\r"
         "svn: E000111: Can't connect to host '127.0.0.1': Connection refused\r",
         true},
        {"svn: E170013: Unable to connect to a repository at URL 'svn://h/repo'\r"
         "svn: E170001: Authentication error from server: Password incorrect\r",
         true},
        {"svn: E170013: Unable to connect to a repository at URL 'https://h/repo'\r"
         "svn: E230001: Server SSL certificate verification failed: issuer is not trusted\r",
         true},
        {"svn: E170013: Unable to connect to a repository at URL 'http://h/repo'\r"
         "svn: E215004: No more credentials or we tried too many times.\rAuthentication failed\r",
         true},
        // The runner's answer for svn's login prompt, and for a run whose ssh asked on the terminal:
        // no answer will come. The runner's answer stands alone; the same words among data are data.
        {"Login failed", true},
        {"The command was stopped because it waited for input: Are you sure you want to continue connecting "
         "(yes/no/[fingerprint])?",
         true},
        {"The command was stopped because it waited for input", true},
        {"A    x\rLogin failed\r", false},
        {"The command failed without a message", false},
        // A path the user may not read: another one may be readable.
        {"svn: E170001: Authorization failed\r", false},
        {"svn: E175013: Access to '/repo/!svn/rvr/3' forbidden\r", false},
        {"svn: warning: W170000: URL 'svn://h/repo/x' non-existent in revision 3\r"
         "svn: E200009: Could not display info for all targets because some targets don't exist\r",
         false},
        {"The command was stopped by the user", false},
        // Data that quotes the code is no message.
        {"E170013: Unable to connect\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(SvnOutput::IsUnreachable(QString::fromUtf8(c.output)), c.unreachable);
    }
}

// What svn 1.14 prints for each cause (tests/fixtures/record-server-outputs.sh): over http a path
// refused by the rules comes wrapped in "Unable to connect" too; the cause below it decides.
TEST(SvnOutput, UnreachableByTheCauseSvnGives)
{
    struct Case {
        const char* recorded;
        bool unreachable;
    };
    const Case cases[] = {
        {"server-refused-http", true},       {"server-refused-svn", true},         {"server-unknown-host-http", true},
        {"server-unknown-host-svn", true},   {"server-password-http", true},       {"server-password-svn", true},
        {"server-no-login-http", true},      {"server-no-login-svn", true},        {"server-certificate-https", true},
        {"server-timeout-http", true},       {"server-tunnel-closed-ssh", true},   {"server-forbidden-http", false},
        {"server-no-repository-file", true}, {"server-forbidden-top-http", false}, {"server-forbidden-svn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        EXPECT_EQ(SvnOutput::IsUnreachable(RecordedOutput(QString::fromUtf8(c.recorded))), c.unreachable);
    }
}

// A line inside the free text of an element is data whatever it begins with; svn's messages stand
// between the lines of the structure, also after the start tag of a status's changelist, which
// names the changelist in an attribute.
TEST(SvnOutput, SplitXmlKeepsEveryLineOfFreeTextAsData)
{
    const QString message = "svn: warning: W1: between\r";
    const QString texts[] = {
        "<property\r   name=\"p\">v\rsvn: E1: x</property>\r",
        "<property\r   name=\"p\">\rsvn: E1: x</property>\r",
        "<comment>c\rsvn: E1: x</comment>\r",
        "<owner>o\rsvn: E1: x</owner>\r",
        "<author>a\rsvn: E1: x</author>\r",
        "<msg>\rsvn: E1: x\r</msg>\r",
        "<changelist>cl\rsvn: E1: x</changelist>\r",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString output = "<?xml version=\"1.0\"?>\r<a>\r" + message + text + message +
            "<changelist\r   name=\"cl&#10;x\">\r" + message + "<entry/>\r</changelist>\r</a>\r";
        const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, RunVerdict::Succeeded);
        EXPECT_FALSE(answer.HasError);
        EXPECT_EQ(answer.Messages, QStringList(3, message.chopped(1)));
        EXPECT_TRUE(answer.Document.contains(QString(text).replace(u'\r', u'\n'))) << answer.Document.toStdString();
    }
}
