// Values that svn prints as they are given (a changelist's name, a revision's author, a lock's
// owner) may hold line breaks, and their lines may look like svn's messages, like log entries or
// like status lines. The main window, the commit list, the repository browser and the log window
// read them as data.
#include "CommandsFixture.h"

#include "dialogs/frmCommit.h"
#include "dialogs/frmLogMessages.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/TreeView.h"
#include "mainwindow/SubversionGrid.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kSeparator(72, u'-');

class ValuesWithLineBreaks : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        // The repository lets revision properties change.
        const QString hook = svn.RepositoryPath() + "/hooks/pre-revprop-change";
        WriteFileAt(hook, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(hook, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // svn refuses an author with a line break unless forced.
    void SetAuthor(int revision, const QString& author) const
    {
        svn.Svn({"propset", "--revprop", "--force", "-r", QString::number(revision), "svn:author", author,
                 svn.RepositoryUrl()});
    }

    QString AuthorOf(int revision) const
    {
        return svn.Svn({"propget", "--revprop", "-r", QString::number(revision), "svn:author", svn.RepositoryUrl()})
            .chopped(1);
    }

    QString StatusOf(const QString& name) const
    {
        const int row = GridRowOf(name);
        return row ? Grid().CellText(SubversionGrid::StatusColumn, row) : "no row";
    }

    // The paths that the commit dialog of the selected folder lists; the dialog is then cancelled.
    QStringList CommitList()
    {
        QStringList paths;
        script.WhenShown<frmCommit>([&paths](frmCommit& commit) {
            const auto* list = commit.findChild<QTreeWidget*>("lstUpdateList");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                paths << list->topLevelItem(i)->text(3);
            commit.findChild<QPushButton*>("PushButton1")->click();
        });
        window->Commit();
        return paths;
    }

    // The entries "name|revision|author" that the browser, opened on the selected folder, lists in
    // it; the browser is then closed.
    QStringList BrowserRows()
    {
        const qsizetype told = messages.size();
        window->BrowseRepository();
        QPointer<frmRespositoryBrowser> browser;
        const bool opened = Waiting::Until([&] {
            browser = ModalScript::FindVisible<frmRespositoryBrowser>();
            return messages.size() > told ||
                (browser && RepositoryNode::From(browser->Tree().SelectedNode()).Path() == TrunkUrl() + "/");
        });
        QStringList rows;
        if (opened && browser && messages.size() == told) {
            RepositoryNode folder = RepositoryNode::From(browser->Tree().SelectedNode());
            folder.SetExpanded(true, true);
            for (int i = 0; i < folder.NodeCount(); ++i) {
                const TreeViewNode entry = folder.Node(i);
                rows << entry.Text() + "|" + entry.ItemText(1) + "|" + entry.ItemText(2);
            }
        }
        if (browser)
            browser->close();
        Waiting::Until([&] { return browser.isNull() || !browser->isVisible(); });
        return rows;
    }

    // The rows "revision|author" of the log window of the selected folder, once its run has ended.
    QStringList LogRows()
    {
        QStringList rows;
        script.WhenShown<frmLogMessages>([this, &rows](frmLogMessages& log) {
            ASSERT_TRUE(Waiting::Until([this] { return window->Subversion().Done(); }));
            const auto* list = log.findChild<QTreeWidget*>("lstLogs");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
            log.findChild<QPushButton*>("btnOk")->click();
        });
        window->ShowLog();
        return rows;
    }
};

} // namespace

TEST_F(ValuesWithLineBreaks, AChangelistNameIsData)
{
    Register(Wc());
    OpenWindow();
    const QString names[] = {
        "cl\nsvn: E1: x",
        // A line of the name that reads as a status line of an unchanged file.
        "cl':\nM       " + Wc() + "/sub/b.txt\nx",
    };
    int change = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        WriteFileAt(Wc() + "/a.txt", "changed " + QByteArray::number(++change) + "\n");
        svn.Svn({"changelist", name, Wc() + "/a.txt"});

        SelectFolder(Wc());
        window->UpdateCurrentView(false);
        EXPECT_EQ(StatusOf("a.txt"), "modified");
        SelectFolder(Wc() + "/sub");
        EXPECT_EQ(StatusOf("b.txt"), "");

        SelectFolder(Wc());
        EXPECT_EQ(CommitList(), QStringList{Wc() + "/a.txt"});
        EXPECT_EQ(BrowserRows(), (QStringList{"a.txt|1|" + AuthorOf(1), "sub|1|" + AuthorOf(1)}));
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    }
}

TEST_F(ValuesWithLineBreaks, AnAuthorIsData)
{
    WriteFileAt(Wc() + "/a.txt", "two\n");
    svn.Svn({"commit", "-m", "second", Wc()}); // r3
    svn.Svn({"update", Wc()});
    Register(Wc());
    OpenWindow();
    const QString authors[] = {
        "a\nsvn: E1: x",
        "a\n" + kSeparator + "\nr5 | x | 2020-01-01 10:00:00 +0000 (Wed, 01 Jan 2020) | 1 line",
        "a | b",
    };
    for (const QString& author : authors) {
        SCOPED_TRACE(author.toStdString());
        messages.clear();
        SetAuthor(3, author);
        SelectFolder(Wc());
        EXPECT_EQ(AuthorOf(3), author);
        EXPECT_EQ(BrowserRows(), (QStringList{"a.txt|3|" + author, "sub|1|" + AuthorOf(1)}));
        EXPECT_EQ(LogRows(), (QStringList{"3|" + author, "1|" + AuthorOf(1)}));
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    }
}

TEST_F(ValuesWithLineBreaks, ALockOwnerIsData)
{
    svn.Svn({"lock", "--username", "o\nsvn: E1: x", "-m", "c\nsvn: E2: y", Wc() + "/a.txt"});
    Register(Wc());
    OpenWindow();
    SelectFolder(Wc());
    EXPECT_EQ(BrowserRows(), (QStringList{"a.txt|1|" + AuthorOf(1), "sub|1|" + AuthorOf(1)}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}
