/*
 * Checks FetchedFile::Judge, which sorts an svn cat run into Fetched, NotFound or Failed and gives
 * its message, and FetchedFile::WithLineEnds, which rewrites the line ends of fetched content.
 * Judge sees only the printed output and the runner's RunEnd. EndWithStatus builds that end from
 * an exit status, so -1 and every other nonzero status count as failure.
 */
#include "engine/FetchedFile.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using Kind = FetchedFile::Outcome::Kind;

namespace {
// The end the runner tells of a run that svn ended with `exitStatus` (-1: ended by a signal, or
// never started).
RunEnd EndWithStatus(int exitStatus) { return {exitStatus != 0 ? RunVerdict::Failed : RunVerdict::Succeeded, {}}; }
} // namespace

// By the table, a warning alone with status 0 still counts as fetched. Errors for a missing path,
// revision or committed revision give NotFound. A folder, an unreachable repository, a shell error
// or a bare nonzero status give Failed.
TEST(FetchedFile, JudgedByTheErrorLinesAndTheExitStatus)
{
    struct Case {
        const char* name;
        QString output;
        int exitStatus;
        Kind kind;
    };
    // What svn 1.14 prints for `svn cat` of a URL or a working-copy path into a file (only its messages
    // reach the output).
    const Case cases[] = {
        {"fetched", "", 0, Kind::Fetched},
        {"ended before its end, or never started", "", -1, Kind::Failed},
        {"a warning alone", "svn: warning: W000001: something\r", 0, Kind::Fetched},
        {"deleted at HEAD",
         "svn: warning: W160013: '/trunk/b.txt' path not found\rsvn: E200009: Could not cat all targets because some "
         "targets don't exist\rsvn: E200009: Illegal target for the requested operation\r",
         1, Kind::NotFound},
        {"deleted, at a revision without peg", "svn: E160013: File not found: revision 7, path '/trunk/b.txt'\r", 1,
         Kind::NotFound},
        {"before its creation", "svn: E195012: Unable to find repository location for 'x' in revision 1\r", 1,
         Kind::NotFound},
        {"beyond HEAD", "svn: E160006: No such revision 99\r", 1, Kind::NotFound},
        {"a working-copy item never committed", "svn: E195002: Path '/wc/new.txt' has no committed revision\r", 1,
         Kind::NotFound},
        {"a folder",
         "svn: warning: W195007: URL 'file:///r/trunk/sub' refers to a directory\rsvn: E200009: Could not cat all "
         "targets because some targets are directories\rsvn: E200009: Illegal target for the requested operation\r",
         1, Kind::Failed},
        {"no repository", "svn: E170013: Unable to connect to a repository at URL 'file:///x'\r", 1, Kind::Failed},
        {"the file cannot be written", "sh: 1: cannot create /x/y: Permission denied\r", 2, Kind::Failed},
        {"a status without a message", "", 1, Kind::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FetchedFile::Outcome outcome = FetchedFile::Judge(c.output, EndWithStatus(c.exitStatus));
        EXPECT_EQ(outcome.What, c.kind);
        // The message is empty when fetched and the fallback text when nothing was printed.
        // Otherwise it is the whole output less its final CR: "svn: E160006: No such revision 99"
        // plus CR gives the same text without the CR.
        if (c.kind == Kind::Fetched)
            EXPECT_TRUE(outcome.Message.isEmpty());
        else if (c.output.isEmpty())
            EXPECT_EQ(outcome.Message, "The command failed without a message");
        else
            EXPECT_EQ(outcome.Message + "\r", c.output);
    }
}

TEST(FetchedFile, ARunStoppedAtAQuestionIsToldByTheRunnersWordsAlone)
{
    const QString words = QStringLiteral("The command was stopped because it waited for input: Password:");
    // The banner and prompt in the output are dropped; the runner's words alone become the
    // message.
    const FetchedFile::Outcome outcome = FetchedFile::Judge("Banner\rPassword: ", RunEnd{RunVerdict::Failed, words});
    EXPECT_EQ(outcome.What, Kind::Failed);
    EXPECT_EQ(outcome.Message, words);
}

TEST(FetchedFile, LineEndsOfTextFilesBecomeTheSeparator)
{
    struct Case {
        QByteArray content;
        QByteArray separator;
        QByteArray result;
    };
    // CR LF, a lone CR and a lone LF each become the separator, and an empty separator leaves the
    // content as it is. Content holding a NUL byte comes back unchanged even with a separator; the
    // explicit length 9 keeps that NUL inside the array.
    const Case cases[] = {
        {"a\r\nb\rc\nd", "\n", "a\nb\nc\nd"},
        {"a\r\nb\rc\n", "\r", "a\rb\rc\r"},
        {"a\r\nb\rc\n", "", "a\r\nb\rc\n"},
        {"\r\n\r\n", "\n", "\n\n"},
        {"", "\n", ""},
        {QByteArray("bin\r\n\0\rx\n", 9), "\n", QByteArray("bin\r\n\0\rx\n", 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FetchedFile::WithLineEnds(c.content, c.separator), c.result) << c.content.toStdString();
}
