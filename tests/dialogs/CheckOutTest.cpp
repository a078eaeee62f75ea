// The check-out dialog: its URL rule, browsing with the typed credentials, and real check-outs
// from file:// repositories and from svnserve with a password, run in the command-output window.
#include "DialogTestSupport.h"
#include "app/App.h"
#include "app/localization/Localization.h"
#include "dialogs/RepositoryUrlPicker.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/BrowserNavigationProbe.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RepositoryBrowserScript.h"
#include "tests/support/SilentServer.h"
#include "tests/support/SvnFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Finds a control by its object name; findChild returns nullptr when no child has that name, so
// the names used throughout must match the dialog's form.
QLineEdit* Field(QWidget& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
QPushButton* Button(QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }
// Reads the revision label as the tests compare it, for example "Revision: Head" before any
// browsing, or "Revision: 7" after a browse that answered revision 7.
QString RevisionLabel(frmCheckOut& dialog) { return dialog.findChild<QLabel*>("lblRevision")->text(); }

// Each test starts with message boxes captured as text and no stored server URL, and leaves the
// same way. The destructor also drops any URL picker a test set, because those pickers capture the
// test's locals by reference.
class CheckOut : public ::testing::Test {
protected:
    CheckOut()
    {
        // Message boxes become entries in `messages` instead of modal windows, so a refusal can be
        // counted without a box blocking the test.
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
        // The dialog opens on the stored URL, and a successful check-out in an earlier test stores
        // its URL, so the fixture clears it before each test.
        App().SettingsManager->SetLastServerPath(QString());
    }
    ~CheckOut() override
    {
        SetMsgBoxPresenter({});
        SetRepositoryUrlPicker({});
        App().SettingsManager->SetLastServerPath(QString());
    }

    // The check-out destination, under the fixture's root: a root of "/r" gives "/r/checkout".
    // Tests compare NewRoot's path with it.
    QString Target(const QString& name = QStringLiteral("checkout")) const { return svn.Root() + u'/' + name; }

    // Presses the dialog's OK once it shows, and then the output window's OK (or its close box)
    // once the run has ended; `then` runs after the output window has closed.
    void RunCheckOut(bool dismissWithOk, std::function<void(frmCheckOut&)> then = {})
    {
        // The output window's handler is registered before OK is clicked, because the click shows
        // that window modally and returns only after it has closed; `then` therefore sees the
        // dialog after the run.
        script.WhenShown<frmCheckOut>([this, dismissWithOk, then](frmCheckOut& dialog) {
            DismissOutput(dismissWithOk);
            Button(dialog, "btnOk")->click();
            if (then)
                then(dialog);
        });
    }
    void DismissOutput(bool withOk)
    {
        // The second lambda is the condition for acting: the output window is handled only once
        // its OK is enabled, which marks the end of svn's run; the screenshot is taken just
        // before.
        script.WhenShown<frmUpdateList>(
            [withOk](frmUpdateList& output) {
                DialogTest::SaveScreenshot(output, QStringLiteral("check-out-output"));
                if (withOk)
                    Button(output, "btnOk")->click();
                else
                    output.close();
            },
            [](frmUpdateList& output) { return Button(output, "btnOk")->isEnabled(); });
    }

    // Two commits: a.txt and sub/b.txt in revision 1, a.txt changed in revision 2.
    void CommitTwoRevisions()
    {
        // Revision 1 holds a.txt as "one" and sub/b.txt; revision 2 changes a.txt to "two". A
        // check-out at revision 1 therefore reads "one", and one at Head reads "two".
        svn.WriteFile("a.txt", "one\n");
        svn.WriteFile("sub/b.txt", "b\n");
        svn.CommitAll("first");
        svn.WriteFile("a.txt", "two\n");
        svn.CommitAll("second");
    }
    QString RevisionOf(const QString& path) const
    {
        // Asks svn for the working copy's revision; the output ends with a line end, which
        // trimmed() removes so that it compares equal to "1" or "2".
        return svn.Svn({"info", "--show-item", "revision", path}).trimmed();
    }

    SvnFixture svn{SvnFixture::Place::Memory};
    SubVersionShell shell{App().Log, *App().SettingsManager};
    // `parent` is the owner window of every dialog the tests create; `script` holds the WhenShown
    // handlers that drive modal windows as they appear.
    QWidget parent;
    ModalScript script;
    QStringList messages;
};

} // namespace

