// The command-output window running real update and commit lines against file:// repositories.
#include "DialogTestSupport.h"
#include "app/App.h"
#include "app/localization/Localization.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The text colour the message label is expected to take after a failed run, checked against the
// refused commit below; a finished update is expected in black instead.
const QColor kDarkRed(128, 0, 0);

// Writes `content` at an absolute path, replacing what was there, so tests can change files in the
// second checkout outside the fixture's working copy. A failed open ends only this helper, as an
// ASSERT in a void function does, and the calling test goes on.
void WriteFileAt(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class UpdateList : public ::testing::Test {
protected:
    // Every message box is collected into `messages`, so a test compares the texts the window
    // would have shown. The destructor sets an empty presenter again, so that nothing calls this
    // lambda once the fixture and its `messages` are gone.
    UpdateList()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
    }
    ~UpdateList() override { SetMsgBoxPresenter({}); }

    // Joins with a slash: Wc("b.txt.mine") is the working copy's folder followed by "/b.txt.mine".
    QString Wc(const QString& relative) const { return svn.WorkingCopy() + u'/' + relative; }

    // Each top-level row of the window's list as "first column|second column", for example
    // "Updated|a.txt", in the list's own order. Child items are not read, and tests that expect a
    // set sort the result first.
    static QStringList Rows(frmUpdateList& window)
    {
        QStringList rows;
        auto* list = window.findChild<QTreeWidget*>("lstUpdateList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1));
        return rows;
    }
    static QLabel* Message(frmUpdateList& window) { return window.findChild<QLabel*>("lblError"); }
    static QPushButton* Ok(frmUpdateList& window) { return window.findChild<QPushButton*>("btnOk"); }

    // Members are built in the order they are declared, so `svn` exists before `root` asks it for
    // its working copy.
    SvnFixture svn{SvnFixture::Place::Memory};
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot root{FolderItem(svn.WorkingCopy()), QString(), QString()};
    QStringList messages;
};

} // namespace

TEST_F(UpdateList, AnUpToDateUpdateClosesItselfWithoutResult)
{
    svn.WriteFile("a.txt", "a\n");
    svn.CommitAll("base");
    // Brings the working copy to revision 1, so the update the window runs has nothing to bring.
    svn.Svn({"update", svn.WorkingCopy()});

    frmUpdateList window(shell.UpdateAsync(svn.WorkingCopy(), -1, true, root), shell, false, false, svn.WorkingCopy());
    // Before the window is shown, the run has not ended yet: OK is disabled and the progress bar
    // has no determinate range.
    EXPECT_FALSE(Ok(window)->isEnabled());
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1")->maximum(), 0);
    // If the window does not close itself, this ends ShowModal after the guard time so the test
    // cannot hang. Its rejection also leaves ModalResult false, so the box text checked below is
    // what tells the two endings apart.
    QTimer::singleShot(Waiting::kHangGuardMs, &window, [&window] { window.done(QDialog::Rejected); });
    window.ShowModal();

    EXPECT_FALSE(window.ModalResult);
    EXPECT_EQ(messages, QStringList{"The item is up to date. (Revision 1)"});
    EXPECT_TRUE(Rows(window).isEmpty());
}

