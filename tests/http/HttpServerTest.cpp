// The servers most users have: Apache with mod_dav_svn over http with a password, and over https
// with a certificate of its own that svn does not trust until the user says so. Check-out, commit
// and the repository browser run through the program's own windows; the log and the status
// against the repository are read from svn's XML answers.
#include "app/App.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/LogParser.h"
#include "engine/Settings.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/ApacheServer.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("carol");
const QString kPassword = QStringLiteral("pa$$ 'word\"");

QLineEdit* Field(QWidget& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
QPushButton* Button(QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

class HttpServer : public ::testing::Test {
protected:
    HttpServer()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
        svn.WriteFile(QStringLiteral("trunk/a.txt"), "one\n");
        svn.CommitAll(QStringLiteral("layout"));
        apache = std::make_unique<ApacheServer>(svn, kUser, kPassword);
    }
    ~HttpServer() override { SetMsgBoxPresenter({}); }

    QString Target(const QString& name) const { return svn.Root() + u'/' + name; }

    // Checks `url` out into `target` through the check-out dialog with the user's credentials and
    // answers the text of the output window's message line; the output window is dismissed with
    // OK once the run has ended.
    QString CheckOut(const QString& url, const QString& target)
    {
        frmCheckOut dialog(&parent, FolderItem(target), shell);
        Field(dialog, "tbRepository")->setText(url);
        Field(dialog, "tbUsername")->setText(kUser);
        Field(dialog, "tbPassword")->setText(kPassword);
        QString message;
        script.WhenShown<frmCheckOut>([&](frmCheckOut& open) {
            script.WhenShown<frmUpdateList>(
                [&message](frmUpdateList& output) {
                    message = output.findChild<QLabel*>("lblError")->text();
                    Button(output, "btnOk")->click();
                },
                [](frmUpdateList& output) { return Button(output, "btnOk")->isEnabled(); });
            Button(open, "btnOk")->click();
            if (open.isVisible())
                Button(open, "PushButton1")->click();
        });
        dialog.ShowModal();
        return message;
    }

    QString UrlOf(const QString& path) const { return svn.Svn({"info", "--show-item", "url", path}).trimmed(); }

    SvnFixture svn;
    std::unique_ptr<ApacheServer> apache;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    QWidget parent;
    ModalScript script;
    QStringList messages;
};

} // namespace

