// A Stop pressed in the busy window of a command that changes the working copy, against a server
// that takes the connection and never answers: svn leaves its lock on the working copy, which is
// cleaned up at once and the user told; the view's refresh after the command still runs.
#include "CommandsFixture.h"
#include "app/App.h"
#include "app/localization/Localization.h"
#include "engine/RunnerMessage.h"
#include "engine/Settings.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "tests/support/BusyWindowStopper.h"
#include "tests/support/SilentServer.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QFile>
#include <QUrl>
#include <functional>
#include <memory>

namespace {

class StoppedRuns : public CommandsFixture {
protected:
    // Moves the working copy to svnserve, which then ends; a silent server takes its port over.
    // Answers the working copy's repository URL there.
    QString Silence()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString url = svn.StartServer("carol", "pw");
            int code = 0;
            const QString moved = svn.Svn({"relocate", "--username", "carol", "--password", "pw", "--no-auth-cache",
                                           svn.RepositoryUrl(), url, Wc()},
                                          &code);
            EXPECT_EQ(code, 0) << moved.toStdString();
            svn.StopServer();
            silent = std::make_unique<SilentServer>(quint16(QUrl(url).port()));
            if (silent->Listening())
                return url;
            svn.Svn({"relocate", url, svn.RepositoryUrl(), Wc()}); // the port was taken meanwhile
        }
        ADD_FAILURE() << "no port could be taken over";
        return QString();
    }

    // The grid's rows as "name|status", then the tree's rows.
    QStringList View() const
    {
        QStringList rows;
        for (int row = 1; row <= Grid().Rows(); ++row)
            rows << Grid().CellText(SubversionGrid::FileColumn, row) + "|" +
                    Grid().CellText(SubversionGrid::StatusColumn, row);
        return rows + TreeRows();
    }

    // Runs the command as the event loop would deliver a click: as one command of the user.
    static void RunAsUserCommand(QObject* context, const std::function<void()>& command)
    {
        bool done = false;
        QMetaObject::invokeMethod(
            context,
            [&] {
                command();
                done = true;
            },
            Qt::QueuedConnection);
        Waiting::Until([&] { return done; });
    }

    // The items svn reports with its lock on the working copy (status column 3).
    QStringList LockedItems() const
    {
        QStringList locked;
        for (const QString& line : svn.Svn({"status", Wc()}).split('\n'))
            if (line.size() > 8 && line[2] == 'L')
                locked << line.mid(8).trimmed();
        return locked;
    }

    std::unique_ptr<SilentServer> silent;
};

} // namespace

TEST_F(StoppedRuns, OneStopInGetLockOrReleaseLockLeavesNoLockAndTheViewAsItWas)
{
    // c.txt may be locked; a.txt is locked here already and changed.
    WriteFileAt(Wc() + "/c.txt", "c\n");
    svn.Svn({"add", Wc() + "/c.txt"});
    svn.Svn({"commit", "-m", "c", Wc()});
    svn.Svn({"lock", Wc() + "/a.txt"});
    WriteFileAt(Wc() + "/a.txt", "changed\n");
    const QString url = Silence();
    ASSERT_FALSE(url.isEmpty());
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc() + "/sub");
    SelectFolder(Wc());
    const QStringList view = View();
    ASSERT_TRUE(view.contains(Wc() + "/sub")) << view.join('\n').toStdString();
    answer = MessageDialog::Button::Action;

    struct Case {
        const char* name;
        const char* file;
        void (frmMain::*command)();
    };
    for (const Case& c :
         {Case{"Get Lock", "c.txt", &frmMain::GetLock}, Case{"Release Lock", "a.txt", &frmMain::ReleaseLock}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        SelectRow(c.file);
        BusyWindowStopper stopper(1);
        RunAsUserCommand(window.get(), [&] { (window.get()->*c.command)(); });
        EXPECT_EQ(stopper.Stopped(), 1);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages[0], Localization::Fill(Localization::RunStoppedCleanedUp(), Wc()));
        EXPECT_EQ(LockedItems(), QStringList());
        EXPECT_EQ(View(), view);
    }

    // Nothing holds the working copy: it moves back and updates.
    int code = 0;
    svn.Svn({"relocate", url, svn.RepositoryUrl(), Wc()}, &code);
    EXPECT_EQ(code, 0);
    const QString updated = svn.Svn({"update", Wc()}, &code);
    EXPECT_EQ(code, 0) << updated.toStdString();
}

// A Stop while a folder is listed leaves the rows without their state: the status bar says that
// the listing was stopped, so that a changed folder does not look clean. The listing is held at
// its start (the prefix script waits while a file exists) until the test presses Stop.
TEST_F(StoppedRuns, AStoppedListingSaysSoInTheStatusBar)
{
    WriteFileAt(Wc() + "/a.txt", "changed\n");
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    const QString modified = Grid().CellText(SubversionGrid::StatusColumn, GridRowOf("a.txt"));
    ASSERT_FALSE(modified.isEmpty());
    SelectFolder(Wc() + "/sub");
    const QString hold = svn.Root() + "/hold";
    WriteFileAt(hold, "");
    App().SettingsManager->SetPrefixScript("while [ -e '" + hold + "' ]; do sleep 0.05; done");
    auto* bar = window->findChild<ListContextBar*>(QStringLiteral("statusBar"));

    struct Case {
        const char* name;
        std::function<void()> list;
    };
    for (const Case& c : {Case{"selecting the folder", [&] { SelectFolder(Wc()); }},
                          Case{"refreshing the view", [&] { window->findChild<QAction*>("btnRefresh")->trigger(); }}}) {
        SCOPED_TRACE(c.name);
        BusyWindowStopper stopper(1);
        RunAsUserCommand(window.get(), c.list);
        EXPECT_EQ(stopper.Stopped(), 1);
        EXPECT_EQ(bar->Text, RunnerMessage::StoppedByUser());
        EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf("a.txt")), QString());
    }

    // Listed to its end, the folder shows its state and its count again.
    QFile::remove(hold);
    window->findChild<QAction*>("btnRefresh")->trigger();
    EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf("a.txt")), modified);
    EXPECT_EQ(bar->Text, Localization::Fill(Localization::Items(), QString::number(Grid().Rows())));
}