TEST_F(CheckOut, WithoutAStoredUrlTheFieldShowsTheSchemeAndOkWaitsForAChange)
{
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    EXPECT_EQ(Field(dialog, "tbRepository")->text(), "svn://");
    EXPECT_FALSE(Button(dialog, "btnOk")->isEnabled());
    EXPECT_TRUE(Button(dialog, "btnBrowse")->isEnabled());
    EXPECT_EQ(RevisionLabel(dialog), "Revision: Head");
    EXPECT_EQ(Field(dialog, "tbPassword")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkOnlyCheckOutTop")->isChecked());
    EXPECT_EQ(dialog.windowTitle(), "Check Out");
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
}

TEST_F(CheckOut, TheUrlRuleEnablesOkFromFourCharactersAndRefusesSvnSsh)
{
    struct Case {
        QString url;
        bool ok;
        bool browse;
        bool refused;
    };
    // Length is counted in characters. "äöüß" is four characters and passes. The three U+1D11E
    // characters fail, although they take six UTF-16 units. svn+ssh is refused whatever its letter
    // case, and a refusal disables Browse too. A leading blank means the text no longer begins
    // with svn+ssh, so it is judged like any other text.
    const Case cases[] = {
        {"abc", false, true, false},
        {"abcd", true, true, false},
        {"", false, true, false},
        {QString::fromUtf8("äöüß"), true, true, false},                            // four characters, eight bytes
        {QString::fromUtf8("\U0001D11E\U0001D11E\U0001D11E"), false, true, false}, // three characters
        {"svn+ssh://host/repo", false, false, true},
        {"SVN+SSH://host/repo", false, false, true},
        {"svn+ssh", false, false, true},
        {" svn+ssh://host/repo", true, true, false},
        {"svn://host/repo", true, true, false},
    };
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    for (const Case& c : cases) {
        // Cleared for each case, so that the count checked below belongs to this one setText
        // alone.
        messages.clear();
        Field(dialog, "tbRepository")->setText(c.url);
        EXPECT_EQ(Button(dialog, "btnOk")->isEnabled(), c.ok) << c.url.toStdString();
        EXPECT_EQ(Button(dialog, "btnBrowse")->isEnabled(), c.browse) << c.url.toStdString();
        EXPECT_EQ(messages.size(), c.refused ? 1 : 0) << c.url.toStdString();
    }
    // The refusal comes again with every change while the text begins with svn+ssh.
    Field(dialog, "tbRepository")->setText("svn+ssh://a");
    // Cleared after the first svn+ssh text, so that the single message counted comes from the
    // second change alone.
    messages.clear();
    Field(dialog, "tbRepository")->setText("svn+ssh://ab");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              "svn+ssh is not supported by Vorlane.  svn+ssh is very slow because the SSH logon cannot "
              "be cached so it requires new SSH logon for every operation. Please use Apache or "
              "authenticated Svnserve with Vorlane");
}

TEST_F(CheckOut, AStoredUrlIsShownAndJudgedAtOnce)
{
    App().SettingsManager->SetLastServerPath("file:///srv/repo");
    frmCheckOut stored(&parent, FolderItem(Target()), shell);
    EXPECT_EQ(Field(stored, "tbRepository")->text(), "file:///srv/repo");
    EXPECT_TRUE(Button(stored, "btnOk")->isEnabled());
    EXPECT_TRUE(messages.isEmpty());

    App().SettingsManager->SetLastServerPath("svn+ssh://host/repo");
    frmCheckOut refused(&parent, FolderItem(Target()), shell);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(Button(refused, "btnOk")->isEnabled());
    EXPECT_FALSE(Button(refused, "btnBrowse")->isEnabled());
}

