// Runs that would wait forever are stopped by the user: a fake ssh tunnel that prints a password
// prompt and then waits on its input (svn's pipe, which never brings anything) stands for a peer
// that never answers. Data that begins like svn's credentials prompt is only data.
#include "RunnerTestSupport.h"
#include "app/App.h"
#include "app/StoppedRunReport.h"
#include "engine/AsyncWindow.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnProperty.h"
#include "framework/files/FolderItem.h"
#include "tests/support/BusyWindowStopper.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

class StopRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        pidFile = svn.Root() + "/tunnel.pid";
        const QString tunnel = svn.Root() + "/tunnel.sh";
        QFile script(tunnel);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nprintf 'Password: ' >&2\nread -r answer\n")
                         .arg(pidFile)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("SVN_SSH", tunnel.toUtf8());
    }
    void TearDown() override { qunsetenv("SVN_SSH"); }

    int TunnelPid() const
    {
        QFile file(pidFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

    // The items of the working copy at `path` that svn reports locked by an ended run (status
    // column 3).
    QStringList LockedItems(const QString& path) const
    {
        QStringList locked;
        for (const QString& line : svn.Svn({"status", "--ignore-externals", path}).split('\n'))
            if (line.size() > 8 && line[2] == 'L')
                locked << line.mid(8).trimmed();
        return locked;
    }

    SvnFixture svn;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot anonymous{FolderItem(svn.WorkingCopy()), QString(), QString()};
    QString pidFile;
    const QString url = QStringLiteral("svn+ssh://nowhere.invalid/repo");
};

} // namespace

TEST_F(StopRun, SynchronousRunIsStoppedFromTheBusyWindow)
{
    bool windowShown = false;
    int tunnel = 0;
    // The busy window comes after about a second; the test presses its Stop button once the tunnel
    // runs (on a busy machine the window may come first).
    std::function<void()> pressStop = [&] {
        auto* stop = QApplication::activeModalWidget()
            ? QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("btnStop"))
            : nullptr;
        if (!stop || TunnelPid() == 0) {
            QTimer::singleShot(50, pressStop);
            return;
        }
        windowShown = true;
        tunnel = TunnelPid();
        const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            QApplication::activeModalWidget()->grab().save(folder + "/busy-window.png");
        stop->click();
    };
    QTimer::singleShot(200, pressStop);
    const QString output = shell.List(url, -1, false, false, anonymous);
    EXPECT_EQ(output, "The command was stopped by the user");
    EXPECT_TRUE(windowShown);
    EXPECT_FALSE(shell.IsRunning());
    ASSERT_GT(tunnel, 0);
    EXPECT_TRUE(Waiting::Until([&] { return !ProcessExists(tunnel); }));
    EXPECT_TRUE(App().Log.Item(App().Log.Count() - 1).endsWith("The command was stopped by the user"));
}

// A command of the user (the handling of one event) that runs svn several times in a row: once the
// user has stopped one of its runs, its later runs answer at once, start no process and show no
// busy window. The next command runs svn again.
TEST_F(StopRun, OneStopEndsTheWholeCommandAndNoMore)
{
    // Each busy window is stopped once its run's tunnel runs.
    BusyWindowStopper stopper(std::numeric_limits<int>::max(), [this] { return TunnelPid() > 0; });
    App().Log = StringArray();
    QStringList outputs;
    QList<int> tunnels;
    QList<bool> failed;
    const auto runOnce = [&] {
        QFile::remove(pidFile);
        outputs << shell.List(url, -1, false, false, anonymous);
        failed << shell.LastRunFailed();
        tunnels << TunnelPid();
    };
    QTimer::singleShot(0, [&] {
        runOnce();
        runOnce();
    });
    ASSERT_TRUE(Waiting::Until([&] { return outputs.size() == 2; }));
    // The runner's own words, not dressed as svn's; the verdict tells the failure.
    EXPECT_EQ(outputs, QStringList(2, "The command was stopped by the user"));
    EXPECT_EQ(failed, QList<bool>({true, true}));
    EXPECT_GT(tunnels[0], 0);
    EXPECT_EQ(tunnels[1], 0) << "the second run started svn";
    EXPECT_EQ(stopper.Stopped(), 1);
    EXPECT_EQ(App().Log.Count(), 1);

    QTimer::singleShot(0, runOnce);
    ASSERT_TRUE(Waiting::Until([&] { return outputs.size() == 3; }));
    EXPECT_GT(tunnels[2], 0);
    EXPECT_EQ(stopper.Stopped(), 2);
}

