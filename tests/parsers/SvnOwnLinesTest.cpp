// svn's own lines told apart from what ssh on svn's tunnel prints on the same terminal.
#include "engine/SvnOwnLines.h"
#include "RecordedOutput.h"
#include "engine/SvnOutput.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

// Every line that svn 1.14 printed in the recorded runs of update, switch, check-out and commit is
// its own.
TEST(SvnOwnLines, EveryLineOfTheRecordedRunsIsSvnsOwn)
{
    const char* recordings[] = {"checkout",
                                "commit",
                                "commit-lock-refused",
                                "switch",
                                "update-incoming",
                                "update-skipped",
                                "update-tree-conflict",
                                "update-up-to-date",
                                "update-not-a-working-copy"};
    for (const char* name : recordings) {
        SCOPED_TRACE(name);
        const QString output = RecordedOutput(QString::fromLatin1(name));
        for (QStringView line : SvnOutput::Lines(output)) {
            if (!line.isEmpty()) {
                EXPECT_TRUE(SvnOwnLines::IsOwnLine(line)) << line.toString().toStdString();
            }
        }
    }
}

TEST(SvnOwnLines, TellsSvnsLinesFromThoseOfItsTunnel)
{
    struct Case {
        const char* line;
        bool own;
    };
    const Case cases[] = {
        // svn's forms that the recordings do not hold: externals, other skips, copies in a commit.
        {"Fetching external item into '/wc/ext':", true},
        {"Error handling externals definition for '/wc/ext':", true},
        {"Updated external to revision 3.", true},
        {"External at revision 3.", true},
        {"Checked out external at revision 3.", true},
        {"Removed external '/wc/old'", true},
        {"Skipped missing target: '/wc/gone'", true},
        {"  Tree conflicts: 2", true},
        {"Summary of updates:", true},
        {"  Updated '/wc/a' to r4.", true},
        {"Adding  (bin)  /wc/picture.png", true},
        {"Replacing copy of     /wc/b.txt", true},
        {"A    /co/sub", true},
        {" U   /co", true},
        {"   C /wc/exe.sh", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"<log>", true},
        {"svn: warning: W205011: Error handling externals definition for 'ext':", true},
        // What ssh prints: a banner, a host's key, its questions.
        {"The authenticity of host '127.0.0.1 (127.0.0.1)' can't be established.", false},
        {"ED25519 key fingerprint is SHA256:Vu1s0TzF8kq.", false},
        {"Are you sure you want to continue connecting (yes/no/[fingerprint])? ", false},
        {"Warning: Permanently added '127.0.0.1' (ED25519) to the list of known hosts.", false},
        {"carol@127.0.0.1's password: ", false},
        {"Enter passphrase for key '/home/carol/.ssh/id_ed25519': ", false},
        {"Welcome to the host", false},
        // Blanks in the status columns alone are no item line.
        {"     indented text", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SvnOwnLines::IsOwnLine(QString::fromUtf8(c.line)), c.own);
    }
}