TEST_F(CheckOut, BrowsingUsesTheTypedCredentialsAndSetsUrlAndRevision)
{
    struct Call {
        QString url;
        int revision;
        QString folder, user, password;
    };
    QList<Call> calls;
    // The answers are taken in order, one per Browse click. The first accepts trunk at revision 7,
    // the second is a cancel whose URL and revision must be ignored, and the third accepts
    // branches with -1, which the label shows as Head.
    QList<RepositoryUrlChoice> answers = {
        {true, "svn://host/repo/trunk/", 7}, {false, "svn://ignored/", 3}, {true, "svn://host/repo/branches/", -1}};
    SetRepositoryUrlPicker(
        [&](QWidget* parentWindow, const QString& url, int revision, const std::shared_ptr<LocalRoot>& root) {
            EXPECT_NE(parentWindow, nullptr);
            // The picker receives the check-out folder and the credentials typed so far, so that
            // browsing can authenticate as the later check-out will.
            calls.append({url, revision, root->Path.ShellPath(), root->UserName, root->Password});
            return answers.takeFirst();
        });
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText("svn://host/repo");
    Field(dialog, "tbUsername")->setText("alice");
    Field(dialog, "tbPassword")->setText("secret word");

    Button(dialog, "btnBrowse")->click();
    EXPECT_EQ(Field(dialog, "tbRepository")->text(), "svn://host/repo/trunk/");
    EXPECT_EQ(RevisionLabel(dialog), "Revision: 7");

    Button(dialog, "btnBrowse")->click(); // cancelled: nothing changes
    EXPECT_EQ(Field(dialog, "tbRepository")->text(), "svn://host/repo/trunk/");
    EXPECT_EQ(RevisionLabel(dialog), "Revision: 7");

    Button(dialog, "btnBrowse")->click();
    EXPECT_EQ(Field(dialog, "tbRepository")->text(), "svn://host/repo/branches/");
    EXPECT_EQ(RevisionLabel(dialog), "Revision: Head");

    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].url, "svn://host/repo");
    // Head is passed to the picker as -1. After the cancelled second browse, the third call still
    // gets 7, the revision of the last accepted choice.
    EXPECT_EQ(calls[0].revision, -1);
    EXPECT_EQ(calls[0].folder, Target());
    EXPECT_EQ(calls[0].user, "alice");
    EXPECT_EQ(calls[0].password, "secret word");
    EXPECT_EQ(calls[1].url, "svn://host/repo/trunk/");
    EXPECT_EQ(calls[1].revision, 7);
    EXPECT_EQ(calls[2].revision, 7);
}

TEST_F(CheckOut, ACheckOutAtABrowsedRevisionDismissedWithOkHandsBackTheNewWorkingCopy)
{
    CommitTwoRevisions();
    // The picker answers revision 1, so the check-out is made at revision 1 although Head is
    // revision 2; the contents of a.txt prove it.
    SetRepositoryUrlPicker([this](QWidget*, const QString&, int, const std::shared_ptr<LocalRoot>&) {
        return RepositoryUrlChoice{true, svn.RepositoryUrl(), 1};
    });
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Button(dialog, "btnBrowse")->click();
    Field(dialog, "tbUsername")->setText("bob");
    DialogTest::SaveScreenshot(dialog, QStringLiteral("check-out-dialog"));
    RunCheckOut(true);
    dialog.ShowModal();

    ASSERT_TRUE(dialog.ModalResult);
    ASSERT_TRUE(dialog.NewRoot);
    EXPECT_EQ(dialog.NewRoot->Path.ShellPath(), Target());
    EXPECT_EQ(dialog.NewRoot->UserName, "bob");
    // No password was typed, so the handed-back root holds an empty one; the user name comes from
    // the field.
    EXPECT_EQ(dialog.NewRoot->Password, "");
    EXPECT_EQ(App().SettingsManager->LastServerPath(), svn.RepositoryUrl());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(RevisionOf(Target()), "1");
    QFile a(Target() + "/a.txt");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "one\n");
    EXPECT_TRUE(QFile::exists(Target() + "/sub/b.txt"));
}

TEST_F(CheckOut, OnlyTheTopFolderLeavesTheSubFoldersOut)
{
    CommitTwoRevisions();
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText(svn.RepositoryUrl());
    // With the box ticked, the files directly in the top folder arrive at Head, but the folder sub
    // is not created.
    dialog.findChild<QCheckBox*>("chkOnlyCheckOutTop")->setChecked(true);
    RunCheckOut(true);
    dialog.ShowModal();

    ASSERT_TRUE(dialog.ModalResult);
    EXPECT_EQ(RevisionOf(Target()), "2");
    EXPECT_TRUE(QFile::exists(Target() + "/a.txt"));
    EXPECT_FALSE(QDir(Target() + "/sub").exists());
}

