// What the user reads when a server cannot be reached or refuses the login: svn's own words, in the
// command-output window of an update and in the answer of a lock, for svnserve and Apache.
#include "app/App.h"
#include "app/localization/LockResultText.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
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
