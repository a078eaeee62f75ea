// The run protocol: synchronous and asynchronous runs, the ssh answer, failed logins, unanswered
// prompts and the debug log. Plain shell commands stand in for svn.
#include "RunnerTestSupport.h"
#include "app/App.h"
#include "engine/AsyncWindow.h"
#include "engine/LocalRoot.h"
#include "engine/ShellQuoting.h"
#include "engine/SubVersionShell.h"
#include "framework/process/UserCommand.h"

#include "tests/support/QStringPrinter.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

class Receiver : public AsyncWindow {
public:
    QStringList pieces;
    int completions = 0;
    RunEnd end;
    SubVersionShell* stopOnFirstPiece = nullptr;
    // A line to run synchronously on this shell when the run has ended.
    SubVersionShell* runAfterEnd = nullptr;
    QString nextLine;
    QString nextOutput;

protected:
    void AsyncData(const QString& piece) override
    {
        pieces << piece;
        if (stopOnFirstPiece)
            stopOnFirstPiece->StopAsyncEvents();
    }
    void AsyncDataComplete(const RunEnd& runEnd) override
    {
        ++completions;
        end = runEnd;
        if (runAfterEnd)
            nextOutput = runAfterEnd->RunCommand(nextLine);
    }
};

class Runner : public ::testing::Test {
protected:
    void SetUp() override
    {
        while (App().Log.Count() > 0)
            App().Log.Remove(0);
    }
    QString LastLog() const { return App().Log.Item(App().Log.Count() - 1); }

    SubVersionShell shell{App().Log, *App().SettingsManager};
};

} // namespace

TEST_F(Runner, SynchronousRunAnswersTheOutputAndLogsIt)
{
    EXPECT_EQ(shell.RunCommand("echo one; echo two >&2"), "one\rtwo\r");
    EXPECT_TRUE(shell.Done());
    EXPECT_FALSE(shell.IsRunning());
    EXPECT_EQ(shell.RunCommand("true"), "");
    ASSERT_EQ(App().Log.Count(), 2);
    EXPECT_EQ(App().Log.Item(0), "echo one; echo two >&2\none\rtwo\r");
    EXPECT_EQ(App().Log.Item(1), "true\n");
}

TEST_F(Runner, RunIntoAFileAnswersTheMessagesThenTheFileAndLogsBoth)
{
    // The terminal brings the messages, the file what the line wrote into it, with CR line ends.
    QString line;
    const QString out = shell.RunCommandIntoFile([&line](const FolderItem& destination) {
        line = "echo 'svn: warning: W1: w' >&2; printf 'one\\ntwo\\r\\nthree\\n' > " +
            Utilities::ShellQuote(destination.ShellPath()) + "; printf 'svn: E2: e' >&2";
        return line;
    });
    EXPECT_EQ(out, "svn: warning: W1: w\rsvn: E2: e\rone\rtwo\rthree\r");
    EXPECT_EQ(LastLog(), line + "\n" + out);
    EXPECT_EQ(shell.RunCommandIntoFile([](const FolderItem& destination) {
        return "printf 'only' > " + Utilities::ShellQuote(destination.ShellPath());
    }),
              "only");

    // A run that the runner ends answers its own message alone, as on the terminal.
    EXPECT_EQ(shell.RunCommandIntoFile([](const FolderItem& destination) {
        return "echo partial > " + Utilities::ShellQuote(destination.ShellPath()) + "; read -r p </dev/tty";
    }),
              "The command was stopped because it waited for input");
}