TEST_F(CheckOut, AnOutputWindowClosedWithoutOkLeavesTheDialogOpenForAnotherTry)
{
    CommitTwoRevisions();
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    // The URL names a path the repository lacks, so the first run fails; its output window is then
    // closed without OK.
    Field(dialog, "tbRepository")->setText(svn.RepositoryUrl() + "/nothing-here");
    bool stayedOpen = false;
    RunCheckOut(false, [&](frmCheckOut& open) {
        // A run closed without OK must leave the dialog showing, with no result or new root, and
        // must not store the URL.
        stayedOpen = open.isVisible() && !open.ModalResult && !open.NewRoot;
        EXPECT_EQ(App().SettingsManager->LastServerPath(), "");
        Field(open, "tbRepository")->setText(svn.RepositoryUrl());
        DismissOutput(true);
        // The retry goes into the same target folder that the failed run used, and succeeds at
        // Head.
        Button(open, "btnOk")->click(); // again, into the same folder
    });
    dialog.ShowModal();

    EXPECT_TRUE(stayedOpen);
    ASSERT_TRUE(dialog.ModalResult);
    EXPECT_EQ(App().SettingsManager->LastServerPath(), svn.RepositoryUrl());
    EXPECT_EQ(RevisionOf(Target()), "2");
}

// svn stopped in the middle of a check-out leaves the new working copy locked; the program cleans
// it up, so that OK checks out the rest into the same folder at once.
TEST_F(CheckOut, AStoppedCheckOutIsCleanedUpAndTheRetryCompletes)
{
    // 3000 files are enough for the run to be stopped after 300 rows (a tenth). The last file is
    // file2999.txt in part29, since 2999 / 100 is 29 in integer division.
    constexpr int kFiles = 3000;
    const QString url = svn.ImportFiles("trunk", kFiles);
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText(url);
    QStringList afterStop;
    script.WhenShown<frmCheckOut>([&](frmCheckOut& open) {
        // The output window is closed once svn has reported a tenth of the files.
        script.WhenShown<frmUpdateList>(
            [](frmUpdateList& output) { output.close(); },
            [](frmUpdateList& output) {
                // Counts the output list's rows, one per file svn reports, to decide when to close
                // the window mid-run.
                return output.findChild<QTreeWidget*>("lstUpdateList")->topLevelItemCount() >= kFiles / 10;
            });
        Button(open, "btnOk")->click();
        // Copied right after the first OK returns, so it holds only the message given when the
        // stopped run was cleaned up.
        afterStop = messages;
        DismissOutput(true);
        Button(open, "btnOk")->click(); // again, into the same folder
    });
    dialog.ShowModal();

    EXPECT_EQ(afterStop, QStringList{Localization::Fill(Localization::RunStoppedCleanedUp(), Target())});
    ASSERT_TRUE(dialog.ModalResult);
    // An empty status means that no lock or unfinished work is left after the cleanup and the
    // second check-out.
    EXPECT_EQ(svn.Svn({"status", Target()}), "");
    EXPECT_TRUE(QFile::exists(Target() + QStringLiteral("/part%1/file%2.txt").arg((kFiles - 1) / 100).arg(kFiles - 1)));
}

// A check-out into a folder of another working copy, stopped while svn waits for the server and
// before it has made the new working copy: there is nothing to clean, and the working copy
// around it is not the check-out's.
TEST_F(CheckOut, ACheckOutStoppedBeforeSvnMadeItsFolderCleansNothingAroundIt)
{
    // The output window is closed as soon as the server has had a connection, while svn is still
    // waiting for it.
    SilentServer server;
    ASSERT_TRUE(server.Listening());
    const QString inside = svn.WorkingCopy() + "/checkout";
    frmCheckOut dialog(&parent, FolderItem(inside), shell);
    Field(dialog, "tbRepository")->setText(server.Url() + "/repo");
    QStringList afterStop;
    script.WhenShown<frmCheckOut>([&](frmCheckOut& open) {
        script.WhenShown<frmUpdateList>([](frmUpdateList& output) { output.close(); },
                                        [&server](frmUpdateList&) { return server.Connections() > 0; });
        Button(open, "btnOk")->click();
        afterStop = messages;
        // PushButton1 closes the dialog without a result, as CancelLeavesNoResult shows.
        Button(open, "PushButton1")->click();
    });
    // The log's size before the run, so that only the entries this test adds are searched for a
    // cleanup.
    const int logged = App().Log.Count();
    dialog.ShowModal();

    EXPECT_EQ(afterStop, QStringList());
    EXPECT_FALSE(QDir(inside + "/.svn").exists());
    for (int i = logged; i < App().Log.Count(); ++i)
        EXPECT_FALSE(App().Log.Item(i).contains("cleanup")) << App().Log.Item(i).toStdString();
}

