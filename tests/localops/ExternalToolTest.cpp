/*
 * Checks that ExternalTool finds a program on PATH and hands it its arguments unchanged. The
 * fixture writes a shell script into a temporary folder, puts that folder first on PATH for the
 * test and restores PATH afterwards. The script writes each argument it gets on a line of its own.
 */
#include "framework/system/ExternalTool.h"
#include "tests/support/Waiting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A tool on PATH that writes each argument it gets on a line of its own.
class FakeToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_OldPath = qgetenv("PATH");
        QFile tool(m_Dir.path() + "/fake-tool");
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        // The script writes a .tmp file and renames it, so the .args file appears only when
        // complete.
        tool.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                   "mv \"$0.args.tmp\" \"$0.args\"\n");
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_Dir.path().toUtf8() + ":" + m_OldPath);
    }
    void TearDown() override { qputenv("PATH", m_OldPath); }

    QStringList ArgumentsReceived() const
    {
        QFile file(m_Dir.path() + "/fake-tool.args");
        // The tool runs apart from the test, so this polls every 20 ms until its file exists.
        Waiting::Repeat([] { QThread::msleep(20); }, [&file] { return file.exists(); });
        if (!file.open(QIODevice::ReadOnly))
            return {"<tool never ran>"};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_Dir;
    QByteArray m_OldPath;
};

TEST_F(FakeToolTest, ArgumentsArriveOneByOneWithoutAShell)
{
    // Spaces, quotes, $, backticks and a semicolon would be split or run by a shell, so getting
    // them back unchanged shows each went through as one argument.
    const QStringList arguments = {"/tmp/my file.txt", "it's \"quoted\"", "$HOME `id` ;rm -rf x", "Grüße (Head)"};
    ASSERT_TRUE(ExternalTool::Start("fake-tool", arguments));
    EXPECT_EQ(ArgumentsReceived(), arguments);
}

TEST_F(FakeToolTest, AMissingToolIsReportedAndNothingStarts)
{
    EXPECT_TRUE(ExternalTool::Find("no-such-tool-here").isEmpty());
    EXPECT_FALSE(ExternalTool::Start("no-such-tool-here", {"a"}));
    EXPECT_EQ(ExternalTool::Find("fake-tool"), m_Dir.path() + "/fake-tool");
}

} // namespace