// What svn wrote into the file reads as UTF-8 with every line end as one CR, whichever line ends it
// holds, with or without messages before it.
TEST_F(Runner, RunIntoAFileGivesTheFileAsTextWithCrLineEnds)
{
    struct Case {
        const char* name;
        const char* written; // printf's format: octal escapes give any byte
        QString text;
    };
    const Case cases[] = {
        {"LF line ends", "one\\ntwo\\n", "one\rtwo\r"},
        {"CR LF line ends", "one\\r\\ntwo\\r\\n", "one\rtwo\r"},
        {"a CR alone", "one\\rtwo", "one\rtwo"},
        {"a CR before a CR LF", "one\\r\\r\\ntwo", "one\r\rtwo"},
        {"all three line ends", "a\\nb\\r\\nc\\rd\\n", "a\rb\rc\rd\r"},
        {"text beyond ASCII", "caf\\303\\251 \\342\\202\\254\\n", QString::fromUtf8("café €\r")},
        {"a byte that is no UTF-8", "a\\377b", QString("a") + QChar(QChar::ReplacementCharacter) + "b"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = [&c](const FolderItem& destination) {
            return QString("printf '") + c.written + "' > " + Utilities::ShellQuote(destination.ShellPath());
        };
        EXPECT_EQ(shell.RunCommandIntoFile(line), c.text);
        const auto withMessage = [&line](const FolderItem& destination) {
            return "printf 'svn: warning: W1: w' >&2; " + line(destination);
        };
        EXPECT_EQ(shell.RunCommandIntoFile(withMessage), "svn: warning: W1: w\r" + c.text);
        EXPECT_TRUE(LastLog().endsWith("\nsvn: warning: W1: w\r" + c.text));
    }
}

// The verdict of a synchronous run: svn's exit status through the interpreter, or the runner's own
// end of the run; what the output begins with decides nothing.
TEST_F(Runner, TheVerdictOfARunIsItsExitStatusOrTheRunnersEnd)
{
    struct Case {
        const char* name;
        QString line;
        bool failed;
    };
    const Case cases[] = {
        {"exit status 0", "echo 'svn: E1: printed as data'", false},
        {"exit status 1", "echo data; exit 1", true},
        {"exit status 1 and nothing printed", "exit 1", true},
        {"a line the interpreter cannot run", "/nonexistent/svn info", true},
        {"ended by a signal", "kill -TERM $$", true},
        {"ended by the runner: a wait for input", "read -r p </dev/tty", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.RunCommand(c.line);
        EXPECT_EQ(shell.LastRunFailed(), c.failed);
        shell.RunCommandIntoFile([&c](const FolderItem&) { return c.line; });
        EXPECT_EQ(shell.LastRunFailed(), c.failed);
    }
}

// A run that failed and printed nothing answers the runner's words for that, so that no caller
// shows an empty text or takes the empty answer for a success.
TEST_F(Runner, ARunThatFailsWithoutAWordAnswersTheRunnersWords)
{
    const QString words = "The command failed without a message";
    EXPECT_EQ(shell.RunCommand("exit 3"), words);
    EXPECT_EQ(LastLog(), "exit 3\n" + words);
    EXPECT_EQ(shell.RunCommandIntoFile([](const FolderItem&) { return "echo; exit 3"; }), words);
    EXPECT_EQ(shell.RunCommand("echo said; exit 3"), "said\r");
    EXPECT_EQ(shell.RunCommand("true"), "");
}

// Work of the caller's given to a run into a file runs once while the line runs (the line here
// answers only when it sees a mark that the work leaves; it gives up after a while so that a
// failure cannot hang), and once before the answer when the line never runs.
TEST_F(Runner, WorkGivenToARunIntoAFileRunsOnceWhileTheLineRuns)
{
    QTemporaryDir dir;
    const QString mark = Utilities::ShellQuote(dir.filePath("mark"));
    int works = 0;
    bool running = false;
    const QString out = shell.RunCommandIntoFile(
        [&](const FolderItem& destination) {
            return "for i in $(seq 3000); do [ -e " + mark + " ] && break; sleep 0.01; done; [ -e " + mark +
                " ] && echo answered > " + Utilities::ShellQuote(destination.ShellPath());
        },
        [&] {
            ++works;
            running = shell.IsRunning();
            QFile(dir.filePath("mark")).open(QIODevice::WriteOnly);
        });
    EXPECT_EQ(out, "answered\r");
    EXPECT_EQ(works, 1);
    EXPECT_TRUE(running);

    // A command the user stopped starts no run; the work is done all the same, once.
    const UserCommand::Scope command;
    UserCommand::NoteStop();
    works = 0;
    EXPECT_EQ(shell.RunCommandIntoFile([](const FolderItem&) { return "true"; }, [&] { ++works; }),
              "The command was stopped by the user");
    EXPECT_EQ(works, 1);
}

// What svn has written so far reaches the caller while the line runs, whole lines only and growing,
// and all of it at the end (the line here writes its second line only once the caller saw the first;
// it gives up after a while so that a failure cannot hang).
TEST_F(Runner, WhatARunIntoAFileWroteSoFarIsHandedOverWhileItRuns)
{
    QTemporaryDir dir;
    const QString mark = Utilities::ShellQuote(dir.filePath("mark"));
    QStringList seen;
    const QString out = shell.RunCommandIntoFile(
        [&](const FolderItem& destination) {
            const QString file = Utilities::ShellQuote(destination.ShellPath());
            return "printf 'one\\ntw' > " + file + "; for i in $(seq 3000); do [ -e " + mark +
                " ] && break; sleep 0.01; done; printf 'o\\n' >> " + file;
        },
        {},
        [&](QStringView written) {
            seen << written.toString();
            if (written == u"one\r")
                QFile(dir.filePath("mark")).open(QIODevice::WriteOnly);
        });
    EXPECT_EQ(out, "one\rtwo\r");
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.contains("one\r")) << seen.join('|').toStdString();
    EXPECT_EQ(seen.last(), "one\rtwo\r");
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i].startsWith(seen[i - 1]));
}