TEST_F(CheckOut, AFailedCheckOutDismissedWithOkStillHandsBackTheWorkingCopy)
{
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    const QString wrong = svn.RepositoryUrl() + "-missing";
    Field(dialog, "tbRepository")->setText(wrong);
    RunCheckOut(true);
    dialog.ShowModal();

    // Even a failed run, when dismissed with OK, gives a result, hands back a root for the target,
    // and stores the URL as typed.
    EXPECT_TRUE(dialog.ModalResult);
    ASSERT_TRUE(dialog.NewRoot);
    EXPECT_EQ(dialog.NewRoot->Path.ShellPath(), Target());
    EXPECT_EQ(App().SettingsManager->LastServerPath(), wrong);
}

TEST_F(CheckOut, CancelLeavesNoResult)
{
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText(svn.RepositoryUrl());
    script.WhenShown<frmCheckOut>([](frmCheckOut& open) { Button(open, "PushButton1")->click(); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.ModalResult);
    EXPECT_FALSE(dialog.NewRoot);
    // A cancel before any run leaves the target folder uncreated.
    EXPECT_FALSE(QDir(Target()).exists());
}

TEST_F(CheckOut, FromSvnserveWithAPasswordThePasswordGoesOnlyToTheClientsInput)
{
    CommitTwoRevisions();
    // The password holds characters that a shell would expand or split: "$", quotes and a blank.
    const QString password = QStringLiteral("pa$$ 'word\"");
    const QString url = svn.StartServer("alice", password);
    const int logged = App().Log.Count();

    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText(url);
    Field(dialog, "tbUsername")->setText("alice");
    Field(dialog, "tbPassword")->setText(password);
    RunCheckOut(true);
    dialog.ShowModal();

    ASSERT_TRUE(dialog.ModalResult);
    EXPECT_EQ(dialog.NewRoot->Password, password);
    QFile a(Target() + "/a.txt");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "two\n");
    EXPECT_EQ(RevisionOf(Target()), "2");
    QStringList entries = App().Log.Items().mid(logged);
    ASSERT_FALSE(entries.isEmpty());
    const QString log = entries.join(u'\n');
    EXPECT_TRUE(log.contains("--password-from-stdin")) << log.toStdString();
    EXPECT_FALSE(log.contains(password)) << log.toStdString();
    // "pa$$" is checked on its own as well, so that no part of the password in any form reaches
    // the log.
    EXPECT_FALSE(log.contains("pa$$")) << log.toStdString();
}

