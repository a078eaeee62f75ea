// A working copy served over svn+ssh whose ssh asks on the terminal (an unknown host key, a
// password) and waits: Update, Commit and Show Log each tell the user what was asked, once, as the
// program's own words, and list nothing of the question as items. The working copies (one per
// question: svn, ended at the question, may still hold its lock on the one it worked on for a moment)
// are checked out through a tunnel that runs svnserve; then the tunnel asks instead and waits for an
// answer that never comes. An external served over svn+ssh asks the same way in the middle of an
// update or a check-out of a local repository, after svn has listed the items it changed.
#include "CommandsFixture.h"
#include "app/App.h"
#include "app/localization/Localization.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmUpdateList.h"
#include "framework/system/FolderChooser.h"
#include "mainwindow/SubversionGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

struct Question {
    const char* name;   // also the name of the question's working copy
    QByteArray printed; // as printf prints it: without a line end at its end
    QString told;       // the question on one line
};

const Question kQuestions[] = {
    {"host key",
     "The authenticity of host '127.0.0.1 (127.0.0.1)' can't be established.\\n"
     "ED25519 key fingerprint is SHA256:Vu1s0TzF8kq.\\n"
     "Are you sure you want to continue connecting (yes/no/[fingerprint])? ",
     "The authenticity of host '127.0.0.1 (127.0.0.1)' can't be established. "
     "ED25519 key fingerprint is SHA256:Vu1s0TzF8kq. "
     "Are you sure you want to continue connecting (yes/no/[fingerprint])?"},
    {"password", "carol@127.0.0.1's password: ", "carol@127.0.0.1's password:"},
};

const QString kStopped = QStringLiteral("The command was stopped because it waited for input: ");

// What an output window showed once its run had ended.
struct OutputShown {
    QStringList rows; // "action|file"
    QString message;
};

