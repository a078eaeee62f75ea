// Update, update to a revision, commit and switch from the main window, checked with svn info.
#include "CommandsFixture.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "dialogs/RepositoryUrlPicker.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmSelectRevision.h"
#include "dialogs/frmUpdateList.h"
#include "engine/RepositoryUrl.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "tests/support/RepositoryBrowserScript.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {

using UpdateCommands = CommandsFixture;

// Looks the action up by object name among the window's children; callers use the result at once,
// so the name must exist.
QAction* ToolbarItem(frmMain& window, const char* name) { return window.findChild<QAction*>(name); }

// Answers the revision chooser: HEAD or `revision`, the top-folder box as given.
void ChooseRevision(ModalScript& script, int revision, bool onlyTopFolder)
{
    // A revision of -1 leaves the chooser's own default (HEAD) in place; any other number selects
    // the older-revision option and types it in.
    script.WhenShown<frmSelectRevision>([revision, onlyTopFolder](frmSelectRevision& chooser) {
        if (revision != -1) {
            chooser.findChild<QRadioButton*>("optOlder")->click();
            chooser.findChild<QLineEdit*>("tbRevision")->setText(QString::number(revision));
        }
        // The box is set on every call, so a chooser left checked by an earlier answer does not
        // leak into this one.
        chooser.findChild<QCheckBox*>("chkOnlyUpdateTopFolder")->setChecked(onlyTopFolder);
        chooser.findChild<QPushButton*>("btnOk")->click();
    });
}

// Counts the output windows that open and presses OK in each once its run has ended. Two open at
// once share the window's runner, so the first never sees its run end: both are closed then.
class OutputWindows : public QObject {
public:
    // A filter on the whole application counts output windows as they show, while a 20 ms poll
    // answers them.
    OutputWindows()
    {
        qApp->installEventFilter(this);
        m_Poll.setInterval(20);
        QObject::connect(&m_Poll, &QTimer::timeout, &m_Poll, [this] {
            QList<frmUpdateList*> open;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* output = dynamic_cast<frmUpdateList*>(window); output && output->isVisible())
                    open << output;
            }
            for (frmUpdateList* output : open) {
                auto* ok = output->findChild<QPushButton*>("btnOk");
                // Closing instead of pressing OK ends both windows without waiting for a run end
                // the first never sees; Opened has already counted each of them.
                if (open.size() > 1)
                    output->close();
                else if (ok->isEnabled())
                    ok->click();
            }
        });
        m_Poll.start();
    }
    ~OutputWindows() override { qApp->removeEventFilter(this); }

    int Opened = 0;

protected:
    // Each Show event of an output window adds one, so a window shown twice counts twice;
    // returning false lets the event through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && dynamic_cast<frmUpdateList*>(watched))
            ++Opened;
        return false;
    }

private:
    // A member timer, so polling stops when the object that owns it is destroyed at the end of its
    // scope.
    QTimer m_Poll;
};

} // namespace

TEST_F(UpdateCommands, ASecondPressWhileUpdateStartsOrRunsStartsNoSecondRun)
{
    // Registered once; the main window itself is opened again for each case.
    Register(Wc());
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"toolbar button",
         [this] {
             QWidget* button =
                 window->findChild<QToolBar*>("toolbar")->widgetForAction(ToolbarItem(*window, "btnUpdate"));
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"menu item", [] { MainMenuBar().Item("FileUpdate")->trigger(); }},
    };
    int change = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an incoming change the update finds nothing and closes itself, so no output
        // window would be counted; change 1 makes r3, change 2 makes r4.
        CommitIncomingChange(QByteArray::number(++change)); // the update has work to show
        OpenWindow();
        // The mouse press of the toolbar case needs an active window, so the presses are queued
        // only after it is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
        SelectFolder(Wc());
        // Made per case, so its filter and timer end with the loop's iteration and do not count
        // the next case's windows.
        OutputWindows outputs;
        // Both presses wait in the event queue before the first is handled: the second comes as
        // soon as the event loop turns inside the first command.
        QMetaObject::invokeMethod(window.get(), c.press, Qt::QueuedConnection);
        QMetaObject::invokeMethod(window.get(), c.press, Qt::QueuedConnection);
        const auto allClosed = [] { return !ModalScript::FindVisible<frmUpdateList>(); };
        ASSERT_TRUE(Waiting::Until([&] { return outputs.Opened > 0 && allClosed(); }));
        // One more turn of the event loop lets a late second window appear, which the checks below
        // would then catch.
        QCoreApplication::processEvents();
        EXPECT_TRUE(allClosed());
        EXPECT_EQ(outputs.Opened, 1);
        // One update per press pair: after case 1 the revision is 2 + 1 = 3, after case 2 it is 4.
        EXPECT_EQ(InfoItem(Wc(), "revision"), QString::number(2 + change));
    }
}

