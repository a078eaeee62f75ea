// The child process on a pseudo-terminal: line ends, UTF-8, terminal, environment, input, Close.
#include "framework/process/Shell.h"
#include "RunnerTestSupport.h"
#include "framework/process/ProcessGroupEnd.h"
#include "framework/process/SessionProbe.h"

#include "tests/support/QStringPrinter.h"
#include "tests/support/Waiting.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>

namespace {

class RecordingShell : public Shell {
public:
    QString output;
    int completions = 0;
    int waits = 0;

    // Polls until the process has ended.
    QString RunToEnd(const QString& command)
    {
        Execute(command);
        PollUntil([this] { return completions > 0; });
        return output;
    }
    void PollUntil(const std::function<bool()>& done)
    {
        Waiting::Repeat([this] { Poll(50); }, done);
    }

protected:
    void DataAvailable() override { output += ReadAll(); }
    void Completed() override
    {
        output += ReadAll();
        ++completions;
    }
    void WaitingForInput() override { ++waits; }
};

// Lets the event loop run until none of the processes exists.
bool WaitUntilGone(std::initializer_list<int> pids)
{
    return Waiting::Until([&] { return std::none_of(pids.begin(), pids.end(), ProcessExists); });
}

} // namespace

TEST(Shell, EveryLineEndBecomesOneCr)
{
    RecordingShell shell;
    EXPECT_EQ(shell.RunToEnd(QStringLiteral("printf 'a\\nb\\r\\nc\\rd\\n\\n'")), QStringLiteral("a\rb\rc\rd\r\r"));
    EXPECT_EQ(shell.completions, 1);
    EXPECT_FALSE(shell.IsRunning());
}

TEST(Shell, PiecesSplitBetweenReadsAreJoined)
{
    // A CR LF pair and a three-byte UTF-8 character (the euro sign) each cut between two writes.
    RecordingShell shell;
    QString out =
        shell.RunToEnd(QStringLiteral("printf 'x\\r'; sleep 0.2; printf '\\ny\\342'; sleep 0.2; printf '\\202\\254z'"));
    EXPECT_EQ(out, QStringLiteral("x\ry\u20ACz"));
}

TEST(Shell, AByteOrderMarkIsACharacterLikeAnyOther)
{
    // The output begins with one, as svn's listing does when the first name begins with one.
    RecordingShell shell;
    const QString mark(QChar(QChar::ByteOrderMark));
    EXPECT_EQ(shell.RunToEnd(QStringLiteral("printf '\\357\\273\\277a\\n\\357\\273\\277b\\n'")),
              mark + "a\r" + mark + "b\r");
}

TEST(Shell, BrokenUtf8AtTheEndIsStillHandedOut)
{
    RecordingShell shell;
    QString out = shell.RunToEnd(QStringLiteral("printf 'ok\\342'"));
    EXPECT_TRUE(out.startsWith(QStringLiteral("ok")));
    EXPECT_EQ(out.size(), 3);
}

TEST(Shell, RunsOnItsOwnTerminalWithoutEcho)
{
    RecordingShell shell;
    QString out = shell.RunToEnd(
        QStringLiteral("test -t 0 && test -t 1 && test -t 2 && echo tty; stty -a </dev/tty | grep -o -- '-echo '"));
    EXPECT_EQ(out, QStringLiteral("tty\r-echo \r"));
}

TEST(Shell, ChildEnvironmentAndFolder)
{
    qputenv("LANGUAGE", "de");
    qputenv("LC_ALL", "de_DE.UTF-8");
    RecordingShell shell;
    QString out = shell.RunToEnd(QStringLiteral("echo \"$LC_ALL|${LANGUAGE-unset}|$(ls -A | wc -l)\"; stat -c %a ."));
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    EXPECT_EQ(out, QStringLiteral("C.UTF-8|unset|0\r700\r"));
}

TEST(Shell, StandardInputIsGivenThenEnds)
{
    RecordingShell shell;
    shell.SetStandardInput("first line\nsecond\n");
    EXPECT_EQ(shell.RunToEnd(QStringLiteral("cat")), QStringLiteral("first line\rsecond\r"));
    // Applies to one run only: the next reads the terminal, which a written line answers.
    shell.output.clear();
    shell.completions = 0;
    shell.Execute(QStringLiteral("read -r answer; echo \"got $answer\""));
    shell.WriteLine(QStringLiteral("yes"));
    shell.PollUntil([&] { return shell.completions > 0; });
    EXPECT_EQ(shell.output, QStringLiteral("got yes\r"));
}

TEST(Shell, ABlockedTerminalReadIsReported)
{
    RecordingShell shell;
    shell.Execute(QStringLiteral("printf 'Passphrase: '; read -r x </dev/tty; echo never"));
    shell.PollUntil([&] { return shell.waits > 0; });
    EXPECT_EQ(shell.waits, 1);
    EXPECT_TRUE(shell.IsRunning());
    EXPECT_EQ(shell.output, QStringLiteral("Passphrase: "));
    shell.Close();
    EXPECT_FALSE(shell.IsRunning());
}

