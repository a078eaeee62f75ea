// No svn outlives the program: a run that ignores the terminate signal is ended (killed after the
// grace) before the program's run returns, whether the user stopped it just before quitting or it
// was still going when the program quit.
#include "TestSupport.h"
#include "app/App.h"
#include "config/frmSubversionNotFound.h"
#include "dialogs/frmLogMessages.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/files/FolderItem.h"
#include "framework/process/SessionProbe.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A client folder whose svn ignores the terminate signal and the hang-up of its terminal and never
// ends. Each run writes "<its pid> <its session>" into `started` once it ignores them.
QString StubbornClient(const ClientFolders& folders, const QString& started)
{
    const QString folder = folders.WithClient(QStringLiteral("stubborn"));
    QFile client(folder + QStringLiteral("svn"));
    client.open(QIODevice::WriteOnly | QIODevice::Truncate);
    client.write(QStringLiteral("#!/bin/sh\n"
                                "trap '' TERM HUP\n"
                                "echo \"$$ $(cut -d' ' -f6 /proc/$$/stat)\" > '%1.part' && mv '%1.part' '%1'\n"
                                "exec sleep 100000\n")
                     .arg(started)
                     .toUtf8());
    return folder;
}

// The session of the svn run that wrote `started`; 0 while it has not.
long StartedSession(const QString& started)
{
    QFile file(started);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    return fields.size() == 2 ? fields[1].toLong() : 0;
}

bool MainWindowVisible()
{
    for (auto* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmMain*>(widget); window && window->isVisible())
            return true;
    return false;
}

// How the user ends the run and the program.
enum class Ending {
    CloseTheWindowThenQuit,      // the log window closed (its run stopped), Quit at once
    StopInTheBusyWindowThenQuit, // a synchronous run stopped in the busy window, Quit at once
    TerminateWithTheWindowOpen,  // SIGTERM (a logout) while the log window's run goes on
};

class RunsAtQuit : public ::testing::Test {
protected:
    PrivateConfigHome m_ConfigHome;
    ClientFolders m_Folders;
};

} // namespace

TEST_F(RunsAtQuit, NoSvnOutlivesTheProgram)
{
    struct Case {
        const char* name;
        Ending ending;
    };
    const Case cases[] = {
        {"log window closed, then Quit", Ending::CloseTheWindowThenQuit},
        {"busy window stopped, then Quit", Ending::StopInTheBusyWindowThenQuit},
        {"SIGTERM with the log window open", Ending::TerminateWithTheWindowOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString started = m_Folders.Root() + QStringLiteral("/started");
        QFile::remove(started);
        StoreSubversionPath(StubbornClient(m_Folders, started));
        class App app;
        app.SetNotFoundDialogRunner([](frmSubversionNotFound&) { FAIL() << "the dialog was shown"; });
        const LocalRoot anonymous{FolderItem(m_Folders.Root()), QString(), QString()};
        const QString url = QStringLiteral("file:///nowhere/repository");
        std::unique_ptr<SubVersionShell> shell;
        QPointer<frmLogMessages> logWindow;
        long session = 0;
        // The user presses Stop in the busy window once svn has started.
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* stop = modal ? modal->findChild<QPushButton*>(QStringLiteral("btnStop")) : nullptr;
            if (stop && StartedSession(started) != 0) {
                stopper.stop();
                stop->click();
            }
        });
        // The user's steps, each as the event loop delivers a command: open the log window (or run
        // svn synchronously) once the main window shows, then end it all once svn has started.
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (!shell && MainWindowVisible()) {
                shell = std::make_unique<SubVersionShell>(App().Log, *App().SettingsManager);
                if (c.ending == Ending::StopInTheBusyWindowThenQuit) {
                    steps.stop();
                    stopper.start(10);
                    shell->Info(QStringLiteral("/"));
                    EXPECT_TRUE(shell->LastRunFailed());
                    EXPECT_FALSE(stopper.isActive()) << "the run ended without Stop";
                    session = StartedSession(started);
                    app.Quit(0);
                    return;
                }
                logWindow = new frmLogMessages(url, anonymous, *shell);
                logWindow->setAttribute(Qt::WA_DeleteOnClose);
                logWindow->show();
                return;
            }
            if (!logWindow || (session = StartedSession(started)) == 0)
                return;
            steps.stop();
            if (c.ending == Ending::CloseTheWindowThenQuit) {
                logWindow->close();
                app.Quit(0);
            } else {
                std::raise(SIGTERM);
            }
        });
        steps.start(10);
        EXPECT_EQ(app.Run(), 0);
        ASSERT_NE(session, 0) << "svn never ran";
        const std::vector<QByteArray> left = SessionProbe::Members(session);
        EXPECT_TRUE(left.empty()) << "svn outlived the program's run";
        if (!left.empty())
            kill(static_cast<pid_t>(-session), SIGKILL);
    }
}
