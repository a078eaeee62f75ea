/*
 * Checks that ClientVersionParser::Parse turns svn's version output into one double that orders
 * versions numerically. The number is found either bare or after "version", and svn warning lines
 * are skipped. A missing patch counts as 0, and empty, unrelated or failed output gives 0.
 */
#include "engine/ClientVersionParser.h"
#include "RecordedOutput.h"

#include <gtest/gtest.h>

namespace {
double Parse(const QString& output, RunVerdict verdict = RunVerdict::Succeeded)
{
    return ClientVersionParser::Parse(output, verdict);
}
}

TEST(ClientVersionParser, ReadsTheVersionAsAnOrderedNumber)
{
    using ClientVersionParser::Number;
    EXPECT_DOUBLE_EQ(Parse(RecordedOutput("version")), Number(1, 14, 2));
    EXPECT_DOUBLE_EQ(Parse("1.9.7\r"), Number(1, 9, 7));
    EXPECT_DOUBLE_EQ(Parse("svn, version 1.4.3 (r23084)\r   compiled Jan 18 2007\r"), Number(1, 4, 3));
    EXPECT_DOUBLE_EQ(Parse("1.10\r"), Number(1, 10, 0));
    // svn's warnings around the answer are no version.
    EXPECT_DOUBLE_EQ(Parse("svn: warning: W1: 2.0, version 3.1\r1.14.2\r"), Number(1, 14, 2));
    for (const QString& output : {QString(), QString("Login failed"), QString("no version here\r")})
        EXPECT_EQ(Parse(output), 0) << output.toStdString();
    // A failed run names no version, whatever it printed.
    EXPECT_EQ(Parse("1.14.2\r", RunVerdict::Failed), 0);

    // Versions compare as numbers: 1.14.2 > 1.10 > 1.9.7 > 1.4.3 > 1.3 > 1.2.9.
    const double ordered[] = {Parse("1.2.9"), Number(1, 3),    Parse("1.4.3"), Parse("1.9.7"),
                              Parse("1.10"),  Parse("1.14.2"), Parse("2.0.0")};
    // Starting at 1 compares each neighbouring pair, so the list must rise strictly; 1.10 above
    // 1.9.7 shows the minor part is compared as a number, not as text.
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(ordered[i - 1], ordered[i]) << i;
}