class TunnelQuestions : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        ASSERT_TRUE(tunnels.isValid());
        UseTunnel("exec svnserve -t\n");
        for (const Question& question : kQuestions) {
            const QString wc = SshWc(question);
            svn.Svn({"checkout", "svn+ssh://127.0.0.1" + svn.RepositoryPath() + "/trunk", wc});
            ASSERT_TRUE(QFile::exists(wc + "/a.txt"));
            Register(wc);
        }
        OpenWindow();
    }
    void TearDown() override
    {
        qunsetenv("SVN_SSH");
        CommandsFixture::TearDown();
    }

    // svn's ssh: a script with `body`.
    void UseTunnel(const QByteArray& body)
    {
        const QString name = tunnels.path() + "/tunnel" + QString::number(++m_Tunnels);
        QFile script(name);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("SVN_SSH", name.toUtf8());
    }
    // A tunnel that asks on the terminal and waits for the answer.
    void Ask(const Question& question)
    {
        UseTunnel("printf \"" + question.printed + "\" >/dev/tty\nread answer </dev/tty\n");
    }

    // Reads the output window once its run has ended, then presses OK.
    void ReadOutputWindow(OutputShown& shown)
    {
        script.WhenShown<frmUpdateList>(
            [&shown](frmUpdateList& output) {
                auto* list = output.findChild<QTreeWidget*>("lstUpdateList");
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    shown.rows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
                shown.message = output.findChild<QLabel*>("lblError")->text();
                output.findChild<QPushButton*>("btnOk")->click();
            },
            [](frmUpdateList& output) { return output.findChild<QPushButton*>("btnOk")->isEnabled(); });
    }

    QString SshWc(const Question& question) const { return svn.Root() + "/" + question.name; }

    // Trunk gets two new files and an external served over svn+ssh (the branch), committed from
    // the fixture's working copy.
    void AddFilesAndAnSshExternal()
    {
        const QString trunk = svn.WorkingCopy() + "/trunk";
        svn.Svn({"update", svn.WorkingCopy()});
        svn.WriteFile("trunk/x.txt", "x\n");
        svn.WriteFile("trunk/y.txt", "y\n");
        svn.Svn({"add", trunk + "/x.txt", trunk + "/y.txt"});
        svn.Svn({"propset", "svn:externals", "svn+ssh://127.0.0.1" + svn.RepositoryPath() + "/branches/b1 ext", trunk});
        svn.Svn({"commit", "-m", "external over ssh", trunk});
        ASSERT_TRUE(svn.Svn({"propget", "svn:externals", TrunkUrl()}).contains("svn+ssh://"));
    }
    // Adds `folder` as a working copy through the main window: a working copy is added at once,
    // an empty folder receives a check-out through the check-out dialog.
    void AddWorkingCopy(const QString& folder)
    {
        SetFolderChooser([folder](QWidget*, const QString&) { return FolderItem(folder); });
        window->AddWorkingCopy();
    }
    // The rows the output window shows for items that svn added.
    static QStringList AddedRows(const QStringList& files)
    {
        QStringList rows;
        for (const QString& file : files)
            rows << Localization::Added() + "|" + file;
        return rows;
    }
    // The debug-log entry of the run that stopped at `question`: it ends with what was printed on
    // the terminal, then the runner's words on a line of their own.
    static QString LogEntryOfRunStoppedAt(const Question& question)
    {
        const QStringList& entries = App().Log.Items();
        const auto entry = std::find_if(entries.rbegin(), entries.rend(), [&question](const QString& text) {
            return text.endsWith(kStopped + question.told);
        });
        return entry == entries.rend() ? QString() : *entry;
    }
    // The question as the terminal gave it to the runner: its line ends as CR, no line end at its end.
    static QString PrintedQuestion(const Question& question)
    {
        return QString::fromUtf8(question.printed).replace("\\n", "\r");
    }

    // The output window kept `rows` and told ssh's question alone, once, in the runner's words; the
    // run's debug-log entry holds svn's row of `loggedFile`, then the question, then the words.
    void ExpectRowsKeptAndQuestionTold(const OutputShown& shown, const QStringList& rows, const Question& question,
                                       const QString& loggedFile)
    {
        EXPECT_EQ(shown.rows, rows);
        EXPECT_EQ(shown.message, kStopped + question.told);
        EXPECT_EQ(messages, QStringList());
        messages.clear();
        const QString logged = LogEntryOfRunStoppedAt(question);
        EXPECT_TRUE(logged.contains("A    " + loggedFile + "\r")) << logged.toStdString();
        EXPECT_TRUE(logged.endsWith(PrintedQuestion(question) + "\r" + kStopped + question.told))
            << logged.toStdString();
    }

    QTemporaryDir tunnels;

private:
    int m_Tunnels = 0;
};

} // namespace

TEST_F(TunnelQuestions, UpdateTellsTheQuestionAndListsNothing)
{
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.name);
        Ask(question);
        SelectFolder(SshWc(question));
        OutputShown shown;
        ReadOutputWindow(shown);
        window->Update(-1, true);
        EXPECT_EQ(shown.rows, QStringList());
        EXPECT_EQ(shown.message, kStopped + question.told);
        EXPECT_EQ(messages, QStringList());
        messages.clear();
    }
}

TEST_F(TunnelQuestions, CommitTellsTheQuestionAndListsNothingAsCommitted)
{
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.name);
        Ask(question);
        WriteFileAt(SshWc(question) + "/a.txt", "changed\n");
        SelectFolder(SshWc(question));
        OutputShown shown;
        script.WhenShown<frmCommit>([this, &shown](frmCommit& commit) {
            ReadOutputWindow(shown);
            commit.findChild<QPushButton*>("btnOk")->click();
        });
        window->Commit();
        EXPECT_EQ(shown.rows, QStringList());
        EXPECT_EQ(shown.message, kStopped + question.told);
        EXPECT_EQ(messages, QStringList());
        messages.clear();
        EXPECT_EQ(InfoItem(SshWc(question), "revision"), "2");
    }
}

