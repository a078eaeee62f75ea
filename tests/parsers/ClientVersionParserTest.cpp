#include "engine/ClientVersionParser.h"
#include "RecordedOutput.h"

#include <gtest/gtest.h>

TEST(ClientVersionParser, ReadsTheVersionAsAnOrderedNumber)
{
    EXPECT_DOUBLE_EQ(ClientVersionParser::Parse(RecordedOutput("version")), ClientVersionParser::Number(1, 14, 2));
    EXPECT_DOUBLE_EQ(ClientVersionParser::Parse("1.9.7\r"), ClientVersionParser::Number(1, 9, 7));
    EXPECT_DOUBLE_EQ(ClientVersionParser::Parse("svn, version 1.4.3 (r23084)\r   compiled Jan 18 2007\r"),
                     ClientVersionParser::Number(1, 4, 3));
    EXPECT_DOUBLE_EQ(ClientVersionParser::Parse("1.10\r"), ClientVersionParser::Number(1, 10, 0));
    for (const QString& output : {QString(), QString("svn: Login failed"), QString("no version here\r")})
        EXPECT_EQ(ClientVersionParser::Parse(output), 0) << output.toStdString();

    // Versions compare as numbers: 1.14.2 > 1.10 > 1.9.7 > 1.4.3 > 1.3 > 1.2.9.
    const double ordered[] = {ClientVersionParser::Parse("1.2.9"), ClientVersionParser::Number(1, 3),
                              ClientVersionParser::Parse("1.4.3"), ClientVersionParser::Parse("1.9.7"),
                              ClientVersionParser::Parse("1.10"),  ClientVersionParser::Parse("1.14.2"),
                              ClientVersionParser::Parse("2.0.0")};
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(ordered[i - 1], ordered[i]) << i;
}
