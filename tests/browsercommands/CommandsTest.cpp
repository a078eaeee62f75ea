// The repository browser's commands against a real repository, each result checked with svn:
// new folder, delete, copy and move with a new name, save as, the change of revision.
#include "BrowserCommandFixture.h"

#include "app/App.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmNewFolder.h"
#include "dialogs/frmSelectRevision.h"
#include "framework/system/SaveFileDialog.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/frmCopyTo.h"
#include "repobrowser/frmDelete.h"
#include "tests/support/LongMessage.h"

#include <QAction>
#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class Commands : public BrowserCommandFixture {
public:
    // Toolbar commands are actions found by object name, while Click presses buttons. Both run the
    // command before returning, so any dialog the command opens must be answered by a WhenShown
    // set up beforehand.
    static void Trigger(frmRespositoryBrowser& browser, const char* item)
    {
        browser.findChild<QAction*>(item)->trigger();
    }
    static void Click(QWidget& window, const char* button) { window.findChild<QAbstractButton*>(button)->click(); }
    static void Type(QWidget& window, const char* field, const QString& text)
    {
        // Tries the three field kinds the forms use, in turn: EditFieldEx, then QLineEdit, then
        // QPlainTextEdit.
        if (auto* ex = window.findChild<EditFieldEx*>(field))
            ex->SetText(text);
        else if (auto* line = window.findChild<QLineEdit*>(field))
            line->setText(text);
        else
            window.findChild<QPlainTextEdit*>(field)->setPlainText(text);
    }
    // Answers the copy and move dialog with a destination as Browse would, a new name (none when
    // empty) and a comment.
    void AnswerCopy(const QString& to, const QString& rename, const QString& comment)
    {
        WhenShown<frmCopyTo>([=](frmCopyTo& dialog) {
            Type(dialog, "tbToPath", to);
            // Typing a destination leaves OK disabled, since the dialog enables it after a Browse
            // choice (see BrowseChoosesTheDestinationInAPicker), so it is enabled by hand here.
            dialog.findChild<QPushButton*>("btnOk")->setEnabled(true);
            if (!rename.isEmpty()) {
                dialog.findChild<QCheckBox*>("chkRenameTo")->setChecked(true);
                Type(dialog, "tbRename", rename);
            }
            Type(dialog, "tbComment", comment);
            Click(dialog, "btnOk");
        });
    }
    QString LastMessage() const { return messages.isEmpty() ? QString() : messages.last(); }
    // Logs only the newest revision, whose text holds its comment.
    QString LogMessage() const { return svn->Svn({"log", "-l", "1", Url()}); }
};

} // namespace

TEST_F(Commands, NewFolderMakesTheFolderAndShowsAFailure)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/");
    // The second round asks for the same folder again. That commit must fail, so exactly one
    // message is expected: svn's error from the second round.
    for (int round = 0; round < 2; ++round) {
        WhenShown<frmNewFolder>([](frmNewFolder& dialog) {
            Type(dialog, "tbFolderName", "new @dir");
            Type(dialog, "tbComment", "made it");
            Click(dialog, "btnOk");
        });
        Trigger(*browser, "btnNewFolder");
    }
    // svn list sorts names by character code, so capital "Tags/" comes before "new @dir/" and
    // "trunk/".
    EXPECT_EQ(List("Alpha/"), "Tags/\nnew @dir/\ntrunk/\n");
    EXPECT_TRUE(LogMessage().contains("made it"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn: E160020")) << messages[0].toStdString();
    // The folder was listed afresh and stays selected.
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Alpha/");
    EXPECT_TRUE(NodeAt(*browser, "Alpha/new @dir/"));
}

TEST_F(Commands, ACommentLongerThanOneArgumentReachesTheRepositoryByteForByte)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/");
    // The comment is read back from the XML log so that it can be compared alone. It is compared
    // both by length and by UTF-8 bytes, so dropped, altered or re-encoded characters all fail.
    const QString comment = LongMessage();
    WhenShown<frmNewFolder>([&](frmNewFolder& dialog) {
        Type(dialog, "tbFolderName", "long");
        Type(dialog, "tbComment", comment);
        Click(dialog, "btnOk");
    });
    Trigger(*browser, "btnNewFolder");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').left(300).toStdString();
    EXPECT_EQ(List("Alpha/"), "Tags/\nlong/\ntrunk/\n");
    QDomDocument log;
    ASSERT_TRUE(log.setContent(svn->Svn({"log", "--xml", "-r", "HEAD", Url()})));
    const QString logged = log.elementsByTagName("msg").at(0).toElement().text();
    EXPECT_EQ(logged.size(), comment.size());
    EXPECT_TRUE(logged.toUtf8() == comment.toUtf8());
}

