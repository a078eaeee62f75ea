// Navigation: the search for the repository's top, opening a path of folder names, the working
// copy form, the picker test, and closing the window while a listing or a navigation runs.
#include "BrowserFixture.h"

#include "app/App.h"
#include "tests/support/BrowserNavigationProbe.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class Navigation : public BrowserFixture {};

// The svn runs logged since entry `from`: the subcommand, the item asked for and the targets.
QStringList Runs(int from)
{
    QStringList runs;
    for (int i = from; i < App().Log.Count(); ++i) {
        const QString line = App().Log.Item(i).section('\n', 0, 0);
        const QString item = line.section("--show-item ", 1).section(' ', 0, 0);
        const QString target = line.section("-- ", 1).section(" > ", 0, 0);
        runs << line.section(' ', 1, 1) + (item.isEmpty() ? "" : " " + item) + " " + target;
    }
    return runs;
}

StringArray Steps(const QStringList& names)
{
    StringArray steps;
    for (const QString& name : names)
        steps.Append(name);
    return steps;
}

TEST_F(Navigation, ADeepUrlOpensFromTheRepositoryTopDownToItSelected)
{
    const int logged = App().Log.Count();
    frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha/trunk/sub", -1, Root(false));
    Open(&browser);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    const RepositoryNode root = RepositoryNode::From(browser.Tree().RootNodes(0));
    EXPECT_EQ(root.Path(), Url() + "/");
    EXPECT_EQ(root.Text(), "repo");
    EXPECT_EQ(Selected(browser).Path(), Url() + "/Alpha/trunk/sub/");
    EXPECT_EQ(browser.Tree().SelectedIndex(), 5);
    EXPECT_TRUE(Selected(browser).Expanded());
    EXPECT_TRUE(browser.findChild<QPushButton*>("btnOk")->isEnabled());

    // svn names the repository's top; then one run lists each folder on the way once.
    EXPECT_EQ(Runs(logged),
              QStringList({"info repos-root-url '" + Url() + "/Alpha/trunk/sub@'",
                           "list '" + Url() + "/@' '" + Url() + "/Alpha/@' '" + Url() + "/Alpha/trunk/@' '" + Url() +
                               "/Alpha/trunk/sub/@'"}));
}

