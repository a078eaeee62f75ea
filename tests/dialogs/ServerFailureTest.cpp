// What the user reads when a server cannot be reached or refuses the login: svn's own words, in the
// command-output window of an update and in the answer of a lock, for svnserve and Apache; and the
// program's own words for a run that asked on the terminal or failed without a message, the same in
// every window.
#include "app/App.h"
#include "app/localization/LockResultText.h"
#include "dialogs/frmGetFile.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/ApacheServer.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kUser = QStringLiteral("ann");
const QString kPassword = QStringLiteral("secret");

// svn's message lines, each as the user may read it: after "svn: ", with or without the code.
QStringList ReadableLines(const QString& output)
{
    static const QRegularExpression code(QStringLiteral("^[EW]\\d+: "));
    QStringList readable;
    for (const QString& line : output.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("svn: ")))
            continue;
        const QString text = line.mid(5);
        readable << text << QString(text).remove(code);
    }
    return readable;
}

// The working copy `served` of a server that fails in one way, and the credentials to use.
struct Failing {
    const char* name;
    // Serves the fixture's repository, checks it out into `served` and makes the server fail;
    // answers the password to give.
    std::function<QString(SvnFixture& svn, const QString& served, std::unique_ptr<ApacheServer>& apache)> prepare;
};

QString CheckOut(const SvnFixture& svn, const QString& url, const QString& served)
{
    return svn.Svn({"checkout", "--username", kUser, "--password", kPassword, url, served});
}

} // namespace

TEST(ServerFailure, TheShownTextIsSvnsOwnLine)
{
    const Failing cases[] = {
        {"svnserve refuses the connection",
         [](SvnFixture& svn, const QString& served, std::unique_ptr<ApacheServer>&) {
             CheckOut(svn, svn.StartServer(kUser, kPassword), served);
             svn.StopServer();
             return kPassword;
         }},
        {"svnserve refuses the password",
         [](SvnFixture& svn, const QString& served, std::unique_ptr<ApacheServer>&) {
             CheckOut(svn, svn.StartServer(kUser, kPassword), served);
             return QStringLiteral("wrong");
         }},
        {"Apache refuses the connection",
         [](SvnFixture& svn, const QString& served, std::unique_ptr<ApacheServer>& apache) {
             apache = std::make_unique<ApacheServer>(svn, kUser, kPassword);
             CheckOut(svn, apache->HttpUrl(), served);
             apache.reset();
             return kPassword;
         }},
    };
    QStringList boxes;
    SetMsgBoxPresenter([&boxes](const QString& text) { boxes.append(text); });
    for (const Failing& c : cases) {
        SCOPED_TRACE(c.name);
        SvnFixture svn;
        svn.WriteFile("a.txt", "a\n");
        svn.CommitAll("a");
        std::unique_ptr<ApacheServer> apache;
        const QString served = svn.Root() + "/served";
        const QString password = c.prepare(svn, served, apache);
        ASSERT_TRUE(QFile::exists(served + "/a.txt"));
        LocalRoot root(FolderItem(served), kUser, password);
        SubVersionShell shell(App().Log, *App().SettingsManager);

        const QString said =
            svn.Svn({"update", "--username", kUser, "--password", password, "--no-auth-cache", served});
        const QStringList readable = ReadableLines(said);
        ASSERT_FALSE(readable.isEmpty()) << said.toStdString();

        frmUpdateList window(shell.UpdateAsync(served, -1, true, root), shell, false, false, served);
        window.show();
        ASSERT_TRUE(Waiting::Until([&window] { return window.findChild<QPushButton*>("btnOk")->isEnabled(); }));
        const QString shown = window.findChild<QLabel*>("lblError")->text();
        EXPECT_TRUE(readable.contains(shown.section('\n', 0, 0)))
            << shown.toStdString() << "\nsvn: " << said.toStdString();
        window.close();

        const QString saidToLock =
            svn.Svn({"lock", "--username", kUser, "--password", password, "--no-auth-cache", served + "/a.txt"});
        root.GetLock(shell, served + "/a.txt", QString());
        const QString answer = LockResultText(root.TranslatedResult);
        EXPECT_TRUE(ReadableLines(saidToLock).contains(answer.section('\n', 0, 0)))
            << answer.toStdString() << "\nsvn: " << saidToLock.toStdString();
    }
    SetMsgBoxPresenter({});
}

