#include "engine/LockResultParser.h"
#include "RecordedOutput.h"

#include <gtest/gtest.h>

TEST(LockResultParser, TranslatesLockAnswers)
{
    const QString already = RecordedOutput("lock-already-locked");
    const QString uuid = already.section('\'', 6, 6);
    struct Case {
        QString result;
        QString text;
    };
    const Case cases[] = {
        {RecordedOutput("lock-success"), "'it's.txt' was successfully locked by user 'bob'."},
        {"'a.txt' locked by user 'bob'.\r", "'a.txt' was successfully locked by user 'bob'."},
        {"'o'neil's #2.txt' locked by user 'o'brien'.\r",
         "'o'neil's #2.txt' was successfully locked by user 'o'brien'."},
        {already, "Path '/trunk/it's.txt' is already locked by user 'bob' in filesystem '" + uuid + "'"},
        {"svn: Path '/trunk/a.txt' is already locked by user 'sue' in filesystem '/srv/repo/db'\r",
         "Path '/trunk/a.txt' is already locked by user 'sue' in filesystem '/srv/repo/db'"},
        {RecordedOutput("lock-newer-version"),
         "Lock failed because a newer version of '/trunk/outdated.txt' exists in repository."},
        {"svn: warning: Lock failed: newer version of '/trunk/a.txt' exists\r",
         "Lock failed because a newer version of '/trunk/a.txt' exists in repository."},
        {"svn: Something else went wrong\r", "Something else went wrong\r"},
        {"Nothing svn would say\r", "Nothing svn would say\r"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LockResultParser::TranslateLock(c.result), c.text) << c.result.toStdString();
}

TEST(LockResultParser, TranslatesUnlockAnswers)
{
    const QString notLocked = RecordedOutput("unlock-not-locked");
    EXPECT_EQ(LockResultParser::TranslateUnlock(RecordedOutput("unlock-success")), "'it's.txt' was unlocked.");
    EXPECT_EQ(LockResultParser::TranslateUnlock("'a.txt' unlocked.\r"), "'a.txt' was unlocked.");
    EXPECT_EQ(LockResultParser::TranslateUnlock(notLocked), notLocked);
}