TEST_F(Navigation, AUrlThatDoesNotExistOpensAtTheTopAndAsFarAsItsNamesExistWithoutAMessage)
{
    // Alpha/old was deleted in the last revision.
    struct Case {
        QString given;
        QString selected;
    };
    const Case cases[] = {
        {Url() + "/Alpha/old", Url() + "/Alpha/"},
        {Url() + "/Alpha/trunk/sbu", Url() + "/Alpha/trunk/"},
        {Url() + "/alpha/TRUNK", Url() + "/Alpha/trunk/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        messages.clear();
        const int logged = App().Log.Count();
        frmRespositoryBrowser browser(parent.get(), c.given, -1, Root(false));
        Open(&browser);
        EXPECT_TRUE(browser.isVisible());
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        EXPECT_EQ(RepositoryNode::From(browser.Tree().RootNodes(0)).Path(), Url() + "/");
        EXPECT_EQ(Selected(browser).Path(), c.selected);
        // After svn's "non-existent", one run asks for the root of every parent at once.
        const QStringList runs = Runs(logged);
        ASSERT_GE(runs.size(), 2);
        EXPECT_EQ(runs[0], "info repos-root-url '" + c.given + "@'");
        EXPECT_TRUE(runs[1].startsWith("info repos-root-url '" + c.given.section('/', 0, -2) + "@' "))
            << runs[1].toStdString();
    }
}

// A server that refuses the connection, or the password, refuses every later question the same
// way: its message comes at once, after the one run that met it.
TEST_F(Navigation, AServerOutOfReachOrARefusedPasswordIsToldAfterOneRun)
{
    const QString url = Svn().StartServer("carol", "pw");
    const QString folder = Svn().Root() + "/wc-deep";
    Svn().Svn(
        {"checkout", "--username", "carol", "--password", "pw", "--no-auth-cache", url + "/Alpha/trunk/sub", folder});
    struct Case {
        const char* name;
        bool onWorkingCopy;
        const char* password;
        bool serverRuns;
        const char* cause;
    };
    const Case cases[] = {
        {"wrong password, working copy", true, "wrong", true, "Password incorrect"},
        {"wrong password, URL", false, "wrong", true, "Password incorrect"},
        {"connection refused, working copy", true, "pw", false, "Connection refused"},
        {"connection refused, URL", false, "pw", false, "Connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.serverRuns)
            Svn().StopServer();
        messages.clear();
        auto carol = std::make_shared<LocalRoot>(FolderItem(folder), "carol", c.password);
        const int logged = App().Log.Count();
        std::unique_ptr<frmRespositoryBrowser> browser = c.onWorkingCopy
            ? std::make_unique<frmRespositoryBrowser>(parent.get(), -1, carol, Steps({}))
            : std::make_unique<frmRespositoryBrowser>(parent.get(), url + "/Alpha/trunk/sub", -1, carol);
        Open(browser.get());
        EXPECT_FALSE(browser->isVisible());
        ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
        EXPECT_TRUE(messages[0].contains("E170013") && messages[0].contains(c.cause)) << messages[0].toStdString();
        EXPECT_EQ(Runs(logged).size(), 1) << Runs(logged).join("\n").toStdString();
    }
}

// An ssh that asks on the terminal (for a password, or whether to trust a host's key) gets no
// answer: the server is out of reach, told after one run with everything ssh asked. The working
// copy was checked out over svn+ssh outside the program (its tunnel then ran svnserve).
TEST_F(Navigation, AnSshThatAsksIsAServerOutOfReachToldWithItsWholeQuestion)
{
    QTemporaryDir tunnels;
    struct TunnelVariable {
        ~TunnelVariable() { qunsetenv("SVN_SSH"); }
    } restored;
    const auto tunnel = [&tunnels](const QString& name, const QByteArray& body) {
        QFile script(tunnels.path() + "/" + name);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\n" + body) > 0);
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script.fileName();
    };
    const QString url = "svn+ssh://127.0.0.1" + Svn().RepositoryPath() + "/Alpha/trunk";
    const QString folder = Svn().Root() + "/wc-ssh";
    Svn().Svn({"checkout", Url() + "/Alpha/trunk", folder});
    qputenv("SVN_SSH", tunnel("svnserve-tunnel", "exec svnserve -t\n").toUtf8());
    Svn().Svn({"relocate", url, folder});
    ASSERT_EQ(Svn().Svn({"info", "--show-item", "url", folder}).trimmed(), url);

    struct Case {
        const char* name;
        QByteArray asked;
        QStringList shown;
    };
    const Case cases[] = {
        {"host key",
         "The authenticity of host '127.0.0.1 (127.0.0.1)' can't be established.\\n"
         "ED25519 key fingerprint is SHA256:Vu1s0TzF8kq.\\n"
         "This key is not known by any other names.\\n"
         "Are you sure you want to continue connecting (yes/no/[fingerprint])? ",
         {"The authenticity of host '127.0.0.1 (127.0.0.1)' can't be established.",
          "ED25519 key fingerprint is SHA256:Vu1s0TzF8kq.", "This key is not known by any other names.",
          "Are you sure you want to continue connecting (yes/no/[fingerprint])?"}},
        {"password", "carol@127.0.0.1's password: ", {"carol@127.0.0.1's password:"}},
    };
    for (const Case& c : cases) {
        qputenv("SVN_SSH", tunnel("asking", "printf \"" + c.asked + "\" >/dev/tty\nread answer </dev/tty\n").toUtf8());
        for (const bool onWorkingCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onWorkingCopy ? ", working copy" : ", URL"));
            messages.clear();
            auto carol = std::make_shared<LocalRoot>(FolderItem(folder), "carol", "pw");
            const int logged = App().Log.Count();
            std::unique_ptr<frmRespositoryBrowser> browser = onWorkingCopy
                ? std::make_unique<frmRespositoryBrowser>(parent.get(), -1, carol, Steps({}))
                : std::make_unique<frmRespositoryBrowser>(parent.get(), url, -1, carol);
            Open(browser.get());
            EXPECT_FALSE(browser->isVisible());
            ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
            EXPECT_EQ(messages[0], "The command was stopped because it waited for input: " + c.shown.join(' '));
            EXPECT_EQ(Runs(logged).size(), 1) << Runs(logged).join("\n").toStdString();
        }
    }
}