TEST_F(StopRun, AsynchronousRunEndsWhenItsWindowIsClosed)
{
    Collector window;
    window.show();
    shell.RunCommandAsync(SubVersionShell::LogCommand(url, -1, false, anonymous), &window);
    // The tunnel has started and its prompt has arrived.
    ASSERT_TRUE(Waiting::Until([&] { return TunnelPid() > 0 && window.output.endsWith("Password: "); }));
    const int tunnel = TunnelPid();
    EXPECT_TRUE(ProcessExists(tunnel));
    window.close();
    EXPECT_TRUE(shell.Done());
    EXPECT_FALSE(shell.IsRunning());
    EXPECT_TRUE(Waiting::Until([&] { return !ProcessExists(tunnel); }));
    EXPECT_EQ(window.completions, 0);
    // The tunnel's prompt ended without a line end; the runner's words are a line of their own.
    EXPECT_TRUE(App().Log.Item(App().Log.Count() - 1).endsWith("Password: \rThe command was stopped by the user"))
        << App().Log.Item(App().Log.Count() - 1).toStdString();
}

TEST_F(StopRun, DataBeginningLikeTheCredentialsPromptComesBackUnchanged)
{
    const QByteArray content = "Authentication realm: <svn://h:3690> r\nPassword for 'bob': \n";
    svn.WriteFile("Authentication realm: x", content);
    svn.Svn({"add", svn.WorkingCopy() + "/Authentication realm: x"});
    svn.Svn({"propset", "p", "Authentication realm: v", svn.WorkingCopy()});
    svn.Svn({"commit", "-m", "m", svn.WorkingCopy()});
    const QString file = svn.RepositoryUrl() + "/Authentication realm: x";

    EXPECT_EQ(shell.RunCommand(SubVersionShell::CatToOutputCommand(file, -1, anonymous)),
              QString::fromUtf8(content).replace('\n', '\r'));
    EXPECT_EQ(shell.List(svn.RepositoryUrl(), -1, false, false, anonymous), "Authentication realm: x\r");
    EXPECT_EQ(shell.PropGet("p", svn.WorkingCopy())->Value, "Authentication realm: v\r");

    // svn's own prompt, as a prefix script could make it ask, is still a failed login.
    EXPECT_EQ(shell.RunCommand("echo 'Authentication realm: <svn://h> r'; printf \"Password for 'bob': \"; "
                               "read -r p </dev/tty"),
              "Login failed");
}

// A check-out stopped in the busy window cleans up its destination once svn has made it a working
// copy, and never a working copy around it.
TEST_F(StopRun, AStoppedCheckOutCleansUpItsDestinationAloneOnceSvnMadeIt)
{
    QStringList cleaned;
    SubVersionShell::SetCleanupReport([&](const QString& folder, const QString& output, RunVerdict verdict) {
        EXPECT_EQ(verdict, RunVerdict::Succeeded) << output.toStdString();
        cleaned << folder;
    });
    // The application's report again when the test ends, however it ends.
    struct RestoreReport {
        ~RestoreReport() { SubVersionShell::SetCleanupReport(ReportStoppedRunCleanup); }
    } restore;
    // svn makes the working copy of the repository, then waits for the tunnel of its external.
    svn.Svn({"propset", "svn:externals", "ext " + url, svn.WorkingCopy()});
    svn.Svn({"commit", "-m", "external", svn.WorkingCopy()});
    const QString made = svn.Root() + "/made";
    struct Case {
        const char* name;
        QString source;
        QString destination;
        QStringList cleaned;
    };
    const Case cases[] = {
        {"into a folder of another working copy, before svn made one", url, svn.WorkingCopy() + "/nested", {}},
        {"after svn made the working copy", svn.RepositoryUrl(), made, {made}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cleaned.clear();
        QFile::remove(pidFile);
        // Stopped while svn waits for the tunnel, so the check-out has done what it can.
        BusyWindowStopper stopper(1, [&] { return TunnelPid() > 0; });
        std::optional<QString> output;
        bool failed = false;
        QTimer::singleShot(0, [&] {
            output = shell.CheckOut(c.source, c.destination, -1, anonymous);
            failed = shell.LastRunFailed();
        });
        ASSERT_TRUE(Waiting::Until([&] { return output.has_value(); }));
        EXPECT_EQ(stopper.Stopped(), 1);
        EXPECT_EQ(*output, "The command was stopped by the user");
        EXPECT_TRUE(failed);
        EXPECT_EQ(cleaned, c.cleaned);
    }

    EXPECT_FALSE(QFileInfo::exists(svn.WorkingCopy() + "/nested/.svn"));
    EXPECT_TRUE(QFileInfo::exists(made + "/.svn"));
    EXPECT_EQ(LockedItems(svn.WorkingCopy()), QStringList());
    EXPECT_EQ(LockedItems(made), QStringList());
}