TEST_F(UpdateCommands, ToolbarUpdateBringsTheSelectedFolderToHeadAndRefreshesTheGrid)
{
    Register(Wc());
    CommitIncomingChange("two\n");
    OpenWindow();
    SelectFolder(Wc());
    EXPECT_EQ(Grid().Rows(), 2); // a.txt, sub
    ASSERT_TRUE(ToolbarItem(*window, "btnUpdate")->isEnabled());
    // Unversioned, so only the grid's refresh after the update can list it, raising the rows from
    // 2 to 3.
    WriteFileAt(Wc() + "/new.txt", "unversioned\n");
    // Arranged before the command runs, since the output window opens while the trigger has not
    // yet returned.
    DismissOutputWithOk();
    ToolbarItem(*window, "btnUpdate")->trigger();

    EXPECT_EQ(InfoItem(Wc(), "revision"), "3");
    EXPECT_EQ(InfoItem(Wc() + "/sub", "revision"), "3");
    EXPECT_EQ(Grid().Rows(), 3); // the refresh lists new.txt too
}

TEST_F(UpdateCommands, ToolbarUpdateWithTheGridFocusedUpdatesTheSelectedItemOnly)
{
    Register(Wc());
    svn.Svn({"update", svn.WorkingCopy()});
    svn.WriteFile("trunk/a.txt", "two\n");
    svn.WriteFile("trunk/sub/c.txt", "");
    svn.CommitAll("incoming"); // r3: a.txt changed, sub/c.txt added
    OpenWindow();
    SelectFolder(Wc());
    Grid().SelectRow(1); // a.txt
    // With the grid focused, the update takes the grid's selected row instead of the tree's
    // folder.
    Grid().setFocus();
    DismissOutputWithOk();
    ToolbarItem(*window, "btnUpdate")->trigger();

    EXPECT_EQ(InfoItem(Wc() + "/a.txt", "revision"), "3");
    // sub/c.txt came in r3 too; its absence shows that the folder was not updated.
    EXPECT_FALSE(QFile::exists(Wc() + "/sub/c.txt"));
    EXPECT_EQ(Grid().SelectedRowCount(), 0); // the refresh leaves no row selected
}

TEST_F(UpdateCommands, AnUpdateThatFindsNothingClosesItselfAndDoesNotRefresh)
{
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    WriteFileAt(Wc() + "/new.txt", "unversioned\n"); // listed only by a refresh
    window->Update(-1, true);
    // The one message is the update's report in place of an output window.
    EXPECT_EQ(messages.size(), 1);
    // Still two rows: new.txt would be listed only by a refresh.
    EXPECT_EQ(Grid().Rows(), 2);
}

TEST_F(UpdateCommands, UpdateToRevisionRecursiveOrOnlyTheTopFolder)
{
    Register(Wc());
    CommitIncomingChange("two\n"); // r3
    svn.Svn({"update", Wc()});
    OpenWindow();
    SelectFolder(Wc());

    // Top folder only: the root goes to r1 while sub stays at r3.
    ChooseRevision(script, 1, true);
    DismissOutputWithOk();
    window->UpdateToRevision();
    EXPECT_EQ(InfoItem(Wc(), "revision"), "1");
    EXPECT_EQ(InfoItem(Wc() + "/sub", "revision"), "3"); // not recursive: the sub-folder stayed

    // Recursive this time, so both the root and sub end at r2.
    ChooseRevision(script, 2, false);
    DismissOutputWithOk();
    window->UpdateToRevision();
    EXPECT_EQ(InfoItem(Wc(), "revision"), "2");
    EXPECT_EQ(InfoItem(Wc() + "/sub", "revision"), "2");

    // PushButton1 cancels the chooser.
    script.WhenShown<frmSelectRevision>(
        [](frmSelectRevision& chooser) { chooser.findChild<QPushButton*>("PushButton1")->click(); });
    window->UpdateToRevision(); // cancelled: runs nothing
    EXPECT_EQ(InfoItem(Wc(), "revision"), "2");

    // HEAD, recursive: sub returns to r3.
    ChooseRevision(script, -1, false);
    DismissOutputWithOk();
    window->UpdateToRevision();
    EXPECT_EQ(InfoItem(Wc() + "/sub", "revision"), "3");
}