TEST_F(Navigation, WhereTheTopMayNotBeListedTheFirstFolderBelowItThatMayIsTheRoot)
{
    const QString url = Svn().StartServer("carol", "pw", "[/]\n* =\n[/Alpha]\ncarol = rw\n");
    auto carol = std::make_shared<LocalRoot>(FolderItem(Svn().WorkingCopy()), "carol", "pw");
    const int logged = App().Log.Count();
    frmRespositoryBrowser browser(parent.get(), url + "/Alpha/trunk", -1, carol);
    Open(&browser);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(RepositoryNode::From(browser.Tree().RootNodes(0)).Path(), url + "/Alpha/");
    EXPECT_EQ(Selected(browser).Path(), url + "/Alpha/trunk/");
    // The listing from the top stops at the top; the one from the folder below it lists both.
    EXPECT_EQ(Runs(logged),
              QStringList({"info repos-root-url '" + url + "/Alpha/trunk@'",
                           "list '" + url + "/@' '" + url + "/Alpha/@' '" + url + "/Alpha/trunk/@'",
                           "list '" + url + "/Alpha/@' '" + url + "/Alpha/trunk/@'"}));
    Svn().StopServer();
}

TEST_F(Navigation, TheWorkingCopyFormOnAServerSendsThePasswordAndProbesBelowATopItMayNotList)
{
    struct Case {
        QByteArray authz;
        QString root;
        int runs;
    };
    const QString url = Svn().StartServer("carol", "pw", "[/]\ncarol = rw\n");
    const QString folder = Svn().Root() + "/wc-server";
    Svn().Svn({"checkout", "--username", "carol", "--password", "pw", "--no-auth-cache", url + "/Alpha/trunk", folder});
    auto carol = std::make_shared<LocalRoot>(FolderItem(folder), "carol", "pw");
    // Nothing may be read without the password: the run that reads the working copy lists its
    // folder and the top, a second the folder between. In the second case the top may not be
    // read at all: it is tried once more, then the folder below it becomes the root.
    for (const Case& c :
         {Case{"[/]\ncarol = rw\n", url + "/", 2}, Case{"[/]\n* =\n[/Alpha]\ncarol = rw\n", url + "/Alpha/", 3}}) {
        SCOPED_TRACE(c.authz.toStdString());
        QFile rules(Svn().RepositoryPath() + "/conf/authz");
        ASSERT_TRUE(rules.open(QIODevice::WriteOnly) && rules.write(c.authz) == c.authz.size());
        rules.close();
        const int logged = App().Log.Count();
        frmRespositoryBrowser browser(parent.get(), -1, carol, Steps({}));
        Open(&browser);
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        EXPECT_EQ(RepositoryNode::From(browser.Tree().RootNodes(0)).Path(), c.root);
        EXPECT_EQ(Selected(browser).Path(), url + "/Alpha/trunk/");
        EXPECT_EQ(Runs(logged).size(), c.runs) << Runs(logged).join("\n").toStdString();
    }
    Svn().StopServer();
}

TEST_F(Navigation, TheWorkingCopyFormOpensItsUrlAndTheStepsIgnoringCase)
{
    auto* browser = new frmRespositoryBrowser(parent.get(), -1, Root(true), Steps({"alpha", "TRUNK", "missing"}));
    QPointer<frmRespositoryBrowser> window(browser);
    browser->Show();
    Open(browser);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(RepositoryNode::From(browser->Tree().RootNodes(0)).Path(), Url() + "/");
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Alpha/trunk/");
    EXPECT_EQ(browser->windowModality(), Qt::WindowModal);

    // Shown without waiting: the window deletes itself once closed.
    browser->close();
    EXPECT_TRUE(Waiting::Until([&window] { return window.isNull(); }));
}