TEST_F(HttpServer, CheckOutCommitAndTheBrowserWorkWithAPassword)
{
    const QString target = Target("http-wc");
    CheckOut(apache->HttpUrl() + "/trunk", target);
    ASSERT_EQ(UrlOf(target), apache->HttpUrl() + "/trunk");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // A change committed through the commit dialog and its output window.
    QFile file(target + "/a.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("two\n") == 4);
    file.close();
    const LocalRoot root(FolderItem(target), kUser, kPassword);
    frmCommit commit(target, shell, root, &parent);
    commit.findChild<QPlainTextEdit*>("tbComment")->setPlainText("over http");
    script.WhenShown<frmUpdateList>([](frmUpdateList& output) { Button(output, "btnOk")->click(); },
                                    [](frmUpdateList& output) { return Button(output, "btnOk")->isEnabled(); });
    script.WhenShown<frmCommit>([](frmCommit& open) { Button(open, "btnOk")->click(); });
    commit.ShowModal();
    EXPECT_TRUE(svn.Svn({"log", "-r", "HEAD", svn.RepositoryUrl()}).contains("over http"));
    EXPECT_EQ(svn.Svn({"cat", svn.RepositoryUrl() + "/trunk/a.txt"}), "two\n");

    // The log and the status against the repository are read from svn's XML answers over http.
    LogParser log;
    log.Feed(shell.RunCommand(shell.LogAsync(apache->HttpUrl() + "/trunk", -1, true, root)));
    log.Finish();
    EXPECT_EQ(log.Failure(RunEnd{shell.LastRunVerdict(), {}}), QString());
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries().front()->Author, kUser);
    EXPECT_EQ(log.Entries().front()->Message, "over http\n");
    shell.Lock(target + "/a.txt", root, QString());
    ASSERT_FALSE(shell.LastRunFailed());
    const auto status = shell.Status(target, true, false, false, root);
    ASSERT_FALSE(status->HasError) << status->ErrorMessage.toStdString();
    ASSERT_TRUE(status->Item(target + "/a.txt"));
    EXPECT_TRUE(status->Item(target + "/a.txt")->HasLockToken);

    // The browser opens at the repository's top, down to the folder given.
    HostRuntime plugins;
    ASSERT_EQ(StartPlugins(plugins), QString());
    auto carol = std::make_shared<LocalRoot>(FolderItem(target), kUser, kPassword);
    frmRespositoryBrowser browser(&parent, apache->HttpUrl() + "/trunk", -1, carol);
    browser.show();
    Waiting::Until([&] { return !browser.isVisible() || browser.Tree().RootNodeCount() > 0; });
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(browser.isVisible());
    EXPECT_EQ(RepositoryNode::From(browser.Tree().RootNodes(0)).Path(), apache->HttpUrl() + "/");
    EXPECT_EQ(RepositoryNode::From(browser.Tree().SelectedNode()).Path(), apache->HttpUrl() + "/trunk/");
    browser.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every run is non-interactive, so svn cannot ask whether to trust the certificate: the check-out
// shows svn's message. The user trusts the server once, in either of the two ways the README
// gives; the program's runs (with --no-auth-cache) read that trust.
TEST_F(HttpServer, OverHttpsTheUntrustedCertificateIsToldUntilTheUserTrustsIt)
{
    const QString configuration = svn.Home() + "/.subversion";
    struct Case {
        const char* way;
        std::function<void()> trust;
    };
    const Case cases[] = {
        {"ssl-authority-files in the servers file",
         [&] {
             QFile servers(configuration + "/servers");
             ASSERT_TRUE(servers.open(QIODevice::WriteOnly));
             servers.write("[global]\nssl-authority-files = " + apache->CertificateFile().toUtf8() + "\n");
         }},
        {"accepted permanently once with svn in a terminal",
         [&] {
             // As a user at a terminal: svn shows the certificate and "p" accepts it for good
             // ("no" then keeps the password unstored). svn asks on the terminal when there is
             // one; here it has none of its own and reads the answers from its input.
             QProcess terminal;
             terminal.setProcessChannelMode(QProcess::MergedChannels);
             terminal.start("setsid",
                            {"svn", "list", "--force-interactive", "--config-dir", configuration, "--username", kUser,
                             "--password", kPassword, apache->HttpsUrl()});
             ASSERT_TRUE(terminal.waitForStarted());
             terminal.write("p\nno\n");
             terminal.closeWriteChannel();
             ASSERT_TRUE(terminal.waitForFinished(Waiting::kHangGuardMs));
             const QString said = QString::fromUtf8(terminal.readAll());
             ASSERT_TRUE(said.contains("accept (p)ermanently")) << said.toStdString();
             ASSERT_TRUE(said.contains("trunk/")) << said.toStdString();
         }},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QFile::remove(configuration + "/servers");
        QDir(configuration + "/auth").removeRecursively();
        const QString refused =
            CheckOut(apache->HttpsUrl() + "/trunk", Target(QStringLiteral("refused-%1").arg(++made)));
        EXPECT_TRUE(refused.contains("E230001") && refused.contains("certificate verification failed"))
            << refused.toStdString();

        c.trust();
        const QString target = Target(QStringLiteral("https-wc-%1").arg(made));
        const QString message = CheckOut(apache->HttpsUrl() + "/trunk", target);
        EXPECT_FALSE(message.contains("svn:")) << message.toStdString();
        EXPECT_EQ(UrlOf(target), apache->HttpsUrl() + "/trunk");
        EXPECT_TRUE(QFile::exists(target + "/a.txt"));
    }
}

namespace {

// Path rules that hide the repository's top and the folder below it: carol, and anyone without a
// login, may read org/dept alone.
class HttpPathRules : public ::testing::Test {
protected:
    HttpPathRules()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
        svn.WriteFile(QStringLiteral("org/dept/team/t.txt"), "t\n");
        svn.WriteFile(QStringLiteral("other/o.txt"), "o\n");
        svn.CommitAll(QStringLiteral("layout"));
        apache = std::make_unique<ApacheServer>(svn, kUser, kPassword, "[/]\n* =\n[/org/dept]\ncarol = rw\n* = r\n");
    }
    ~HttpPathRules() override { SetMsgBoxPresenter({}); }

    // A working copy of org/dept/team checked out from `url` (the repository's) with the
    // credentials given, if any.
    QString CheckOutTeam(const QString& url, const QString& user, const QString& password)
    {
        const QString folder = svn.Root() + "/wc-" + QString::number(++m_CheckOuts);
        QStringList arguments{"checkout", "--no-auth-cache", url + "/org/dept/team", folder};
        if (!user.isEmpty())
            arguments << "--username" << user << "--password" << password;
        int code = 0;
        const QString output = svn.Svn(arguments, &code);
        if (code != 0)
            ADD_FAILURE() << output.toStdString();
        return folder;
    }

    // Opens the browser and lets its opening run to the end; answers the svn runs it made.
    int Open(frmRespositoryBrowser& browser) const
    {
        const int logged = App().Log.Count();
        browser.show();
        Waiting::Until([&] { return !browser.isVisible() || browser.Tree().RootNodeCount() > 0; });
        return App().Log.Count() - logged;
    }

    SvnFixture svn;
    std::unique_ptr<ApacheServer> apache;
    QWidget parent;
    QStringList messages;
    HostRuntime plugins;
    int m_CheckOuts = 0;
};

} // namespace