TEST_F(Commands, DeleteCommitsAndSelectsTheRowAbove)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/a.txt");
    const int row = browser->Tree().SelectedIndex();
    WhenShown<frmDelete>([](frmDelete& dialog) {
        Type(dialog, "tbComment", "no more a");
        Click(dialog, "btnOk");
    });
    Trigger(*browser, "btnDelete");
    EXPECT_EQ(List("Alpha/trunk/"), "sub/\n");
    EXPECT_TRUE(LogMessage().contains("no more a"));
    // Revision 4, because set-up made r1 to r3.
    EXPECT_TRUE(LastMessage().contains("Committed revision 4.")) << LastMessage().toStdString();
    // The selection moves to the row just above the deleted one.
    EXPECT_EQ(browser->Tree().SelectedIndex(), row - 1);
    EXPECT_FALSE(NodeAt(*browser, "Alpha/trunk/a.txt"));
}

TEST_F(Commands, AFailedDeleteLeavesTheRows)
{
    auto browser = OpenBrowser();
    Select(*browser, "Beta/");
    // Beta is deleted behind the browser's back. The browser still lists it, so its own delete
    // commit fails, and the row and the selection must stay as they were.
    svn->Svn({"delete", "-m", "behind the browser", Url() + "/Beta"});
    const int row = browser->Tree().SelectedIndex();
    WhenShown<frmDelete>([](frmDelete& dialog) { Click(dialog, "btnOk"); });
    Trigger(*browser, "btnDelete");
    EXPECT_TRUE(LastMessage().startsWith("svn: E160013")) << LastMessage().toStdString();
    EXPECT_EQ(browser->Tree().SelectedIndex(), row);
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Beta/");
}

TEST_F(Commands, CopyWithANewNameLandsThereAndAnExistingNameIsRefused)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/");
    // The answer is registered before the click because the dialog runs inside the click.
    AnswerCopy(Url() + "/Beta/", "branch-1", "branching");
    Click(*browser, "btnCopyTo");
    EXPECT_EQ(List("Beta/"), "branch-1/\n");
    EXPECT_EQ(List("Beta/branch-1/"), "a.txt\nsub/\n");
    EXPECT_TRUE(LastMessage().contains("Committed revision 4."));
    // Buttons leave the tree as it is.
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Alpha/trunk/");

    // Cleared so that only the refusal is seen. Head staying at 4 shows that nothing was
    // committed.
    messages.clear();
    AnswerCopy(Url() + "/Beta/", "branch-1", "again");
    Click(*browser, "btnCopyTo");
    EXPECT_EQ(messages,
              QStringList({Url() +
                           "/Beta/branch-1 already exists.\r\rChoose another name or folder: "
                           "nothing was changed in the repository."}));
    EXPECT_EQ(Head(), 4);
    EXPECT_EQ(List("Beta/branch-1/"), "a.txt\nsub/\n");
}

TEST_F(Commands, ANewNameThatDiffersInLetterCaseOnlyIsTheCopysName)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/");
    // Names in svn differ by letter case, so "Trunk" is a new entry beside "trunk"; it lists
    // between "Tags/" and "trunk/".
    AnswerCopy(Url() + "/Alpha/", "Trunk", "a twin in capitals");
    Click(*browser, "btnCopyTo");
    EXPECT_EQ(List("Alpha/"), "Tags/\nTrunk/\ntrunk/\n");
    EXPECT_EQ(List("Alpha/Trunk/"), "a.txt\nsub/\n");
    EXPECT_TRUE(LastMessage().contains("Committed revision 4.")) << LastMessage().toStdString();
}