TEST_F(UpdateCommands, UpdateToRevisionRefusesANegativeNumber)
{
    Register(Wc());
    CommitIncomingChange("two\n"); // r3; the working copy stays at r2
    OpenWindow();
    SelectFolder(Wc());
    // Negative numbers, a negative with trailing text, and one beyond any int's range.
    for (const char* text : {"-1", "-5", " -2x", "-99999999999"}) {
        SCOPED_TRACE(text);
        // Starts true, so the expectation fails if the handler never ran.
        bool okEnabled = true;
        script.WhenShown<frmSelectRevision>([&okEnabled, text](frmSelectRevision& chooser) {
            chooser.findChild<QRadioButton*>("optOlder")->click();
            chooser.findChild<QLineEdit*>("tbRevision")->setText(QString::fromUtf8(text));
            okEnabled = chooser.findChild<QPushButton*>("btnOk")->isEnabled();
            chooser.findChild<QPushButton*>("btnOk")->click();
            // A refused OK leaves the chooser open; Cancel then closes it so the command can
            // return.
            if (chooser.isVisible())
                chooser.findChild<QPushButton*>("PushButton1")->click();
        });
        DismissOutputWithOk(); // answers an update, should one run
        window->UpdateToRevision();
        EXPECT_FALSE(okEnabled);
        // The working copy stays at r2, so no update ran for any of these texts.
        EXPECT_EQ(InfoItem(Wc(), "revision"), "2");
    }
}

TEST_F(UpdateCommands, ToolbarCommitCommitsTheSelectedFolderAndRefreshes)
{
    Register(Wc());
    OpenWindow();
    WriteFileAt(Wc() + "/a.txt", "changed\n");
    SelectFolder(Wc());
    script.WhenShown<frmCommit>([this](frmCommit& commit) {
        commit.findChild<QPlainTextEdit*>("tbComment")->setPlainText("from the toolbar");
        // Armed inside the commit dialog's handler, before its OK, since the output window opens
        // only once the dialog is accepted.
        DismissOutputWithOk();
        commit.findChild<QPushButton*>("btnOk")->click();
    });
    ToolbarItem(*window, "btnCommit")->trigger();

    // The repository stood at r2, so this commit is r3.
    EXPECT_TRUE(svn.Svn({"log", "-r", "3", TrunkUrl()}).contains("from the toolbar"));
    EXPECT_TRUE(svn.Svn({"status", Wc()}).trimmed().isEmpty());
}

TEST_F(UpdateCommands, SwitchTakesTheWorkingCopyToTheChosenUrlAndReselectsItsTopRow)
{
    Register(Wc());
    OpenWindow();
    // A sub-folder is selected, yet the picker is given the working copy's own URL and root.
    SelectFolder(Wc() + "/sub");
    QString pickedFrom;
    std::shared_ptr<LocalRoot> pickedWith;
    SetRepositoryUrlPicker([&](QWidget*, const QString& url, int revision, const std::shared_ptr<LocalRoot>& root) {
        pickedFrom = url;
        pickedWith = root;
        EXPECT_EQ(revision, -1);
        // A trailing slash is returned; svn info later shows the URL without it.
        return RepositoryUrlChoice{true, BranchUrl() + "/", -1};
    });
    DismissOutputWithOk();
    window->Switch();

    EXPECT_EQ(pickedFrom, TrunkUrl());
    EXPECT_EQ(pickedWith, Tree().GetSelectedRoot());
    EXPECT_EQ(InfoItem(Wc(), "url"), BranchUrl());
    // The tree reselects its top row, the working copy, after the switch.
    EXPECT_EQ(Tree().SelectedIndex(), 0);
    EXPECT_EQ(TreeRows(), (QStringList{Wc(), Wc() + "/sub"}));
}