TEST_F(Runner, PrefixScriptRunsFirstWithLfLineEnds)
{
    App().SettingsManager->SetPrefixScript("A=1\r\nB=2\r\n");
    QString out = shell.RunCommand("echo $A$B");
    App().SettingsManager->SetPrefixScript("");
    EXPECT_EQ(out, "12\r");
    EXPECT_EQ(LastLog(), "echo $A$B\n12\r"); // the script is not logged
}

TEST_F(Runner, LogKeepsTheLast100Runs)
{
    for (int run = 0; run <= 100; ++run)
        shell.RunCommand(QStringLiteral(": %1").arg(run));
    ASSERT_EQ(App().Log.Count(), 100);
    EXPECT_EQ(App().Log.Item(0), ": 1\n");
    EXPECT_EQ(LastLog(), ": 100\n");
}

TEST_F(Runner, RunCommandsRunsEachLineAndAnEmptyListNothing)
{
    shell.RunCommands(StringArray());
    EXPECT_EQ(App().Log.Count(), 0);
    EXPECT_FALSE(shell.LastRunFailed());
    StringArray lines;
    lines.Append("echo a");
    lines.Append("echo b");
    shell.RunCommands(lines);
    ASSERT_EQ(App().Log.Count(), 2);
    EXPECT_EQ(App().Log.Item(1), "echo b\nb\r");
    EXPECT_FALSE(shell.LastRunFailed());

    // A line that fails fails the batch, also when a later one succeeds; every line still runs.
    StringArray failing;
    failing.Append("exit 3");
    failing.Append("echo c");
    shell.RunCommands(failing);
    EXPECT_TRUE(shell.LastRunFailed());
    ASSERT_EQ(App().Log.Count(), 4);
    EXPECT_EQ(App().Log.Item(3), "echo c\nc\r");
}

TEST_F(Runner, AsynchronousRunDeliversPiecesThenCompletesOnce)
{
    Receiver receiver;
    shell.RunCommandAsync("echo one; sleep 0.2; echo two", &receiver);
    EXPECT_FALSE(shell.Done());
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces.join(""), "one\rtwo\r");
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(LastLog(), "\necho one; sleep 0.2; echo two\none\rtwo\r");
}

