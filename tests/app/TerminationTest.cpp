#include "TestSupport.h"
#include "engine/Settings.h"
#include "tests/support/Waiting.h"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// True once the process has installed a handler for `signal` (its caught-signal mask in /proc).
bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}
}

// The real program, quit by SIGTERM or SIGINT with its main window open, writes its settings as
// the Quit command does and ends with status 0.
TEST(Termination, SignalQuitsTheProgramAndSavesTheSettings)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        PrivateConfigHome home;
        ClientFolders folders;
        {
            Settings stored;
            stored.Load();
            stored.SetSubversionPath(folders.Folder("empty"));
            stored.Save();
        }
        QProcess program;
        program.setProgram(QStringLiteral(VORLANE_BINARY));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        ASSERT_TRUE(program.waitForStarted());
        Waiting::Repeat([&] { program.waitForFinished(10); },
                        [&] { return Catches(program.processId(), signal) || program.state() != QProcess::Running; });
        ASSERT_TRUE(Catches(program.processId(), signal)) << "the program never handled the signal";
        kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(Waiting::kHangGuardMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        Settings stored;
        stored.Load();
        EXPECT_EQ(stored.SubversionPath(), "/usr/bin/");
    }
}
