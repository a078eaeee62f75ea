// The answer of an asynchronous run in a file, read while svn writes it, beside the terminal: each
// is handed out in whole lines, so a line of the one never cuts a line of the other, and what is
// left comes at the end, the terminal's on a line of its own.
#include "engine/AsyncAnswerFile.h"

#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

TEST(AsyncAnswerFile, FileAndTerminalAreHandedOutInWholeLines)
{
    // A step writes into the file and reads it, or brings a piece of the terminal.
    struct Step {
        QByteArray written;
        QString terminal;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QString terminalRest; // the terminal's last piece, read at the end
        QStringList pieces;   // handed out while the run goes
        QString rest;         // handed out at the end
    };
    const Case cases[] = {
        {"whole lines of both",
         {{"one\ntwo\n", {}}, {{}, "svn: warning: W1: w\r"}},
         {},
         {"one\rtwo\r", "svn: warning: W1: w\r"},
         {}},
        {"lines cut in the file", {{"o", {}}, {"ne\ntw", {}}, {"o\r\nthree", {}}}, {}, {"one\r", "two\r"}, "three"},
        {"a line cut on the terminal",
         {{{}, "svn: war"}, {"one\n", {}}, {{}, "ning: W1\rsvn: E"}},
         "2: e\r",
         {"one\r", "svn: warning: W1\r"},
         "svn: E2: e\r"},
        {"the file's last line and a message at the end",
         {{"one\ntwo", {}}},
         "svn: E2: e\r",
         {"one\r"},
         "two\rsvn: E2: e\r"},
        {"a question without a line end", {{"one\n", {}}, {{}, "Password: "}}, {}, {"one\r"}, "Password: "},
        {"the file's last line alone", {{"one\ntwo", {}}}, {}, {"one\r"}, "two"},
        {"nothing at all", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsyncAnswerFile answer;
        ASSERT_TRUE(answer.IsOpen());
        QFile svn(answer.Destination().ShellPath());
        ASSERT_TRUE(svn.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        QStringList pieces;
        for (const Step& step : c.steps) {
            ASSERT_EQ(svn.write(step.written), step.written.size());
            const QString piece = step.terminal.isNull() ? answer.ReadWritten() : answer.TerminalLines(step.terminal);
            if (!piece.isEmpty())
                pieces << piece;
        }
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(answer.Rest(c.terminalRest), c.rest);
    }
}

TEST(AsyncAnswerFile, TheFileGoesWithTheAnswer)
{
    QString path;
    {
        AsyncAnswerFile answer;
        ASSERT_TRUE(answer.IsOpen());
        path = answer.Destination().ShellPath();
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));
}