// The end of an asynchronous run carries its verdict, as a synchronous run leaves it: svn's exit
// status through the interpreter, or the runner's own end, whose words come with it and are no
// piece of the output.
TEST_F(Runner, TheEndOfAnAsynchronousRunCarriesItsVerdict)
{
    struct Case {
        const char* name;
        QString line;
        RunVerdict verdict;
        QString words;
    };
    const Case cases[] = {
        {"exit status 0", "echo 'svn: E1: printed as data'", RunVerdict::Succeeded, ""},
        {"exit status 1", "echo data; exit 1", RunVerdict::Failed, ""},
        {"exit status 1 and nothing printed", "exit 1", RunVerdict::Failed, ""},
        {"ended by a signal", "kill -TERM $$", RunVerdict::Failed, ""},
        {"ended by the runner: a wait for input", "printf 'Sure? '; read -r p </dev/tty", RunVerdict::Failed,
         "The command was stopped because it waited for input: Sure?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver receiver;
        shell.RunCommandAsync(c.line, &receiver);
        WaitForEnd(shell);
        EXPECT_EQ(receiver.completions, 1);
        EXPECT_EQ(receiver.end.Verdict, c.verdict);
        EXPECT_EQ(receiver.end.RunnerMessage, c.words);
        EXPECT_FALSE(receiver.pieces.join("").contains("waited for input"));
    }
}

TEST_F(Runner, ReceiverMayRunTheNextCommandWhenTheRunHasEnded)
{
    Receiver receiver;
    receiver.runAfterEnd = &shell;
    receiver.nextLine = "echo next";
    shell.RunCommandAsync("echo first", &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(receiver.nextOutput, "next\r");
    ASSERT_EQ(App().Log.Count(), 2);
    EXPECT_EQ(App().Log.Item(0), "\necho first\nfirst\r");
    EXPECT_EQ(App().Log.Item(1), "echo next\nnext\r");
}

TEST_F(Runner, CompletionWithNothingLeftStillDeliversAnEmptyPiece)
{
    Receiver receiver;
    shell.RunCommandAsync("true", &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces, QStringList{""});
    EXPECT_EQ(receiver.completions, 1);
}

TEST_F(Runner, ReceiverThatStopsInItsFirstPieceHearsNoMore)
{
    Receiver receiver;
    receiver.stopOnFirstPiece = &shell;
    shell.RunCommandAsync("echo one; sleep 0.2; echo two", &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces, QStringList{"one\r"});
    EXPECT_EQ(receiver.completions, 0);
    EXPECT_EQ(App().Log.Count(), 0);
}

TEST_F(Runner, ReceiverDeletedDuringTheRunIsNotCalled)
{
    auto* receiver = new Receiver;
    shell.RunCommandAsync("sleep 0.2; echo late", receiver);
    delete receiver;
    WaitForEnd(shell);
    EXPECT_TRUE(shell.Done());
}

TEST_F(Runner, CredentialsPromptThatWaitsIsAFailedLogin)
{
    const QString prompt = "echo before; echo 'Authentication realm: <svn://h> r'; printf \"Password for 'bob': \"; "
                           "read -r p </dev/tty";
    EXPECT_EQ(shell.RunCommand(prompt), "Login failed");
    EXPECT_FALSE(shell.IsRunning());
    EXPECT_EQ(LastLog(), prompt + "\nLogin failed");

    // The words end an asynchronous run, on a line of their own in its log entry.
    Receiver receiver;
    shell.RunCommandAsync(prompt, &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces.join(""), "before\rAuthentication realm: <svn://h> r\rPassword for 'bob': ");
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(receiver.end.Verdict, RunVerdict::Failed);
    EXPECT_EQ(receiver.end.RunnerMessage, "Login failed");
    EXPECT_EQ(LastLog(),
              "\n" + prompt + "\nbefore\rAuthentication realm: <svn://h> r\rPassword for 'bob': \rLogin failed");
    EXPECT_FALSE(shell.IsRunning());

    // The words as data, at the start of the output or of a piece, are only output.
    EXPECT_EQ(shell.RunCommand("echo 'Authentication realm: y'; sleep 0.2; echo 'Authentication realm: z'"),
              "Authentication realm: y\rAuthentication realm: z\r");
}

TEST_F(Runner, ArmedSshPromptIsAnsweredAndNeverShown)
{
    const QString password = QStringLiteral("s3cr'et pw");
    LocalRoot bob(FolderItem("/wc"), "bob", password);
    shell.ProcessServerPath("svn+ssh://Host.example/repo", bob);
    QString line = "printf \"bob@host.example's password: \"; read -r p </dev/tty; echo \"len ${#p}\"";
    QString out = shell.RunCommand(line);
    EXPECT_EQ(out, "len 10\r");
    EXPECT_FALSE(LastLog().contains(password));

    Receiver receiver;
    shell.RunCommandAsync("echo hi; " + line, &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces.join(""), "hi\rlen 10\r");
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(LastLog(), "\necho hi; " + line + "\nhi\rbob@host.example's password: len 10\r");
}

TEST_F(Runner, SshPromptIsAnsweredAtMostThreeTimesPerRun)
{
    LocalRoot bob(FolderItem("/wc"), "bob", "pw");
    shell.ProcessServerPath("svn+ssh://host/repo", bob);
    QString line = "for i in 1 2 3 4; do printf \"bob@host's password: \"; read -r p </dev/tty; echo \"try $i\"; done";
    QString out = shell.RunCommand(line);
    EXPECT_TRUE(out.startsWith("The command was stopped because it waited for input: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("bob@host's password:")) << out.toStdString();
    EXPECT_FALSE(shell.IsRunning());
    // The next run may answer again.
    EXPECT_EQ(shell.RunCommand("printf \"bob@host's password: \"; read -r p </dev/tty; echo ok"), "ok\r");
}

TEST_F(Runner, UnansweredPromptEndsTheRunWithAnError)
{
    // The message holds the whole question on one line: what was printed since svn's last line
    // of its own (a message, the heading an update prints before it connects, the start of an XML
    // answer, or a line of what an update, a check-out or a commit did).
    const QString stopped = "The command was stopped because it waited for input: ";
    const QString hostKey = "The authenticity of host '[h]:22 ([127.0.0.1]:22)' can't be established.\\n"
                            "ED25519 key fingerprint is SHA256:AbC.\\nAre you sure (yes/no/[fingerprint])? ";
    const QString hostKeyText = "The authenticity of host '[h]:22 ([127.0.0.1]:22)' can't be established. "
                                "ED25519 key fingerprint is SHA256:AbC. Are you sure (yes/no/[fingerprint])?";
    struct Case {
        QString before;
        QString question;
        QString message;
    };
    const Case cases[] = {
        {"", "Enter passphrase for key 'k': ", stopped + "Enter passphrase for key 'k':"},
        {"", hostKey, stopped + hostKeyText},
        {"echo \"Updating '.':\"; ", hostKey, stopped + hostKeyText},
        {"echo 'svn: warning: W1: w'; ", "Password: ", stopped + "Password:"},
        {"echo 'A    x'; echo \"Fetching external item into 'ext':\"; ", "Password: ", stopped + "Password:"},
        {"echo '<?xml version=\"1.0\" encoding=\"UTF-8\"?>'; echo '<log>'; ", hostKey, stopped + hostKeyText},
        {"echo \"Updating '.':\"; echo 'A    x.txt'; echo 'A    y.txt'; echo ' U   .'; ", hostKey,
         stopped + hostKeyText},
        {"echo 'A    co/a.txt'; echo 'A    co/sub'; ", "Password: ", stopped + "Password:"},
        {"echo 'Sending        a.txt'; ", "Password: ", stopped + "Password:"},
        {"echo 'Updated external to revision 3.'; echo; ", "Password: ", stopped + "Password:"},
        // The end of the output that the runner keeps begins inside a row.
        {"for i in $(seq 100); do echo \"A    wc/folder/file$i.txt\"; done; ", hostKey, stopped + hostKeyText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.before + c.question).toStdString());
        const QString out =
            shell.RunCommand(c.before + "printf \"" + c.question + "\" >/dev/tty; read -r p </dev/tty; echo never");
        EXPECT_EQ(out, c.message);
        EXPECT_FALSE(shell.IsRunning());
    }

    // The question ends without a line end; the words begin a line of their own in the log.
    Receiver receiver;
    const QString line = "echo start; printf 'Password: ' >/dev/tty; read -r p </dev/tty";
    shell.RunCommandAsync(line, &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces.join(""), "start\rPassword: ");
    EXPECT_EQ(receiver.end.RunnerMessage, stopped + "start Password:");
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(LastLog(), "\n" + line + "\nstart\rPassword: \r" + stopped + "start Password:");
}

TEST_F(Runner, PromptLikeTextOfAWorkingCommandIsLeftAlone)
{
    LocalRoot bob(FolderItem("/wc"), "bob", "pw");
    shell.ProcessServerPath("svn+ssh://host/repo", bob);
    // The prompt text inside a line, not at the end of the output, is only output.
    EXPECT_EQ(shell.RunCommand("echo \"x bob@host's password: \"; sleep 0.7; echo done"),
              "x bob@host's password: \rdone\r");
}

// An asynchronous run whose line sends svn's output into a file: the window gets the file's lines
// and the terminal's (svn's messages) in whole lines, whatever pieces they were written in, the
// rest with the end of the run; the log entry holds them in the order handed over, and the file
// goes with the run.
TEST_F(Runner, AsynchronousRunIntoAFileHandsOverWholeLinesOfTheFileAndTheTerminal)
{
    struct Case {
        const char* name;
        QString script; // writes into "$F"
        QStringList fileLines;
        QStringList messages;
        RunVerdict verdict;
    };
    const Case cases[] = {
        {"the file alone",
         "printf 'one\\ntwo\\r\\nthree\\n' > \"$F\"",
         {"one", "two", "three"},
         {},
         RunVerdict::Succeeded},
        {"messages beside the file, the last without a line end",
         "echo 'svn: warning: W1: w' >&2; printf 'one\\n' > \"$F\"; printf 'svn: E2: e' >&2; exit 1",
         {"one"},
         {"svn: warning: W1: w", "svn: E2: e"},
         RunVerdict::Failed},
        {"lines written in pieces",
         "printf 'o' > \"$F\"; sleep 0.1; printf 'ne\\ntw' >> \"$F\"; printf 'svn: war' >&2; sleep 0.1; "
         "printf 'ning: W1\\n' >&2; printf 'o\\nthree' >> \"$F\"",
         {"one", "two", "three"},
         {"svn: warning: W1"},
         RunVerdict::Succeeded},
        {"the file's last line without a line end before a message",
         "printf 'one\\ntwo' > \"$F\"; echo 'svn: E2: e' >&2; exit 1",
         {"one", "two"},
         {"svn: E2: e"},
         RunVerdict::Failed},
        {"nothing written", "true", {}, {}, RunVerdict::Succeeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver receiver;
        QString line;
        QString file;
        shell.RunCommandAsyncIntoFile(
            [&](const FolderItem& destination) {
                file = destination.ShellPath();
                line = "F=" + Utilities::ShellQuote(file) + "; " + c.script;
                return line;
            },
            &receiver);
        WaitForEnd(shell);
        EXPECT_EQ(receiver.completions, 1);
        EXPECT_EQ(receiver.end.Verdict, c.verdict);
        for (qsizetype i = 0; i + 1 < receiver.pieces.size(); ++i)
            EXPECT_TRUE(receiver.pieces[i].endsWith('\r')) << receiver.pieces[i].toStdString();
        const QString output = receiver.pieces.join("");
        QStringList lines = output.split('\r');
        if (lines.last().isEmpty())
            lines.removeLast();
        QStringList fileLines;
        QStringList messages;
        for (const QString& outputLine : lines)
            (outputLine.startsWith("svn:") ? messages : fileLines) << outputLine;
        EXPECT_EQ(fileLines, c.fileLines);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(LastLog(), "\n" + line + "\n" + output);
        EXPECT_FALSE(QFile::exists(file));
    }
}

// The file is read while svn writes it; a window closed or deleted meanwhile ends the run, whose
// entry holds what was written until then.
TEST_F(Runner, AsynchronousRunIntoAFileIsReadWhileSvnWritesIt)
{
    const QString stopped = "The command was stopped by the user";
    const std::pair<const char*, std::function<void(std::unique_ptr<Receiver>&)>> ends[] = {
        {"closed", [](std::unique_ptr<Receiver>& receiver) { receiver->close(); }},
        {"deleted", [](std::unique_ptr<Receiver>& receiver) { receiver.reset(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        auto receiver = std::make_unique<Receiver>();
        receiver->show();
        QString line;
        QString file;
        shell.RunCommandAsyncIntoFile(
            [&](const FolderItem& destination) {
                file = destination.ShellPath();
                line = "printf 'one\\n' > " + Utilities::ShellQuote(file) + "; sleep 30";
                return line;
            },
            receiver.get());
        ASSERT_TRUE(Waiting::Until([&] { return receiver->pieces.join("") == "one\r"; }));
        EXPECT_FALSE(shell.Done());
        const int leader = shell.ProcessId();
        end(receiver);
        EXPECT_TRUE(shell.Done());
        EXPECT_TRUE(Waiting::Until([&] { return !ProcessExists(leader); }));
        EXPECT_EQ(LastLog(), "\n" + line + "\none\r" + stopped);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(shell.HeldRunText(), 0);
    }
}

// A question on the terminal ends the run as any: what was written before it and the question come
// with the end, the runner's words after them.
TEST_F(Runner, AsynchronousRunIntoAFileEndedAtAQuestion)
{
    Receiver receiver;
    QString line;
    shell.RunCommandAsyncIntoFile(
        [&](const FolderItem& destination) {
            line = "printf 'one\\n' > " + Utilities::ShellQuote(destination.ShellPath()) +
                "; printf 'Sure? ' >/dev/tty; read -r p </dev/tty";
            return line;
        },
        &receiver);
    WaitForEnd(shell);
    const QString words = "The command was stopped because it waited for input: Sure?";
    EXPECT_EQ(receiver.pieces.join(""), "one\rSure? ");
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(receiver.end.Verdict, RunVerdict::Failed);
    EXPECT_EQ(receiver.end.RunnerMessage, words);
    EXPECT_EQ(LastLog(), "\n" + line + "\none\rSure? \r" + words);
}

// A window that stops listening hears no more of a run into a file, and no entry is filed for it.
TEST_F(Runner, ReceiverThatStopsInItsFirstPieceOfAFileHearsNoMore)
{
    Receiver receiver;
    receiver.stopOnFirstPiece = &shell;
    QString file;
    shell.RunCommandAsyncIntoFile(
        [&file](const FolderItem& destination) {
            file = Utilities::ShellQuote(destination.ShellPath());
            return "printf 'one\\n' > " + file + "; sleep 0.3; printf 'two\\n' >> " + file;
        },
        &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces.size(), 1);
    EXPECT_EQ(receiver.completions, 0);
    EXPECT_EQ(App().Log.Count(), 0);
}

// The ssh password prompt is answered on the terminal while svn writes into the file; the prompt
// goes to the log only.
TEST_F(Runner, ArmedSshPromptIsAnsweredBesideAFile)
{
    shell.ProcessServerPath("svn+ssh://host/repo", LocalRoot(FolderItem("/wc"), "bob", "s3cr'et pw"));
    Receiver receiver;
    QString line;
    shell.RunCommandAsyncIntoFile(
        [&line](const FolderItem& destination) {
            line = "printf \"bob@host's password: \"; read -r p </dev/tty; echo \"len ${#p}\" > " +
                Utilities::ShellQuote(destination.ShellPath());
            return line;
        },
        &receiver);
    WaitForEnd(shell);
    EXPECT_EQ(receiver.pieces.join(""), "len 10\r");
    EXPECT_EQ(receiver.completions, 1);
    EXPECT_EQ(LastLog(), "\n" + line + "\nbob@host's password: len 10\r");
}

// Where no private file can be made, the line is built for none and svn writes onto the terminal.
TEST_F(Runner, AsynchronousRunWithoutAFileWritesOntoTheTerminal)
{
    shell.RunCommand("true");
    // The temporary folder is a file: nothing can be made in it, whoever runs the test.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const std::optional<QByteArray> temporary =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
    Receiver receiver;
    bool destinationValid = true;
    shell.RunCommandAsyncIntoFile(
        [&](const FolderItem& destination) {
            destinationValid = destination.IsValid();
            return QString("echo one");
        },
        &receiver);
    if (temporary)
        qputenv("TMPDIR", *temporary);
    else
        qunsetenv("TMPDIR");
    WaitForEnd(shell);
    EXPECT_FALSE(destinationValid);
    EXPECT_EQ(receiver.pieces.join(""), "one\r");
    EXPECT_EQ(receiver.completions, 1);
}

// The debug log's entry is the one copy of a run's output that stays: once a run has answered, or
// its entry is filed, the runner holds nothing of its text.
TEST_F(Runner, AFinishedRunLeavesItsTextInTheLogAlone)
{
    const QString print = "seq 2000";
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a synchronous run", [&] { shell.RunCommand(print); }},
        {"a synchronous run that answered an ssh prompt",
         [&] {
             shell.ProcessServerPath("svn+ssh://host/repo", LocalRoot(FolderItem("/wc"), "bob", "pw"));
             shell.RunCommand("printf \"bob@host's password: \"; read -r p </dev/tty; " + print);
         }},
        {"a run into a file",
         [&] {
             shell.RunCommandIntoFile([&print](const FolderItem& destination) {
                 return "echo 'svn: warning: W1: w' >&2; " + print + " > " +
                     Utilities::ShellQuote(destination.ShellPath());
             });
         }},
        {"an asynchronous run",
         [&] {
             Receiver receiver;
             shell.RunCommandAsync(print, &receiver);
             WaitForEnd(shell);
         }},
        {"an asynchronous run into a file",
         [&] {
             Receiver receiver;
             shell.RunCommandAsyncIntoFile(
                 [&print](const FolderItem& destination) {
                     return "echo 'svn: warning: W1: w' >&2; " + print + " > " +
                         Utilities::ShellQuote(destination.ShellPath());
                 },
                 &receiver);
             WaitForEnd(shell);
         }},
        {"an asynchronous run whose window closed",
         [&] {
             Receiver receiver;
             receiver.show();
             shell.RunCommandAsync(print + "; sleep 30", &receiver);
             Waiting::Until([&] { return receiver.pieces.join("").endsWith("2000\r"); });
             receiver.close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entries = App().Log.Count();
        c.run();
        EXPECT_EQ(App().Log.Count(), entries + 1);
        EXPECT_TRUE(LastLog().contains("1999\r2000\r"));
        EXPECT_EQ(shell.HeldRunText(), 0);
    }
}

TEST_F(Runner, AsyncWindowWithoutHandlersIgnoresTheEvents)
{
    AsyncWindow window;
    window.InvokeAsyncData("x");
    window.InvokeAsyncDataComplete(RunEnd{});
    EXPECT_FALSE(window.ModalResult);
    shell.RunCommandAsync("echo x", &window);
    WaitForEnd(shell);
    EXPECT_EQ(LastLog(), "\necho x\nx\r");
}

TEST_F(Runner, APasswordIsHandedToTheRunsOfItsLineAndThenForgotten)
{
    // A stand-in client that prints what it reads.
    QTemporaryDir folder;
    QFile client(folder.path() + "/svn");
    ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    client.write("#!/bin/sh\ncat\n");
    client.close();
    client.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    App().SettingsManager->SetSubversionPath(folder.path() + "/");

    const LocalRoot bob(FolderItem("/wc"), "bob", "s3cret");
    const QString line = SubVersionShell::LockCommand("/wc/a", bob);
    // Built twice, so run twice with the password; a third run of the same line gets none.
    EXPECT_EQ(SubVersionShell::LockCommand("/wc/a", bob), line);
    EXPECT_EQ(shell.RunCommand(line), "s3cret\r");
    EXPECT_EQ(shell.RunCommand(line), "s3cret\r");
    EXPECT_EQ(shell.RunCommand(line), "\r");
    App().SettingsManager->SetSubversionPath("/usr/bin/");
}