TEST_F(CheckOut, BrowseOpensTheRepositoryBrowserOnTheTypedUrl)
{
    HostRuntime plugins; // the browser's tree is the plug-in's control
    // StartPlugins answers an empty string when the plug-ins have started.
    ASSERT_EQ(StartPlugins(plugins), QString());
    CommitTwoRevisions();
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText(svn.RepositoryUrl() + "/sub");
    // The browser lists from the repository's top and then selects the typed folder.
    script.WhenShown<frmRespositoryBrowser>([](frmRespositoryBrowser& browser) { Button(browser, "btnOk")->click(); },
                                            [this](frmRespositoryBrowser& browser) {
                                                // The browser is accepted only after it has opened
                                                // and selected the typed folder; the selected path
                                                // ends in "/", and that form is what the field then
                                                // receives.
                                                return BrowserNavigationProbe::Opened(browser) &&
                                                    RepositoryNode::From(browser.Tree().SelectedNode()).Path() ==
                                                    svn.RepositoryUrl() + "/sub/";
                                            });
    Button(dialog, "btnBrowse")->click();

    EXPECT_EQ(Field(dialog, "tbRepository")->text(), svn.RepositoryUrl() + "/sub/");
    EXPECT_EQ(RevisionLabel(dialog), "Revision: Head");
    EXPECT_TRUE(Button(dialog, "btnOk")->isEnabled());
    // Deletes the objects queued with deleteLater now, while `plugins` is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CheckOut, BrowseAfterATypoOpensAtTheNearestFolderThatExists)
{
    HostRuntime plugins;
    ASSERT_EQ(StartPlugins(plugins), QString());
    CommitTwoRevisions();
    for (const char* typed : {"/sub/b.tx", "/sbu", "/SUB"}) {
        SCOPED_TRACE(typed);
        frmCheckOut dialog(&parent, FolderItem(Target()), shell);
        Field(dialog, "tbRepository")->setText(svn.RepositoryUrl() + typed);
        // "/sub/b.tx" and "/SUB" both open at "/sub/", while "/sbu" opens at the repository's top
        // "/". None of them may raise a message box.
        const QString shown = svn.RepositoryUrl() + (QString(typed) == "/sbu" ? "/" : "/sub/");
        script.WhenShown<frmRespositoryBrowser>(
            [](frmRespositoryBrowser& browser) { Button(browser, "btnOk")->click(); },
            [shown](frmRespositoryBrowser& browser) {
                return BrowserNavigationProbe::Opened(browser) &&
                    RepositoryNode::From(browser.Tree().SelectedNode()).Path() == shown;
            });
        Button(dialog, "btnBrowse")->click();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(Field(dialog, "tbRepository")->text(), shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CheckOut, AFolderChosenInTheBrowserIsCheckedOutWhateverItsNameHolds)
{
    HostRuntime plugins;
    ASSERT_EQ(StartPlugins(plugins), QString());
    // Each name beside "relA"; svn's URLs escape a literal "%" as "%25".
    for (const char* name : {"relA", "rel%2541", "lit%2520", "100%25"})
        svn.Svn({"mkdir", "-m", "folders", svn.RepositoryUrl() + "/" + name});
    // Each pair holds a folder's name as chosen in the browser and the same name as it appears in
    // svn's URLs. "rel%41" must reach svn as "rel%2541", never decoded to "relA".
    const std::pair<QString, QString> cases[] = {
        {"rel%41", "rel%2541"},
        {"lit%20", "lit%2520"},
        {"100%", "100%25"},
    };
    int made = 0;
    for (const auto& [name, escaped] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Each case checks out into its own folder: checkout-1, checkout-2, checkout-3.
        const QString target = Target(QStringLiteral("checkout-%1").arg(++made));
        frmCheckOut dialog(&parent, FolderItem(target), shell);
        Field(dialog, "tbRepository")->setText(svn.RepositoryUrl() + "/relA");
        RepositoryBrowserScript::Choose(script, svn.RepositoryUrl() + "/relA/", name);
        Button(dialog, "btnBrowse")->click();
        // The field holds the chosen URL as svn reads it, so it also works as typed.
        EXPECT_EQ(Field(dialog, "tbRepository")->text(), svn.RepositoryUrl() + "/" + escaped + "/");
        RunCheckOut(true);
        dialog.ShowModal();
        ASSERT_TRUE(dialog.ModalResult);
        EXPECT_EQ(svn.Svn({"info", "--show-item", "url", target}).trimmed(), svn.RepositoryUrl() + "/" + escaped);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CheckOut, AFolderDeletedSinceIsCheckedOutAtTheRevisionItWasBrowsedAt)
{
    HostRuntime plugins;
    ASSERT_EQ(StartPlugins(plugins), QString());
    svn.Svn({"mkdir", "-m", "made", svn.RepositoryUrl() + "/gone", svn.RepositoryUrl() + "/kept"}); // r1
    svn.Svn({"delete", "-m", "deleted", svn.RepositoryUrl() + "/gone"});                            // r2
    frmCheckOut dialog(&parent, FolderItem(Target()), shell);
    Field(dialog, "tbRepository")->setText(svn.RepositoryUrl() + "/kept");
    // The browser is driven at revision 1, where "gone" still exists; Head no longer holds it.
    RepositoryBrowserScript::Choose(script, svn.RepositoryUrl() + "/kept/", "gone", 1);
    Button(dialog, "btnBrowse")->click();
    EXPECT_EQ(RevisionLabel(dialog), "Revision: 1");
    RunCheckOut(true);
    dialog.ShowModal();
    ASSERT_TRUE(dialog.ModalResult);
    // The check-out names the deleted folder's URL at revision 1, so it succeeds although Head
    // lacks that folder.
    EXPECT_EQ(svn.Svn({"info", "--show-item", "url", Target()}).trimmed(), svn.RepositoryUrl() + "/gone");
    EXPECT_EQ(RevisionOf(Target()), "1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