TEST_F(UpdateCommands, ACancelledSwitchRunsNothingButStillReselectsTheTopRow)
{
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc() + "/sub");
    SetRepositoryUrlPicker(
        [](QWidget*, const QString&, int, const std::shared_ptr<LocalRoot>&) { return RepositoryUrlChoice{}; });
    window->Switch();
    EXPECT_EQ(InfoItem(Wc(), "url"), TrunkUrl());
    EXPECT_EQ(Tree().SelectedIndex(), 0);
}

TEST_F(UpdateCommands, SwitchOfAFolderThatIsNoLongerAWorkingCopyShowsSvnsMessage)
{
    // A folder that was never checked out, so svn refuses before any picker opens.
    const QString plain = svn.Root() + "/plain";
    WriteFileAt(plain + "/x.txt", "x\n");
    Register(plain);
    OpenWindow();
    SelectFolder(plain);
    SetRepositoryUrlPicker([](QWidget*, const QString&, int, const std::shared_ptr<LocalRoot>&) {
        ADD_FAILURE() << "the browser must not open";
        return RepositoryUrlChoice{};
    });
    window->Switch();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn:")) << messages[0].toStdString();
}

TEST_F(UpdateCommands, SwitchEndsOnTheFolderChosenInTheBrowserWhateverItsNameHolds)
{
    // Copies of trunk beside "relA"; svn's URLs escape a literal "%" as "%25".
    for (const char* name : {"relA", "rel%2541", "lit%2520", "100%25"})
        svn.Svn({"copy", "-m", "branch", TrunkUrl(), svn.RepositoryUrl() + "/branches/" + name});
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    // Each pair holds the name as the browser shows it and as svn's URL escapes it.
    const std::pair<QString, QString> cases[] = {
        {"rel%41", "rel%2541"},
        {"lit%20", "lit%2520"},
        {"100%", "100%25"},
    };
    for (const auto& [name, escaped] : cases) {
        SCOPED_TRACE(name.toStdString());
        // The browser opens down to the working copy's folder and shows it selected.
        const QString shown = RepositoryUrl::Decoded(InfoItem(Wc(), "url")) + "/";
        // The browser starts from the URL the previous case switched to, so each case begins on
        // the last chosen branch.
        RepositoryBrowserScript::Choose(script, shown, "branches/" + name);
        DismissOutputWithOk();
        window->Switch();
        EXPECT_EQ(InfoItem(Wc(), "url"), svn.RepositoryUrl() + "/branches/" + escaped);
    }
}

TEST_F(UpdateCommands, SwitchToAFolderDeletedSinceAtTheRevisionItWasBrowsedAt)
{
    svn.Svn({"copy", "-m", "branch", TrunkUrl(), svn.RepositoryUrl() + "/branches/gone"}); // r3
    svn.Svn({"delete", "-m", "deleted", svn.RepositoryUrl() + "/branches/gone"});          // r4
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    // Browsed at r3, when the branch still existed; r4 deleted it.
    RepositoryBrowserScript::Choose(script, TrunkUrl() + "/", "branches/gone", 3);
    DismissOutputWithOk();
    window->Switch();
    EXPECT_EQ(InfoItem(Wc(), "url"), svn.RepositoryUrl() + "/branches/gone");
    // The switch keeps the browsed revision, so the working copy ends at r3 and not at HEAD.
    EXPECT_EQ(InfoItem(Wc(), "revision"), "3");
}

TEST_F(UpdateCommands, SwitchAwayFromABranchDeletedOnTheServerOpensThePickerAtTheTop)
{
    // The working copy is on the branch before the branch is deleted on the server.
    svn.Svn({"switch", BranchUrl(), Wc()});
    svn.Svn({"delete", "-m", "branch gone", BranchUrl()});
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    // The browser starts at the repository's top and opens as far as the branch's names exist.
    RepositoryBrowserScript::Choose(script, svn.RepositoryUrl() + "/branches/", "trunk");
    DismissOutputWithOk();
    window->Switch();
    // The switch itself finds the same files on trunk ("up to date"); svn said nothing else.
    EXPECT_FALSE(messages.join('\n').contains("svn:")) << messages.join('\n').toStdString();
    // The working copy ends back on trunk.
    EXPECT_EQ(InfoItem(Wc(), "url"), TrunkUrl());
}