TEST_F(UpdateList, AnUpdateWithIncomingChangesAndAConflictListsItsRows)
{
    svn.WriteFile("a.txt", "one\n");
    svn.WriteFile("b.txt", "base\n");
    svn.WriteFile("old.txt", "old\n");
    svn.WriteFile("gone.txt", "gone\n");
    svn.CommitAll("base");
    // A second checkout commits revision 2: a.txt and b.txt changed, new.txt added, old.txt
    // deleted. Each of these, together with the local edits made next, gives one row of the
    // expected list.
    const QString other = svn.CheckOutAgain("other");
    WriteFileAt(other + "/a.txt", "two\n");
    WriteFileAt(other + "/b.txt", "theirs\n");
    WriteFileAt(other + "/new.txt", "new\n");
    svn.Svn({"delete", other + "/old.txt"});
    svn.Svn({"add", other + "/new.txt"});
    svn.Svn({"commit", "-m", "incoming", other});
    // The local edit of b.txt meets the incoming change and conflicts, and the file deleted only
    // on disk is brought back by the update as "Restored".
    svn.WriteFile("b.txt", "mine\n");
    QFile::remove(Wc("gone.txt"));

    frmUpdateList window(shell.UpdateAsync(svn.WorkingCopy(), -1, true, root), shell, false, false, svn.WorkingCopy());
    window.show();
    ASSERT_TRUE(Waiting::Until([&] { return Ok(window)->isEnabled(); }));

    QStringList rows = Rows(window);
    rows.sort();
    EXPECT_EQ(
        rows,
        (QStringList{"Added|new.txt", "Conflict|b.txt", "Deleted|old.txt", "Restored|gone.txt", "Updated|a.txt"}));
    EXPECT_EQ(Message(window)->text(), "Updated to revision: 2\nSummary of conflicts:\n  Text conflicts: 1");
    // A finished run, even one with a text conflict, is expected to show its summary in black
    // rather than in kDarkRed.
    EXPECT_EQ(Message(window)->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(window.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    // The conflict was postponed: svn left its three files beside the conflicted one.
    for (const char* file : {"b.txt.mine", "b.txt.r1", "b.txt.r2"})
        EXPECT_TRUE(QFile::exists(Wc(file))) << file;
    DialogTest::SaveScreenshot(window, "update-list");

    // Once the run has ended, Escape presses OK, so the dialog closes with ModalResult true.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.ModalResult);
    EXPECT_FALSE(window.isVisible());
}

// An incoming delete of a file edited here is a tree conflict (svn marks it in its fourth column);
// a file still in conflict is left alone by the next update, which svn reports as skipped. Neither
// may look like a complete update.
TEST_F(UpdateList, TreeConflictsAndSkippedItemsAreListedWithSvnsSummary)
{
    svn.WriteFile("text.txt", "text\n");
    svn.WriteFile("exe.sh", "exe\n");
    svn.WriteFile("keep.txt", "keep\n");
    svn.CommitAll("base");
    const QString other = svn.CheckOutAgain("other");
    WriteFileAt(other + "/text.txt", "theirs\n");
    WriteFileAt(other + "/keep.txt", "theirs\n");
    svn.Svn({"delete", other + "/exe.sh"});
    svn.Svn({"commit", "-m", "their side", other});
    svn.WriteFile("text.txt", "mine\n");
    svn.WriteFile("exe.sh", "mine\n");
    // Runs one update and reads its rows and message. The wait also ends when the window hides, so
    // an update that closes itself does not wait out the whole timeout. An ASSERT failing here
    // returns only from the lambda.
    const auto runUpdate = [this](QStringList& rows, QString& message) {
        frmUpdateList window(shell.UpdateAsync(svn.WorkingCopy(), -1, true, root), shell, false, false,
                             svn.WorkingCopy());
        window.show();
        ASSERT_TRUE(Waiting::Until([&] { return Ok(window)->isEnabled() || !window.isVisible(); }));
        rows = Rows(window);
        rows.sort();
        message = Message(window)->text();
    };

    QStringList rows;
    QString message;
    runUpdate(rows, message);
    EXPECT_TRUE(svn.Svn({"status", Wc("exe.sh")}).startsWith("A  +  C")) << "a tree conflict";
    EXPECT_EQ(rows, (QStringList{"Conflict|exe.sh", "Conflict|text.txt", "Updated|keep.txt"}));
    EXPECT_EQ(message, "Updated to revision: 2\nSummary of conflicts:\n  Text conflicts: 1\n  Tree conflicts: 1");

    // A new incoming change to text.txt, while it is still in conflict, makes svn skip it on the
    // next update. keep.txt was already updated by the first run, so "Skipped|text.txt" is the
    // only row expected.
    WriteFileAt(other + "/text.txt", "theirs again\n");
    svn.Svn({"commit", "-m", "their second change", other});
    runUpdate(rows, message);
    // A run that only skips is expected to show no box at all, unlike the up-to-date case, which
    // shows one.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(rows, QStringList{"Skipped|text.txt"});
    EXPECT_EQ(message, "At Revision: 3\nSummary of conflicts:\n  Skipped paths: 1");
}

TEST_F(UpdateList, ClosingItMidRunEndsTheRunAndLeavesNoProcess)
{
    // A folder in no working copy, as a check-out's before svn has made it: nothing to clean up.
    frmUpdateList window("sleep 30", shell, false, false, svn.Root());
    window.show();
    ASSERT_TRUE(Waiting::Until([&] { return shell.ProcessId() > 0; }));
    const int leader = shell.ProcessId();
    // More than one process in the leader's session means the shell's child is running, so the
    // close below has to stop a live process.
    ASSERT_TRUE(Waiting::Until([&] { return DialogTest::SessionProcesses(leader).size() > 1; }));

    // Escape and Return press OK only once the run has ended.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    // Both keys arrived while the run was still going, so the window must still be showing.
    EXPECT_TRUE(window.isVisible());

    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.ModalResult);
    // Closing is expected to end the whole session, the shell and its child alike, and to show no
    // box.
    EXPECT_TRUE(Waiting::Until([&] { return DialogTest::SessionProcesses(leader).isEmpty(); }))
        << ::testing::PrintToString(DialogTest::SessionProcesses(leader));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The last logged command must not be a cleanup, since a folder that is no working copy gives
    // cleanup nothing to do.
    EXPECT_FALSE(App().Log.Item(App().Log.Count() - 1).contains("cleanup"));
}

// svn stopped in the middle of its work leaves its working copy locked; the window cleans it up, so
// that the next update runs at once.
TEST_F(UpdateList, ARunStoppedMidWayLeavesAWorkingCopySvnCanUse)
{
    // With 3000 items, stopping at a tenth, 300 rows, leaves svn still working in the copy.
    constexpr int kFiles = 3000;
    // The branch is a copy of trunk made before trunk's files came, so a switch brings them all.
    const QString trunk = svn.RepositoryUrl() + "/trunk";
    const QString branch = svn.RepositoryUrl() + "/branch";
    svn.Svn({"mkdir", "-m", "trunk", trunk});
    svn.Svn({"copy", "-m", "branch", trunk, branch});
    svn.ImportFiles("trunk", kFiles);
    struct Case {
        const char* name;
        std::function<QString(const QString& wc, const LocalRoot& root)> command; // prepares the copy
        // `adding` and `checkingOut` are passed unchanged to the window's constructor; the commit
        // is the only case that sets `adding`.
        bool adding;
        bool checkingOut;
    };
    const Case cases[] = {
        {"checkout",
         [&](const QString& wc, const LocalRoot& wcRoot) { return shell.CheckOutAsync(trunk, -1, wc, true, wcRoot); },
         false, true},
        {"update",
         [&](const QString& wc, const LocalRoot& wcRoot) {
             // A checkout at revision 0 holds no files, so the update has to bring all of them.
             svn.Svn({"checkout", "-r", "0", svn.RepositoryUrl(), wc});
             return shell.UpdateAsync(wc, -1, true, wcRoot);
         },
         false, false},
        {"switch",
         [&](const QString& wc, const LocalRoot& wcRoot) {
             svn.Svn({"checkout", branch, wc});
             return shell.SwitchAsync(trunk, wc, -1, wcRoot);
         },
         false, true},
        {"commit",
         [&](const QString& wc, const LocalRoot& wcRoot) {
             svn.Svn({"checkout", branch, wc});
             for (int i = 0; i < kFiles; ++i)
                 WriteFileAt(wc + QStringLiteral("/new%1.txt").arg(i), "new\n");
             // `--force` on the folder itself adds every file not yet versioned in one call, so
             // the commit sends all 3000 new files.
             svn.Svn({"add", "-q", "--force", wc + "/."});
             StringArray paths;
             for (int i = 0; i < kFiles; ++i)
                 paths.Append(wc + QStringLiteral("/new%1.txt").arg(i));
             return shell.CommitAsync(paths, "stopped", wcRoot);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Each case works in its own folder named after it, for example Root() + "/checkout".
        const QString wc = svn.Root() + "/" + c.name;
        const LocalRoot wcRoot{FolderItem(wc), QString(), QString()};
        frmUpdateList window(c.command(wc, wcRoot), shell, c.adding, c.checkingOut, wc);
        // Closed once svn has reported a tenth of the items: svn is then at work in the copy.
        auto* list = window.findChild<QTreeWidget*>("lstUpdateList");
        // The signal fires for every inserted row. The close is put off to the event loop so it
        // does not happen inside the model's signal, and it checks `isVisible` because many later
        // rows schedule it again.
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, &window, [&window, list] {
            if (list->topLevelItemCount() >= kFiles / 10)
                QTimer::singleShot(0, &window, [&window] {
                    if (window.isVisible())
                        window.close();
                });
        });
        QTimer::singleShot(Waiting::kHangGuardMs, &window, [&window] { window.done(QDialog::Rejected); });
        window.ShowModal();

        EXPECT_FALSE(window.ModalResult);
        // Fewer rows than files shows the run really was stopped partway through.
        EXPECT_LT(Rows(window).size(), kFiles);
        // Exactly one box is expected, the message about the stopped run being cleaned up, filled
        // with this case's folder.
        EXPECT_EQ(messages, QStringList{Localization::Fill(Localization::RunStoppedCleanedUp(), wc)});
        int code = -1;
        // An exit code of 0 from a plain update shows that the cleanup left no lock behind.
        const QString output = svn.Svn({"update", wc}, &code);
        EXPECT_EQ(code, 0) << output.toStdString();
    }
}

TEST_F(UpdateList, AMessageLongerThanItsFrameIsShownWhole)
{
    QString lines;
    // The "\\n" stays a backslash and n inside the single-quoted argument, and printf turns each
    // one into a line end, giving eight svn error lines.
    for (int i = 1; i <= 8; ++i)
        lines += QStringLiteral("svn: E%1: a long message line that the client printed, number %1 of eight\\n").arg(i);
    frmUpdateList window("printf '" + lines + "'", shell, false, false, QString());
    window.show();
    ASSERT_TRUE(Waiting::Until([&] { return Ok(window)->isEnabled(); }));

    QLabel* message = Message(window);
    // The whole text is kept: it must end with the eighth line, not be cut off at an earlier one.
    EXPECT_TRUE(message->text().endsWith("number 8 of eight")) << message->text().toStdString();
    // The label grows in the layout pass that follows the text.
    EXPECT_TRUE(Waiting::Until([&] { return message->height() >= message->heightForWidth(message->width()); }))
        << message->height() << " < " << message->heightForWidth(message->width());
    DialogTest::SaveScreenshot(window, "update-list-long-error");
}

TEST_F(UpdateList, ACommitRefusedForALockHeldElsewhereShowsTheLockMessage)
{
    svn.WriteFile("a.txt", "a\n");
    svn.CommitAll("base");
    const QString other = svn.CheckOutAgain("other");
    // The lock is taken from the other checkout, so the commit from this working copy is refused.
    svn.Svn({"lock", other + "/a.txt"});
    svn.WriteFile("a.txt", "changed\n");

    StringArray paths;
    paths.Append(Wc("a.txt"));
    // `adding` set to true gives the window the title of a commit list.
    frmUpdateList window(shell.CommitAsync(paths, "refused", root), shell, true, false, svn.WorkingCopy());
    EXPECT_EQ(window.windowTitle(), "Commit List");
    window.show();
    ASSERT_TRUE(Waiting::Until([&] { return Ok(window)->isEnabled(); }));

    // svn's "Sending" line comes before the refusal, so the row is listed even though the commit
    // fails.
    EXPECT_EQ(Rows(window), QStringList{"Sending|a.txt"});
    // The program's own text about the lock, filled with the quoted path, is shown instead of
    // svn's line, and in kDarkRed.
    EXPECT_EQ(Message(window)->text(), Localization::Fill(Localization::CommitError1(), "'" + Wc("a.txt") + "'"));
    EXPECT_EQ(Message(window)->palette().color(QPalette::WindowText), kDarkRed);

    // OK after a failed run still answers True.
    QTest::mouseClick(Ok(window), Qt::LeftButton);
    EXPECT_TRUE(window.ModalResult);
}