TEST_F(Commands, MoveTakesTheEntryAway)
{
    auto browser = OpenBrowser();
    Select(*browser, "my dir@2/");
    QString title;
    // Two watchers wait for the same dialog. This one only records the title and leaves the dialog
    // open; AnswerCopy's watcher answers it.
    WhenShown<frmCopyTo>([&](frmCopyTo& dialog) { title = dialog.windowTitle(); });
    AnswerCopy(Url() + "/Beta/", "moved @here", "moving");
    Click(*browser, "btnMoveTo");
    EXPECT_EQ(title, "Move To...");
    EXPECT_EQ(List("Beta/"), "moved @here/\n");
    // The root no longer holds "my dir@2/".
    EXPECT_EQ(List(), "Alpha/\nBeta/\nTags/\nbin@2x.dat\n");
}

TEST_F(Commands, AMoveListsTheFolderItLeftAgain)
{
    struct Case {
        const char* name;
        QString source;
        QString folder; // the source's folder, empty for the root
        bool fromContextMenu;
        QStringList left;
    };
    // One move out of a subfolder by button and one out of the root by context menu. `left` holds
    // the names the folder shows after the move, in tree order. The empty folder path makes NodeAt
    // return the root.
    const Case cases[] = {
        {"button", "Alpha/trunk/a.txt", "Alpha/trunk/", false, {"sub"}},
        {"context menu", "my dir@2/", "", true, {"Alpha", "Beta", "Tags", "bin@2x.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto browser = OpenBrowser();
        Select(*browser, c.source);
        // An empty new name keeps the entry's own name.
        AnswerCopy(Url() + "/Beta/", QString(), "moving");
        if (c.fromContextMenu)
            ChooseFromContextMenu(*browser, "Move To...");
        else
            Click(*browser, "btnMoveTo");
        EXPECT_TRUE(LastMessage().contains("Committed revision")) << LastMessage().toStdString();
        // The folder the entry left is listed again, without it, and selected.
        const TreeViewNode folder = NodeAt(*browser, c.folder);
        ASSERT_TRUE(folder);
        QStringList shown;
        for (int i = 0; i < folder.NodeCount(); ++i)
            shown << folder.Node(i).Text();
        EXPECT_EQ(shown, c.left);
        EXPECT_EQ(Selected(*browser).Path(), Url() + "/" + c.folder);
    }
}

TEST_F(Commands, CopyAtTheBrowsedRevisionRestoresAFolderDeletedSince)
{
    // At revision 2, Alpha/old exists. Copying it from that revision recreates it under Beta,
    // although HEAD has it deleted.
    auto browser = OpenBrowser(2);
    Select(*browser, "Alpha/old/");
    AnswerCopy(Url() + "/Beta/", "restored", "bring it back");
    Click(*browser, "btnCopyTo");
    EXPECT_EQ(List("Beta/"), "restored/\n");
}

TEST_F(Commands, SaveAsWritesTheExactBytesAndAFailureKeepsTheFile)
{
    auto browser = OpenBrowser();
    const QString target = svn->Root() + "/saved.dat";
    // Stands in for the save dialog. It checks that the proposed name is the entry's own, with its
    // "@", and answers the target path.
    SetSaveFileChooser([&](const QString& proposed) {
        EXPECT_EQ(proposed, "bin@2x.dat");
        return target;
    });
    Select(*browser, "bin@2x.dat");
    QMenu menu;
    browser->Tree().ConstructContextualMenu(menu, 0, 0);
    QAction* saveAs = nullptr;
    // The action is found once by caption and kept, so the second save below runs the same menu
    // item.
    for (QAction* item : menu.actions())
        if (item->text() == "Save As...")
            saveAs = item;
    ASSERT_TRUE(saveAs);
    browser->Tree().ContextualMenuAction(saveAs);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Binary());
    file.close();
    EXPECT_TRUE(messages.isEmpty());

    // The file is gone on the server since the browser listed it: the saved copy stays as it was.
    svn->Svn({"delete", "-m", "gone", Url() + "/bin@2x.dat@"});
    browser->Tree().ContextualMenuAction(saveAs);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn:")) << messages[0].toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed save leaves the earlier bytes in the file.
    EXPECT_EQ(file.readAll(), Binary());
    SetSaveFileChooser({});
}

TEST_F(Commands, ARevisionChangeReloadsAndSelectsThePathAgain)
{
    // This makes r4. The selected path deep/ then exists only at HEAD.
    svn->Svn({"mkdir", "-m", "deeper", Url() + "/Alpha/trunk/sub/deep"}); // r4
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/sub/deep/");
    // The answer asks for revision 2, where Alpha/old exists and sub/deep does not.
    WhenShown<frmSelectRevision>([](frmSelectRevision& dialog) {
        Click(dialog, "optOlder");
        Type(dialog, "tbRevision", "2");
        Click(dialog, "btnOk");
    });
    Click(*browser, "btnRevision");
    EXPECT_EQ(browser->Revision(), 2);
    EXPECT_EQ(browser->findChild<QLabel*>("lblRevision")->text(), "Revision: 2");
    // deep/ did not exist at revision 2: the search ends at its folder.
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Alpha/trunk/sub/");
    // Alpha/old/ can be found only if the tree was reloaded at r2, because HEAD has it deleted.
    EXPECT_TRUE(NodeAt(*browser, "Alpha/old/"));
}

TEST_F(Commands, CommandsWithAPasswordOnAServer)
{
    // The password holds a space, a single quote and a dollar sign, which a shell would split or
    // expand. The commands below pass only if it reaches the server unchanged.
    const QString server = svn->StartServer("alice", "se cret'$");
    auto root = std::make_shared<LocalRoot>(FolderItem(svn->WorkingCopy()), "alice", "se cret'$");
    auto browser = OpenBrowser(-1, server, root);
    Select(*browser, "Beta/");
    WhenShown<frmNewFolder>([](frmNewFolder& dialog) {
        Type(dialog, "tbFolderName", "made there");
        Click(dialog, "btnOk");
    });
    Trigger(*browser, "btnNewFolder");
    EXPECT_EQ(List("Beta/"), "made there/\n");
    Select(*browser, "Alpha/trunk/");
    AnswerCopy(server + "/Beta/", "b2", "over the wire");
    Click(*browser, "btnCopyTo");
    EXPECT_EQ(List("Beta/"), "b2/\nmade there/\n");
    // The new folder made r4 and this copy makes r5.
    EXPECT_TRUE(LastMessage().contains("Committed revision 5.")) << LastMessage().toStdString();
}

TEST_F(Commands, DeletingTheFirstRowLeavesNothingSelected)
{
    // Rooted at Beta, the browser starts with its root row 0 selected. After the delete there is
    // no row above, so the selection becomes -1.
    auto browser = OpenBrowser(-1, Url() + "/Beta");
    ASSERT_EQ(browser->Tree().SelectedIndex(), 0);
    WhenShown<frmDelete>([](frmDelete& dialog) { Click(dialog, "btnOk"); });
    Trigger(*browser, "btnDelete");
    EXPECT_EQ(browser->Tree().SelectedIndex(), -1);
    EXPECT_EQ(List(), "Alpha/\nTags/\nbin@2x.dat\nmy dir@2/\n");
}

TEST_F(Commands, ShowLogListsTheHistoryUpToTheBrowsedRevision)
{
    auto browser = OpenBrowser(2);
    // The revisions the log window lists once its run has ended: the runner files the run's entry
    // in the debug log at its end.
    auto logOf = [this, &browser](const QString& path) {
        Select(*browser, path);
        QStringList revisions;
        // The baseline is taken before each run, so the second window does not count as ready
        // because of the first run's log entry.
        const int logged = App().Log.Count();
        WhenShown<frmLogMessages>(
            [&revisions](frmLogMessages& window) {
                auto* rows = window.findChild<QTreeWidget*>("lstLogs");
                for (int i = 0; i < rows->topLevelItemCount(); ++i)
                    revisions << rows->topLevelItem(i)->text(0);
                Click(window, "btnOk");
            },
            [logged](frmLogMessages&) { return App().Log.Count() > logged; });
        Trigger(*browser, "btnShowLogs");
        return revisions;
    };
    // Alpha/old was made in r2 and is gone at HEAD; Alpha changed in r1, r2 and r3.
    EXPECT_EQ(logOf("Alpha/old/"), QStringList({"2"}));
    // Alpha at r2 lists r2 and then r1. r3, which deleted Alpha/old, lies beyond the browsed
    // revision.
    EXPECT_EQ(logOf("Alpha/"), QStringList({"2", "1"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}
