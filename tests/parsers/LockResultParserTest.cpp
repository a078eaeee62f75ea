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
    const QString uuid = already.section('\'', 6, 6);
    struct Case {
        QString result;
        LockResult read;
        QString text;
    };
    const Case cases[] = {
        {RecordedOutput("lock-success"),
         {Kind::Locked, {"'it's.txt'", "'bob'"}},
         "'it's.txt' was successfully locked by user 'bob'."},
        {"'a.txt' locked by user 'bob'.\r",
         {Kind::Locked, {"'a.txt'", "'bob'"}},
         "'a.txt' was successfully locked by user 'bob'."},
        {"'o'neil's #2.txt' locked by user 'o'brien'.\r",
         {Kind::Locked, {"'o'neil's #2.txt'", "'o'brien'"}},
         "'o'neil's #2.txt' was successfully locked by user 'o'brien'."},
        {already,
         {Kind::AlreadyLocked, {"'/trunk/it's.txt'", "'bob'", "'" + uuid + "'"}},
         "Path '/trunk/it's.txt' is already locked by user 'bob' in filesystem '" + uuid + "'"},
        {"svn: Path '/trunk/a.txt' is already locked by user 'sue' in filesystem '/srv/repo/db'\r",
         {Kind::AlreadyLocked, {"'/trunk/a.txt'", "'sue'", "'/srv/repo/db'"}},
         "Path '/trunk/a.txt' is already locked by user 'sue' in filesystem '/srv/repo/db'"},
        {RecordedOutput("lock-newer-version"),
         {Kind::NewerVersion, {"'/trunk/outdated.txt'"}},
         "Lock failed because a newer version of '/trunk/outdated.txt' exists in repository."},
        {"svn: warning: Lock failed: newer version of '/trunk/a.txt' exists\r",
         {Kind::NewerVersion, {"'/trunk/a.txt'"}},
         "Lock failed because a newer version of '/trunk/a.txt' exists in repository."},
        // An error shows svn's messages without their codes and without a trailing line end.
        {"svn: Something else went wrong\r", {Kind::Error, {"Something else went wrong"}}, "Something else went wrong"},
        {"svn: E170013: Unable to connect\rsvn: E000111: Connection refused\r",
         {Kind::Error, {"Unable to connect\nConnection refused"}},
         "Unable to connect\nConnection refused"},
        {"Nothing svn would say\r", {Kind::Other, {"Nothing svn would say\r"}}, "Nothing svn would say\r"},
        {"", {Kind::Other, {""}}, ""},
    };
    for (const auto& c : cases) {
        const LockResult read = LockResultParser::ReadLock(c.result);
        EXPECT_EQ(read, c.read) << c.result.toStdString();
        EXPECT_EQ(LockResultText(read), c.text) << c.result.toStdString();
    }
}

TEST(LockResultParser, ReadsUnlockAnswers)
{
    const QString notLocked = RecordedOutput("unlock-not-locked");
    EXPECT_EQ(LockResultText(LockResultParser::ReadUnlock(RecordedOutput("unlock-success"))),
              "'it's.txt' was unlocked.");
    EXPECT_EQ(LockResultParser::ReadUnlock("'a.txt' unlocked.\r"), (LockResult{Kind::Unlocked, {"'a.txt'"}}));
    EXPECT_EQ(LockResultText(LockResultParser::ReadUnlock("'a.txt' unlocked.\r")), "'a.txt' was unlocked.");
    EXPECT_EQ(LockResultParser::ReadUnlock(notLocked).kind, Kind::Other);
    EXPECT_EQ(LockResultText(LockResultParser::ReadUnlock(notLocked)), notLocked);
}