TEST(Shell, QuietWorkIsNotTakenForAWait)
{
    RecordingShell shell;
    shell.SetStandardInput("");
    EXPECT_EQ(shell.RunToEnd(QStringLiteral("sleep 0.8; read -r x; echo done")), QStringLiteral("done\r"));
    EXPECT_EQ(shell.waits, 0);
}

TEST(Shell, CloseEndsTheWholeProcessGroupAndReportsNothing)
{
    RecordingShell shell;
    QString pidFile =
        QDir::tempPath() + QStringLiteral("/vorlane-shell-close-%1").arg(QCoreApplication::applicationPid());
    shell.Execute(QStringLiteral("trap '' TERM HUP; sleep 30 & echo $! > '%1'; sleep 30").arg(pidFile));
    // The redirection creates the file before echo writes the number: wait for the whole line.
    QByteArray pidText;
    shell.PollUntil([&] {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly))
            pidText = file.readAll();
        return pidText.endsWith('\n');
    });
    QFile::remove(pidFile);
    int background = pidText.trimmed().toInt();
    int interpreter = shell.ProcessId();
    ASSERT_GT(background, 0);
    // The interpreter and both sleeps ignore SIGTERM and the hang-up of their terminal, so the
    // group ends only on SIGKILL after the grace time, which follows on the event loop: Close does
    // not wait for it.
    shell.Close();
    EXPECT_TRUE(ProcessExists(interpreter));
    EXPECT_FALSE(shell.IsRunning());
    EXPECT_TRUE(WaitUntilGone({interpreter, background}));
    shell.Poll(50);
    EXPECT_EQ(shell.completions, 0);
}

// When the program ends, no event loop follows the runs it closed: ending them then still ends a
// group that goes on SIGTERM and kills one that ignores it, after the grace.
TEST(Shell, ClosedRunsAreEndedWithoutTheEventLoop)
{
    RecordingShell yielding;
    RecordingShell stubborn;
    yielding.Execute(QStringLiteral("echo ready; sleep 30 & wait"));
    stubborn.Execute(QStringLiteral("trap '' TERM HUP; echo ready; sleep 30"));
    for (RecordingShell* shell : {&yielding, &stubborn})
        shell->PollUntil([shell] { return shell->output.contains(QStringLiteral("ready")); });
    const int yieldingSession = yielding.ProcessId();
    const int stubbornSession = stubborn.ProcessId();
    yielding.Close();
    stubborn.Close();
    ProcessGroupEnd::EndAllNow();
    EXPECT_TRUE(SessionProbe::Members(yieldingSession).empty());
    EXPECT_TRUE(SessionProbe::Members(stubbornSession).empty());
    EXPECT_TRUE(yielding.ClosedProcessesGone());
    EXPECT_TRUE(stubborn.ClosedProcessesGone());
}

TEST(Shell, ACommandLongerThanOneArgumentRuns)
{
    RecordingShell shell;
    const QString word(300 * 1024, QLatin1Char('x'));
    EXPECT_EQ(shell.RunToEnd(QStringLiteral("A=1\nprintf %s '%1' | wc -c; echo $A").arg(word)),
              QStringLiteral("307200\r1\r"));
}

TEST(Shell, EventsComeFromTheEventLoop)
{
    RecordingShell shell;
    shell.Execute(QStringLiteral("echo one; sleep 0.1; echo two"));
    Waiting::Until([&] { return shell.completions > 0; });
    EXPECT_EQ(shell.output, QStringLiteral("one\rtwo\r"));
    EXPECT_EQ(shell.completions, 1);
}

TEST(Shell, ANewCommandEndsTheRunningOne)
{
    RecordingShell shell;
    shell.Execute(QStringLiteral("sleep 30"));
    int first = shell.ProcessId();
    EXPECT_EQ(shell.RunToEnd(QStringLiteral("echo second")), QStringLiteral("second\r"));
    // The first one ends on the event loop.
    EXPECT_TRUE(WaitUntilGone({first}));
    EXPECT_EQ(shell.completions, 1);
}

TEST(Shell, TheExitStatusIsKeptOnceTheProcessHasEnded)
{
    const std::pair<const char*, int> cases[] = {{"true", 0}, {"exit 3", 3}, {"kill -KILL $$", -1}};
    for (const auto& [command, status] : cases) {
        RecordingShell shell;
        shell.RunToEnd(QString::fromLatin1(command));
        EXPECT_EQ(shell.ExitStatus(), status) << command;
    }
    RecordingShell running;
    running.Execute(QStringLiteral("sleep 5"));
    EXPECT_EQ(running.ExitStatus(), -1);
    running.Close();
    EXPECT_EQ(running.ExitStatus(), -1);
}
