/*
 * Checks that LockResultParser reads svn's answers to lock and unlock into a LockResult, which is
 * a kind plus quoted arguments, and that LockResultText turns each result into the text shown.
 * Each case pairs raw output and the run's verdict with the expected LockResult and text. The
 * outputs are recorded svn answers and hand-written lines with CR ends. Names keep their quotes
 * even when they hold quotes or "svn:". Messages of a failed run lose the "svn:" prefix and codes,
 * and their lines are joined with '\n'. Output that is not recognised passes through unchanged.
 */
#include "engine/LockResultParser.h"
#include "RecordedOutput.h"
#include "app/localization/LockResultText.h"

#include <gtest/gtest.h>

namespace {
using Kind = LockResult::Kind;
}

TEST(LockResultParser, ReadsLockAnswersIntoKindsAndTexts)
{
    const QString already = RecordedOutput("lock-already-locked");
    // Splitting on single quotes, the file name's own apostrophe splits "/trunk/it's.txt" across
    // sections 1 and 2. The user is then section 4, and the filesystem name inside the last quote
    // pair is section 6.
    const QString uuid = already.section('\'', 6, 6);
    constexpr RunVerdict ok = RunVerdict::Succeeded;
    constexpr RunVerdict failed = RunVerdict::Failed;
    struct Case {
        QString result;
        RunVerdict verdict;
        LockResult read;
        QString text;
    };
    // The Other cases show that unrecognised output, even an empty string, is kept whole with its
    // CR. The stopped-run case shows that the runner's own words, with no "svn:" prefix, become an
    // Error under a failed verdict.
    const Case cases[] = {
        {RecordedOutput("lock-success"),
         ok,
         {Kind::Locked, {"'it's.txt'", "'bob'"}},
         "'it's.txt' was successfully locked by user 'bob'."},
        {"'a.txt' locked by user 'bob'.\r",
         ok,
         {Kind::Locked, {"'a.txt'", "'bob'"}},
         "'a.txt' was successfully locked by user 'bob'."},
        {"'o'neil's #2.txt' locked by user 'o'brien'.\r",
         ok,
         {Kind::Locked, {"'o'neil's #2.txt'", "'o'brien'"}},
         "'o'neil's #2.txt' was successfully locked by user 'o'brien'."},
        {already,
         failed,
         {Kind::AlreadyLocked, {"'/trunk/it's.txt'", "'bob'", "'" + uuid + "'"}},
         "Path '/trunk/it's.txt' is already locked by user 'bob' in filesystem '" + uuid + "'"},
        {"svn: Path '/trunk/a.txt' is already locked by user 'sue' in filesystem '/srv/repo/db'\r",
         failed,
         {Kind::AlreadyLocked, {"'/trunk/a.txt'", "'sue'", "'/srv/repo/db'"}},
         "Path '/trunk/a.txt' is already locked by user 'sue' in filesystem '/srv/repo/db'"},
        {RecordedOutput("lock-newer-version"),
         failed,
         {Kind::NewerVersion, {"'/trunk/outdated.txt'"}},
         "Lock failed because a newer version of '/trunk/outdated.txt' exists in repository."},
        {"svn: warning: Lock failed: newer version of '/trunk/a.txt' exists\r",
         failed,
         {Kind::NewerVersion, {"'/trunk/a.txt'"}},
         "Lock failed because a newer version of '/trunk/a.txt' exists in repository."},
        // An error shows svn's messages without their codes and without a trailing line end.
        {"svn: Something else went wrong\r",
         failed,
         {Kind::Error, {"Something else went wrong"}},
         "Something else went wrong"},
        {"svn: E170013: Unable to connect\rsvn: E000111: Connection refused\r",
         failed,
         {Kind::Error, {"Unable to connect\nConnection refused"}},
         "Unable to connect\nConnection refused"},
        {"Nothing svn would say\r", ok, {Kind::Other, {"Nothing svn would say\r"}}, "Nothing svn would say\r"},
        {"", ok, {Kind::Other, {""}}, ""},
        // Names are names, whatever they hold; the runner's own words are shown as they are.
        {"'svn: x.txt' locked by user 'bob'.\r",
         ok,
         {Kind::Locked, {"'svn: x.txt'", "'bob'"}},
         "'svn: x.txt' was successfully locked by user 'bob'."},
        {"The command was stopped by the user",
         failed,
         {Kind::Error, {"The command was stopped by the user"}},
         "The command was stopped by the user"},
    };
    // Each case checks both the parsed result and its text, so a correct parse rendered wrongly
    // still fails.
    for (const auto& c : cases) {
        const LockResult read = LockResultParser::ReadLock(c.result, c.verdict);
        EXPECT_EQ(read, c.read) << c.result.toStdString();
        EXPECT_EQ(LockResultText(read), c.text) << c.result.toStdString();
    }
}

TEST(LockResultParser, ReadsUnlockAnswers)
{
    const QString notLocked = RecordedOutput("unlock-not-locked");
    constexpr RunVerdict ok = RunVerdict::Succeeded;
    EXPECT_EQ(LockResultText(LockResultParser::ReadUnlock(RecordedOutput("unlock-success"), ok)),
              "'it's.txt' was unlocked.");
    // The expected value is wrapped in parentheses so the commas inside its braces do not split
    // the macro's arguments.
    EXPECT_EQ(LockResultParser::ReadUnlock("'a.txt' unlocked.\r", ok), (LockResult{Kind::Unlocked, {"'a.txt'"}}));
    EXPECT_EQ(LockResultText(LockResultParser::ReadUnlock("'a.txt' unlocked.\r", ok)), "'a.txt' was unlocked.");
    // Unlike the failed lock cases, a failed unlock that is not recognised stays Kind::Other. Its
    // text is svn's whole output, unchanged.
    EXPECT_EQ(LockResultParser::ReadUnlock(notLocked, RunVerdict::Failed).kind, Kind::Other);
    EXPECT_EQ(LockResultText(LockResultParser::ReadUnlock(notLocked, RunVerdict::Failed)), notLocked);
}