TEST_F(TunnelQuestions, ShowLogTellsTheQuestionOnce)
{
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.name);
        Ask(question);
        SelectFolder(SshWc(question));
        int revisions = -1;
        script.WhenShown<frmLogMessages>(
            [&revisions](frmLogMessages& log) {
                revisions = log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount();
                log.findChild<QPushButton*>("btnOk")->click();
            },
            [this](frmLogMessages&) { return !messages.isEmpty(); });
        window->ShowLog();
        EXPECT_EQ(revisions, 0);
        EXPECT_EQ(messages, QStringList{kStopped + question.told});
        messages.clear();
    }
}

// A tunnel that does not ask serves the windows that read svn's XML (the log) and its status (the
// commit list) as any server does.
TEST_F(TunnelQuestions, ATunnelThatDoesNotAskServesTheLogAndTheCommitList)
{
    const QString wc = SshWc(kQuestions[0]);
    const int revisions = int(svn.Svn({"log", "--xml", "-q", wc}).count("<logentry"));
    ASSERT_GT(revisions, 0);
    SelectFolder(wc);
    int listed = -1;
    script.WhenShown<frmLogMessages>(
        [&listed](frmLogMessages& log) {
            listed = log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount();
            log.findChild<QPushButton*>("btnOk")->click();
        },
        [this, revisions](frmLogMessages& log) {
            return !messages.isEmpty() || log.findChild<QTreeWidget*>("lstLogs")->topLevelItemCount() == revisions;
        });
    window->ShowLog();
    EXPECT_EQ(listed, revisions);
    EXPECT_EQ(messages, QStringList());

    WriteFileAt(wc + "/a.txt", "changed over ssh\n");
    SelectFolder(wc);
    OutputShown shown;
    script.WhenShown<frmCommit>([this, &shown](frmCommit& commit) {
        ReadOutputWindow(shown);
        commit.findChild<QPushButton*>("btnOk")->click();
    });
    window->Commit();
    EXPECT_EQ(messages, QStringList());
    EXPECT_TRUE(shown.rows.contains("Sending|a.txt")) << shown.rows.join('\n').toStdString();
    EXPECT_EQ(svn.Svn({"cat", TrunkUrl() + "/a.txt"}), "changed over ssh\n");
}

// svn lists what it changed in the working copy, then connects for the external, whose ssh asks:
// the rows stay in the output window, and the question told is ssh's lines alone.
TEST_F(TunnelQuestions, UpdateKeepsTheRowsPrintedBeforeAnExternalsQuestion)
{
    QStringList wcs;
    for (const Question& question : kQuestions) {
        wcs << svn.Root() + "/" + question.name + " with external";
        svn.Svn({"checkout", TrunkUrl(), wcs.last()});
    }
    AddFilesAndAnSshExternal();
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.name);
        const QString wc = wcs.takeFirst();
        AddWorkingCopy(wc);
        Ask(question);
        SelectFolder(wc);
        OutputShown shown;
        ReadOutputWindow(shown);
        window->Update(-1, true);
        ExpectRowsKeptAndQuestionTold(shown, AddedRows({"x.txt", "y.txt"}), question, wc + "/y.txt");
    }
}

TEST_F(TunnelQuestions, CheckOutKeepsTheRowsPrintedBeforeAnExternalsQuestion)
{
    AddFilesAndAnSshExternal();
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.name);
        const QString target = svn.Root() + "/" + question.name + " check-out";
        ASSERT_TRUE(QDir().mkpath(target));
        Ask(question);
        OutputShown shown;
        script.WhenShown<frmCheckOut>([this, &shown](frmCheckOut& checkOut) {
            auto* url = checkOut.findChild<QLineEdit*>("tbRepository");
            url->setFocus();
            QTest::keyClick(url, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(url, TrunkUrl());
            ReadOutputWindow(shown);
            checkOut.findChild<QPushButton*>("btnOk")->click();
        });
        AddWorkingCopy(target);
        shown.rows.sort();
        ExpectRowsKeptAndQuestionTold(shown, AddedRows({"a.txt", "b.txt", "sub", "x.txt", "y.txt"}), question,
                                      target + "/sub/b.txt");
    }
}