// Browse Repository (on the working copy) and Switch (on its URL) open the browser at the first
// folder that may be read, down to the folder given; with a password and without a login. A
// password the server refuses is refused on every path: it is told at once.
TEST_F(HttpPathRules, TheBrowserOpensAtTheFirstFolderThatMayBeReadAndARefusedPasswordIsToldAtOnce)
{
    ASSERT_EQ(StartPlugins(plugins), QString());
    const QString withPassword = CheckOutTeam(apache->HttpUrl(), kUser, kPassword);
    const QString withoutLogin = CheckOutTeam(apache->AnonymousUrl(), QString(), QString());
    struct Case {
        const char* name;
        QString url;
        QString folder;
        QString user;
        QString password;
        bool onWorkingCopy;
        const char* failure; // svn's cause shown; none: the browser opens
    };
    const Case cases[] = {
        {"URL, with a password", apache->HttpUrl(), withPassword, kUser, kPassword, false, nullptr},
        {"working copy, with a password", apache->HttpUrl(), withPassword, kUser, kPassword, true, nullptr},
        {"URL, without a login", apache->AnonymousUrl(), withoutLogin, QString(), QString(), false, nullptr},
        {"working copy, without a login", apache->AnonymousUrl(), withoutLogin, QString(), QString(), true, nullptr},
        {"URL, a wrong password", apache->HttpUrl(), withPassword, kUser, "wrong", false, "E215004"},
        {"working copy, a wrong password", apache->HttpUrl(), withPassword, kUser, "wrong", true, "E215004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        auto root = std::make_shared<LocalRoot>(FolderItem(c.folder), c.user, c.password);
        std::unique_ptr<frmRespositoryBrowser> browser = c.onWorkingCopy
            ? std::make_unique<frmRespositoryBrowser>(&parent, -1, root, StringArray())
            : std::make_unique<frmRespositoryBrowser>(&parent, c.url + "/org/dept/team", -1, root);
        const int runs = Open(*browser);
        if (c.failure) {
            EXPECT_FALSE(browser->isVisible());
            ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
            EXPECT_TRUE(messages[0].contains(c.failure)) << messages[0].toStdString();
            EXPECT_LE(runs, 2);
            continue;
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_TRUE(browser->isVisible());
        if (!browser->isVisible())
            continue;
        EXPECT_EQ(RepositoryNode::From(browser->Tree().RootNodes(0)).Path(), c.url + "/org/dept/");
        EXPECT_EQ(RepositoryNode::From(browser->Tree().SelectedNode()).Path(), c.url + "/org/dept/team/");
        browser->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
