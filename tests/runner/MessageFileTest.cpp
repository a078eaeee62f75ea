// Messages reach svn through private files: the file holds exactly the message, only its owner may
// read it, it lies outside every working copy, and it goes when its run has ended, whether the run
// succeeded, failed or was stopped.
#include "RunnerTestSupport.h"
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "tests/support/BusyWindowStopper.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The message file that a line names.
QString MessageFileOf(const QString& line)
{
    static const QRegularExpression file(QStringLiteral("-F '([^']*)'"));
    return file.match(line).captured(1);
}

// The message file of the last line in the debug log.
QString LastLoggedMessageFile() { return MessageFileOf(App().Log.Item(App().Log.Count() - 1)); }

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class MessageFile : public ::testing::Test {
protected:
    SvnFixture svn;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot anonymous{FolderItem(svn.WorkingCopy()), QString(), QString()};
};

} // namespace

TEST_F(MessageFile, APrivateFileHoldsTheMessageUntilItsRunHasEnded)
{
    svn.WriteFile("f.txt", "x\n");
    svn.Svn({"add", svn.WorkingCopy() + "/f.txt"});
    StringArray paths;
    paths.Append(svn.WorkingCopy() + "/f.txt");
    const QString message = QString::fromUtf8("it's \"$HOME\" `id`\n\nünïcödé\u00a0日本語\n");
    const QString line = shell.CommitAsync(paths, message, anonymous);
    const QString file = MessageFileOf(line);
    ASSERT_FALSE(file.isEmpty()) << line.toStdString();
    EXPECT_EQ(line, SubVersionShell::CommitCommand(paths, FolderItem(file), anonymous));
    EXPECT_TRUE(Read(file) == message.toUtf8());
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser) << "0600";
    EXPECT_EQ(QFileInfo(QFileInfo(file).path()).permissions() & 0x0777,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)
        << "a folder of its own, 0700";
    EXPECT_FALSE(file.startsWith(svn.Root())) << "outside the working copy";

    Collector window;
    shell.RunCommandAsync(line, &window);
    WaitForEnd(shell);
    EXPECT_TRUE(window.output.contains("Committed revision 1.")) << window.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file)) << "gone once the run has ended";
    EXPECT_TRUE(svn.Svn({"propget", "--revprop", "-r", "1", "--strict", "svn:log", svn.RepositoryUrl()}).toUtf8() ==
                message.toUtf8());
}

TEST_F(MessageFile, AFailedRunLeavesNoFile)
{
    EXPECT_TRUE(shell.MkDir(svn.RepositoryUrl() + "/made", "first", anonymous).contains("Committed revision 1."));
    const QString first = LastLoggedMessageFile();
    EXPECT_TRUE(shell.MkDir(svn.RepositoryUrl() + "/made", "again", anonymous).startsWith("svn: E160020"));
    const QString again = LastLoggedMessageFile();
    EXPECT_TRUE(shell.Delete(svn.RepositoryUrl() + "/nothing", "no", anonymous).startsWith("svn: E160013"));
    const QString deleted = LastLoggedMessageFile();
    for (const QString& file : {first, again, deleted}) {
        ASSERT_FALSE(file.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    }
    EXPECT_TRUE(QDir(QFileInfo(first).path()).isEmpty()) << "nothing else was left";
}

// svn waits on a stopped server until the user stops the run: in the busy window (a synchronous
// run) or by closing the output window (an asynchronous one). Later runs of a stopped command of
// the user run nothing and leave no file either.
TEST_F(MessageFile, AStoppedRunLeavesNoFile)
{
    const QString url = svn.StartServer("ann", "secret");
    LocalRoot ann(FolderItem(svn.WorkingCopy()), "ann", "secret");
    ASSERT_TRUE(shell.MkDir(url + "/made", "made", ann).contains("Committed revision 1."));
    const QString folder = QFileInfo(LastLoggedMessageFile()).path();
    // A working copy of the server with a change to commit.
    const QString served = svn.Root() + "/served";
    svn.Svn({"checkout", "--username", "ann", "--password", "secret", url, served});
    StringArray paths;
    paths.Append(served + "/made");
    svn.Svn({"propset", "p", "v", paths.Item(0)});
    ASSERT_EQ(::kill(static_cast<pid_t>(svn.ServerPid()), SIGSTOP), 0);

    BusyWindowStopper stopper;
    QStringList outputs;
    QTimer::singleShot(0, [&] {
        outputs << shell.MkDir(url + "/stopped", "stopped", ann);
        outputs << shell.Delete(url + "/made", "not run", ann);
    });
    ASSERT_TRUE(Waiting::Until([&] { return outputs.size() == 2; }));
    EXPECT_EQ(outputs, QStringList(2, "The command was stopped by the user"));
    EXPECT_TRUE(QDir(folder).isEmpty()) << QDir(folder).entryList(QDir::Files).join(' ').toStdString();

    Collector window;
    window.show();
    const QString line = shell.CommitAsync(paths, "closed", ann);
    shell.RunCommandAsync(line, &window);
    ASSERT_TRUE(Waiting::Until([&] { return shell.ProcessId() > 0; }));
    EXPECT_TRUE(QFileInfo::exists(MessageFileOf(line)));
    window.close();
    EXPECT_TRUE(QDir(folder).isEmpty()) << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
    ::kill(static_cast<pid_t>(svn.ServerPid()), SIGCONT);
}