TEST_F(Navigation, StepsSpelledAsListedComeFromTheOpeningsOneListing)
{
    // The run that reads the working copy lists its folder and its top (here the same folder).
    const QString info = "info '" + Svn().WorkingCopy() + "@HEAD' '^/@HEAD'";
    struct Case {
        QStringList steps;
        QStringList runs;
    };
    const Case cases[] = {
        {{"Alpha", "trunk", "sub"},
         {info, "list '" + Url() + "/Alpha/@' '" + Url() + "/Alpha/trunk/@' '" + Url() + "/Alpha/trunk/sub/@'"}},
        // Names that match only when letter case is ignored are listed by the folder's own name.
        {{"alpha", "TRUNK"},
         {info, "list '" + Url() + "/alpha/@' '" + Url() + "/alpha/TRUNK/@'", "list '" + Url() + "/Alpha/@'",
          "list '" + Url() + "/Alpha/trunk/@'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.join('/').toStdString());
        const int logged = App().Log.Count();
        frmRespositoryBrowser browser(parent.get(), -1, Root(true), Steps(c.steps));
        Open(&browser);
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        EXPECT_EQ(Selected(browser).Path(), Url() + "/Alpha/trunk/" + (c.steps.size() == 3 ? "sub/" : ""));
        EXPECT_EQ(Runs(logged), c.runs);
    }
}

TEST_F(Navigation, TheWorkingCopyFormSearchesTheTopAboveTheWorkingCopysUrl)
{
    const QString folder = Svn().Root() + "/wc-alpha";
    Svn().Svn({"checkout", Url() + "/Alpha", folder});
    const int logged = App().Log.Count();
    frmRespositoryBrowser browser(parent.get(), -1, Root(false, folder), Steps({"trunk"}));
    Open(&browser);
    EXPECT_EQ(RepositoryNode::From(browser.Tree().RootNodes(0)).Path(), Url() + "/");
    EXPECT_EQ(Selected(browser).Path(), Url() + "/Alpha/trunk/");
    EXPECT_EQ(browser.Tree().SelectedIndex(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

    // One run asks the repository for the working copy's folder and its top: their URLs and
    // entries; then one run lists the step below.
    EXPECT_EQ(Runs(logged),
              QStringList({"info '" + folder + "@HEAD' '^/@HEAD'", "list '" + Url() + "/Alpha/trunk/@'"}));
}

TEST_F(Navigation, TheWorkingCopyFormOpensFoldersWithOddNames)
{
    // Checked out by their encoded URLs, the folders open by their names; the one run that reads
    // the working copy lists them.
    struct Case {
        QString encoded;
        QString name;
    };
    for (const Case& c : {Case{"my%20dir", "my dir"}, Case{"at@2x", "at@2x"}, Case{"lit%2520", "lit%20"},
                          Case{"%C3%9Cml%C3%A4ut", "Ümläut"}}) {
        SCOPED_TRACE(c.name.toStdString());
        const QString folder = Svn().Root() + "/wc " + c.name;
        Svn().Svn({"checkout", Url() + "/" + c.encoded + "@", folder});
        const int logged = App().Log.Count();
        frmRespositoryBrowser browser(parent.get(), -1, Root(false, folder), Steps({}));
        Open(&browser);
        ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        EXPECT_EQ(Selected(browser).Path(), Url() + "/" + c.name + "/");
        EXPECT_EQ(Selected(browser).Text(), c.name);
        EXPECT_EQ(Selected(browser).NodeCount(), 1);
        EXPECT_EQ(Runs(logged).size(), 1) << Runs(logged).join("\n").toStdString();
    }
}

TEST_F(Navigation, AnEmptyRootWithStepsBelowItStaysSelectedWithoutAMessage)
{
    // At revision 1 the tags folder is empty: the step below it names nothing.
    const QString folder = Svn().Root() + "/wc-tags";
    Svn().Svn({"checkout", Url() + "/Alpha/Tags", folder});
    const int logged = App().Log.Count();
    frmRespositoryBrowser browser(parent.get(), 1, Root(true, folder), Steps({"Alpha 1.0"}));
    Open(&browser);
    EXPECT_TRUE(browser.isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(browser.Tree().SelectedIndex(), 0);
    EXPECT_TRUE(browser.Tree().RootNodes(0).Expanded());
    EXPECT_EQ(browser.Tree().RootNodes(0).NodeCount(), 0);
    // The root came listed with the working copy; svn's error about the step is not shown.
    EXPECT_EQ(Runs(logged),
              QStringList({"info '" + folder + "@1' '^/@1'", "list '" + Url() + "/Alpha/Tags/Alpha 1.0/@1'"}));
}

TEST_F(Navigation, AFolderThatIsNoWorkingCopyIsReportedAndCloses)
{
    QTemporaryDir plain;
    frmRespositoryBrowser browser(parent.get(), -1, Root(true, plain.path()), Steps({}));
    Open(&browser);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_FALSE(browser.ModalResult);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("is not a working copy")) << messages[0].toStdString();
}

TEST_F(Navigation, WithoutStepsOrWithAMissingFirstStepTheRootStaysSelected)
{
    for (const QStringList& names : {QStringList(), QStringList({"nothing", "Alpha"})}) {
        frmRespositoryBrowser browser(parent.get(), -1, Root(true), Steps(names));
        Open(&browser);
        EXPECT_EQ(browser.Tree().SelectedIndex(), 0);
        EXPECT_EQ(browser.Tree().RootNodes(0).Expanded(), !names.isEmpty());
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(Navigation, OfNamesDifferingInCaseTheFirstListedIsTaken)
{
    frmRespositoryBrowser browser(parent.get(), Url(), -1, Root(true));
    Open(&browser);
    BrowserNavigationProbe::BrowseTo(browser, Url() + "/case/DOCS/");
    EXPECT_EQ(Selected(browser).Path(), Url() + "/Case/Docs/");
}

TEST_F(Navigation, BrowseToListsTheRootAfreshAndOpensThePath)
{
    using Probe = BrowserNavigationProbe;
    frmRespositoryBrowser browser(parent.get(), Url(), -1, Root(true));
    Open(&browser);
    TreeViewNode root = browser.Tree().RootNodes(0);

    // No URL, or the root's own: nothing happens, the root is not even listed.
    const int logged = App().Log.Count();
    Probe::BrowseTo(browser, "");
    Probe::BrowseTo(browser, Url() + "/");
    EXPECT_EQ(App().Log.Count(), logged);
    EXPECT_FALSE(root.Expanded());

    Probe::BrowseTo(browser, Url() + "/alpha/Tags/Alpha 1.0/");
    EXPECT_EQ(Probe::SelectedUrl(browser), Url() + "/Alpha/Tags/Alpha 1.0/");
    EXPECT_EQ(Probe::SelectedName(browser), "Alpha 1.0");
    EXPECT_TRUE(Probe::SelectedIsFolder(browser));
    EXPECT_EQ(App().Log.Count(), logged + 4) << "the root, Alpha, Tags and Alpha 1.0 are listed";

    // A file as the last step is selected, not opened.
    Probe::BrowseTo(browser, Url() + "/Alpha/trunk/a.txt");
    EXPECT_EQ(Probe::SelectedUrl(browser), Url() + "/Alpha/trunk/a.txt");
    EXPECT_FALSE(Probe::SelectedIsFolder(browser));

    browser.Tree().SetSelectedIndex(-1);
    EXPECT_EQ(Probe::SelectedUrl(browser), "");
    EXPECT_EQ(Probe::SelectedName(browser), "");
    EXPECT_FALSE(Probe::SelectedIsFolder(browser));
}

TEST_F(Navigation, ChildOrSameLevel)
{
    struct Case {
        const char* url;
        const char* base;
        bool result;
    };
    for (const Case& c : {Case{"svn://h/r/a/b/", "svn://h/r/a/", true}, Case{"svn://h/r/a/", "svn://h/r/a/", true},
                          Case{"svn://h/r/", "svn://h/r/a/", false}, Case{"svn://h/r/ab/", "svn://h/r/a", true},
                          Case{"SVN://H/R/A/", "svn://h/r/a/", true}, Case{"", "svn://h/", false}}) {
        EXPECT_EQ(frmRespositoryBrowser::IsChildOrSameLevelAsUrl(c.url, c.base), c.result) << c.url << " " << c.base;
    }
}

TEST_F(Navigation, CancelDuringTheNavigationStopsItAndClosesSafely)
{
    auto* browser = new frmRespositoryBrowser(parent.get(), Url() + "/Alpha/trunk/sub", -1, Root(false));
    QPointer<frmRespositoryBrowser> window(browser);
    // Cancel as soon as the root has been listed: during the next listing or between two steps.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (window && window->Tree().RootNodeCount() > 0 && window->Tree().RootNodes(0).Expanded()) {
            cancel.stop();
            window->findChild<QPushButton*>("btnCancel")->click();
        }
    });
    cancel.start(0);
    browser->Show();
    Open(browser);
    EXPECT_TRUE(Waiting::Until([&window] { return window.isNull(); }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(Navigation, ClosingDuringAListingEndsItQuietly)
{
    for (const bool deletesItself : {false, true}) {
        SCOPED_TRACE(deletesItself ? "shown without waiting" : "held by its caller");
        auto held = std::make_unique<frmRespositoryBrowser>(parent.get(), Url() + "/Alpha", -1, Root(true));
        QPointer<frmRespositoryBrowser> browser(held.get());
        if (deletesItself) {
            held.release()->Show();
        }
        Open(browser);
        // The listing gives the event loop a turn as it starts; the window closes then.
        QTimer::singleShot(0, browser, [browser] { browser->close(); });
        browser->Tree().RootNodes(0).SetExpanded(true, true);
        Waiting::Until([&browser] { return !browser || !browser->isVisible(); });
        // The test body runs outside the event loop, whose turn would delete the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(browser.isNull(), deletesItself);
        if (browser) {
            EXPECT_FALSE(browser->isVisible());
            EXPECT_FALSE(browser->ModalResult);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    }
}

} // namespace