// The program's own words for a run that svn's login prompt stopped, that another program's question
// on the terminal stopped, or that failed without a message: the same undressed text in the
// repository browser, the log window, the output window of an update, the answer of a lock and
// the failure of a file fetch (which leaves no file).
// A prefix script makes every run end so. The browser asks a server out of reach (a login failed,
// a question unanswered) nothing more after its first run.
TEST(RunnersWords, ReadTheSameInEveryWindow)
{
    struct Case {
        const char* name;
        QString prefixScript;
        QString shown;
        int browserRuns;
    };
    const Case cases[] = {
        {"svn asks for a password",
         "printf 'Authentication realm: <svn://127.0.0.1:3690> r\\nPassword: ' >/dev/tty; read -r p </dev/tty",
         "Login failed", 1},
        {"another program asks", "printf 'Are you sure? ' >/dev/tty; read -r p </dev/tty",
         "The command was stopped because it waited for input: Are you sure?", 1},
        // The URL given is asked for, then its parents.
        {"nothing said", "exit 3", "The command failed without a message", 2},
    };
    HostRuntime runtime;
    ASSERT_EQ(StartPlugins(runtime), QString());
    QStringList boxes;
    SetMsgBoxPresenter([&boxes](const QString& text) { boxes.append(text); });
    SvnFixture svn;
    svn.WriteFile("a.txt", "a\n");
    svn.CommitAll("a");
    auto root = std::make_shared<LocalRoot>(FolderItem(svn.WorkingCopy()), QString(), QString());
    SubVersionShell shell(App().Log, *App().SettingsManager);
    QWidget parent;
    parent.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().SettingsManager->SetPrefixScript(c.prefixScript);

        boxes.clear();
        {
            const int logged = App().Log.Count();
            frmRespositoryBrowser browser(&parent, svn.RepositoryUrl(), -1, root);
            browser.show();
            EXPECT_TRUE(Waiting::Until([&] { return !boxes.isEmpty() || browser.Tree().RootNodeCount() > 0; }));
            EXPECT_EQ(App().Log.Count() - logged, c.browserRuns);
        }
        EXPECT_EQ(boxes, QStringList{c.shown}) << "repository browser";

        boxes.clear();
        {
            frmLogMessages log(svn.WorkingCopy(), *root, shell);
            log.show();
            EXPECT_TRUE(Waiting::Until([&] { return !boxes.isEmpty(); }));
            log.close();
        }
        EXPECT_EQ(boxes, QStringList{c.shown}) << "log window";

        {
            frmUpdateList output(shell.UpdateAsync(svn.WorkingCopy(), -1, true, *root), shell, false, false,
                                 svn.WorkingCopy());
            output.show();
            ASSERT_TRUE(Waiting::Until([&] { return output.findChild<QPushButton*>("btnOk")->isEnabled(); }));
            EXPECT_EQ(output.findChild<QLabel*>("lblError")->text(), c.shown) << "output window";
            output.close();
        }

        root->GetLock(shell, svn.WorkingCopy() + "/a.txt", QString());
        EXPECT_EQ(LockResultText(root->TranslatedResult), c.shown) << "Get Lock";

        const QString fetched = svn.Root() + "/fetched.txt";
        frmGetFile fetch(svn.RepositoryUrl() + "/a.txt", -1, *root, FolderItem(fetched), shell, QString());
        fetch.ShowModal();
        EXPECT_FALSE(fetch.ModalResult);
        EXPECT_FALSE(fetch.FileNotFound);
        EXPECT_EQ(fetch.ErrorMessage, c.shown) << "file fetch";
        EXPECT_FALSE(QFile::exists(fetched));
    }
    App().SettingsManager->SetPrefixScript(QString());
    SetMsgBoxPresenter({});
}
