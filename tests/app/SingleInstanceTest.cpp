// One running copy of the program per user.
#include "framework/system/SingleInstance.h"
#include "TestSupport.h"
#include "app/App.h"
#include "config/frmSubversionNotFound.h"
#include "mainwindow/frmMain.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A socket file as a copy that crashed leaves it: bound once, then closed without removal.
void LeaveStaleSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// Starts the real program once more and answers its exit status once it has ended by itself; -1
// when it crashed or still ran after the guard time.
int SecondStart()
{
    QProcess second;
    second.setProgram(QStringLiteral(VORLANE_BINARY));
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start();
    if (!second.waitForFinished(Waiting::kHangGuardMs) || second.exitStatus() != QProcess::NormalExit)
        return -1;
    return second.exitCode();
}

// The path of the program's socket, which a guard made here reports (and removes as it goes).
QString ProgramSocket() { return SingleInstance(QStringLiteral("vorlane")).ServerName(); }

} // namespace

// A second start of the real program while the first runs: it ends with status 0 without reading
// or writing the settings; the first goes on, and the settings file holds what the first changed
// (it found the client in the fallback folder) once it quits.
TEST(SingleInstance, ASecondStartEndsAndLeavesTheFirstAndItsSettingsAlone)
{
    PrivateConfigHome home;
    ClientFolders folders;
    StoreSubversionPath(folders.Folder("empty"));
    QProcess first;
    ASSERT_TRUE(StartUntilOpen(first));
    const QByteArray before = Contents(Settings::FilePath());

    EXPECT_EQ(SecondStart(), 0);
    EXPECT_EQ(Contents(Settings::FilePath()), before);
    EXPECT_EQ(first.state(), QProcess::Running);

    kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(Waiting::kHangGuardMs));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(StoredSubversionPath(), "/usr/bin/");
}

// The socket of a copy that crashed holds no start back; the copy that starts then is the one a
// later start finds.
TEST(SingleInstance, ASocketLeftByACrashedCopyDoesNotHoldBackAStart)
{
    PrivateConfigHome home;
    LeaveStaleSocket(ProgramSocket());
    QProcess first;
    ASSERT_TRUE(StartUntilOpen(first)) << "the start was held back";

    EXPECT_EQ(SecondStart(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(Waiting::kHangGuardMs));
}

// A lock file that names no process (empty, or unreadable as a lock) holds no start back: the first
// start runs at once, and a later one finds it. The file's time is kept current meanwhile, as that of
// a lock still being written, so that only its contents tell it is stale.
TEST(SingleInstance, ALockFileThatNamesNoProcessDoesNotHoldBackAStart)
{
    struct Case {
        const char* name;
        QByteArray content;
        QFile::Permissions permissions;
    };
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    const Case cases[] = {
        {"empty", "", readWrite},
        {"no lock record", "not a process\n", readWrite},
        {"unreadable", "", QFile::Permissions()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateConfigHome home;
        const QString lockPath = ProgramSocket() + QStringLiteral(".lock");
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        lock.close();
        ASSERT_TRUE(lock.setPermissions(c.permissions));
        const QByteArray lockName = QFile::encodeName(lockPath);

        QProcess first;
        first.setProgram(QStringLiteral(VORLANE_BINARY));
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start();
        ASSERT_TRUE(first.waitForStarted(Waiting::kHangGuardMs));
        Waiting::Repeat(
            [&] {
                ::utimensat(AT_FDCWD, lockName.constData(), nullptr, 0);
                first.waitForFinished(10);
            },
            [&] { return Catches(first.processId(), SIGTERM) || first.state() != QProcess::Running; });
        ASSERT_TRUE(Catches(first.processId(), SIGTERM)) << "the start was held back";

        EXPECT_EQ(SecondStart(), 0);
        EXPECT_EQ(first.state(), QProcess::Running);
        kill(static_cast<pid_t>(first.processId()), SIGTERM);
        ASSERT_TRUE(first.waitForFinished(Waiting::kHangGuardMs));
    }
}

// The request of a later start reaches the running copy, whose App brings its main window out of
// the dock (the offscreen platform keeps no stacking order and gives no window the focus, so the
// test sees only the window's return).
TEST(SingleInstance, ALaterStartBringsTheRunningMainWindowToTheFront)
{
    PrivateConfigHome home;
    StoreSubversionPath(QStringLiteral("/usr/bin/"));
    class App app;
    SingleInstance running(QStringLiteral("vorlane"));
    ASSERT_FALSE(running.AnotherRuns());
    running.SetActivation([&app] { app.BringToFront(); });
    frmMain* shown = nullptr;
    bool later = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<frmMain*>(widget); window && window->isVisible() && !shown) {
                shown = window;
                window->showMinimized();
                later = SingleInstance(QStringLiteral("vorlane")).AnotherRuns();
            }
        if (shown && !shown->isMinimized())
            app.Quit(0);
    });
    poll.start(20);
    QTimer::singleShot(Waiting::kHangGuardMs, &poll, [&app] { app.Quit(1); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(later);
}

// Before there is a main window the running copy may show a start-up dialog: the Subversion-not-found
// dialog, or an error box (here for a settings file that cannot be read). A later start brings that
// dialog out of the dock.
TEST(SingleInstance, ALaterStartBringsTheRunningCopysStartUpDialogToTheFront)
{
    struct Case {
        const char* name;
        std::function<void(class App&, const ClientFolders&)> arrange;
        std::function<bool(QWidget*)> isDialog;
    };
    const Case cases[] = {
        {"Subversion was not found",
         [](class App& app, const ClientFolders& folders) {
             StoreSubversionPath(folders.Folder("empty"));
             app.SetClientFallbackFolder(folders.Folder("fallback"));
         },
         [](QWidget* window) { return qobject_cast<frmSubversionNotFound*>(window) != nullptr; }},
        {"an error box",
         [](class App& app, const ClientFolders& folders) {
             QFile settings(Settings::FilePath());
             ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
             settings.write("not xml at all");
             app.SetClientFallbackFolder(folders.WithClient("fallback"));
         },
         [](QWidget* window) { return qobject_cast<QMessageBox*>(window) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateConfigHome home;
        ClientFolders folders;
        class App app;
        c.arrange(app, folders);
        SingleInstance running(QStringLiteral("vorlane"));
        ASSERT_FALSE(running.AnotherRuns());
        running.SetActivation([&app] { app.BringToFront(); });
        QPointer<QWidget> shown;
        bool later = false;
        bool broughtForward = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (!later && widget->isVisible() && c.isDialog(widget)) {
                    shown = widget;
                    widget->showMinimized();
                    later = SingleInstance(QStringLiteral("vorlane")).AnotherRuns();
                }
            if (shown && !shown->isMinimized() && !broughtForward) {
                broughtForward = true;
                app.Quit(0);
            }
        });
        poll.start(20);
        QTimer::singleShot(Waiting::kHangGuardMs, &poll, [&app] { app.Quit(1); });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_TRUE(later);
        EXPECT_TRUE(broughtForward);
    }
}
