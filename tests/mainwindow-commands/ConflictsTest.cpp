// Conflicted files from a real update: choosing a copy, the three-way merge's arguments and marking
// the conflict resolved, also of tree conflicts on a folder and on a file gone from disk. The merge
// tool is a fake on PATH that records its arguments.
#include "CommandsFixture.h"
#include "FakeTool.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/MenuItemEx.h"
#include "dialogs/frmChooseFile.h"
#include "dialogs/frmSelectRevision.h"
#include "engine/Settings.h"
#include "framework/ui/ContextualMenu.h"
#include "mainwindow/SubversionGrid.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Conflicts : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        // a.txt: the incoming change against a local one, postponed by update.
        CommitIncomingChange("theirs\n");
        WriteFileAt(Wc() + "/a.txt", "mine\n");
        svn.Svn({"update", Wc()});
        ASSERT_TRUE(QFileInfo::exists(Wc() + "/a.txt.mine"));
        Register(Wc());
        OpenWindow();
        SelectFolder(Wc());
        SelectRow("a.txt");
    }
    void Choose(const char* option)
    {
        script.WhenShown<frmChooseFile>([option](frmChooseFile& dialog) {
            dialog.findChild<QRadioButton*>(option)->click();
            dialog.findChild<QPushButton*>("btnOk")->click();
        });
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The highest-numbered ".rN" beside a.txt, as svn named it.
    QString TheirCopy() const
    {
        QStringList copies = QDir(Wc()).entryList({"a.txt.r*"}, QDir::Files);
        std::sort(copies.begin(), copies.end(),
                  [](const QString& a, const QString& b) { return a.mid(7).toInt() < b.mid(7).toInt(); });
        return Wc() + "/" + copies.last();
    }
};

TEST_F(Conflicts, ChoosingACopyReplacesTheConflictedFileAndKeepsTheCopy)
{
    Choose("optYours");
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), "mine\n");
    EXPECT_TRUE(QFileInfo::exists(Wc() + "/a.txt.mine"));
    EXPECT_EQ(messages.last().toStdString(),
              "Your file was copied into the result file. To complete the conflict resolving the the conflict "
              "needs to be marked as resolved.");

    Choose("optTheirs");
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), "theirs\n");
}

TEST_F(Conflicts, AMissingCopyOrACancelTouchesNothing)
{
    const QByteArray conflicted = Read(Wc() + "/a.txt");
    script.WhenShown<frmChooseFile>(
        [](frmChooseFile& dialog) { dialog.findChild<QPushButton*>("PushButton1")->click(); });
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), conflicted);

    // A merge conflict leaves no ".mine".
    QFile::remove(Wc() + "/a.txt.mine");
    messages.clear();
    Choose("optYours");
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), conflicted);
    EXPECT_EQ(messages.size(), 1);

    // Without any ".rN" there is no copy to choose or merge with.
    for (const QString& name : QDir(Wc()).entryList({"a.txt.r*"}, QDir::Files))
        QFile::remove(Wc() + "/" + name);
    messages.clear();
    window->ChooseConflictFile();
    window->EditConflict();
    EXPECT_EQ(Read(Wc() + "/a.txt"), conflicted);
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(Conflicts, EditConflictStartsMeldWithTheThreeFilesAndMarkResolvedEndsTheConflict)
{
    const FakeTool meld("meld");
    window->EditConflict();
    const QString file = Wc() + "/a.txt";
    EXPECT_EQ(meld.NextArguments(), (QStringList{"--output", file, file + ".mine", file, TheirCopy()}));

    window->MarkResolved();
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/a.txt.mine"));
    EXPECT_FALSE(svn.Svn({"status", file}).startsWith("C"));
}

TEST_F(Conflicts, AMissingMergeToolIsNamed)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    window->EditConflict();
    qputenv("PATH", path);
    EXPECT_EQ(messages,
              QStringList{"The comparison tool meld was not found, please install it to enable this "
                          "feature."});
}

TEST_F(Conflicts, CopiesAreFoundBesideNamesWithPatternCharacters)
{
    const QStringList names{"[id].tsx", "a[1].txt", "b{1}.txt", "c*?.txt"};
    // Each name conflicted by a real update: a change from the other working copy against a local one.
    const QString other = svn.Root() + "/other";
    QStringList add{"add"};
    for (const QString& name : names) {
        WriteFileAt(other + "/" + name, "base\n");
        add << other + "/" + name;
    }
    svn.Svn(add);
    svn.Svn({"commit", "-m", "names", other});
    svn.Svn({"update", Wc()});
    for (const QString& name : names) {
        WriteFileAt(other + "/" + name, "theirs\n");
        WriteFileAt(Wc() + "/" + name, "mine\n");
    }
    svn.Svn({"commit", "-m", "theirs", other});
    svn.Svn({"update", Wc()});
    window->UpdateCurrentView(false);

    const FakeTool meld("meld");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = Wc() + "/" + name;
        ASSERT_TRUE(QFileInfo::exists(file + ".mine"));
        messages.clear();
        SelectRow(name);
        window->EditConflict();
        const QStringList arguments = meld.NextArguments();
        ASSERT_EQ(arguments.size(), 5) << arguments.join('|').toStdString();
        EXPECT_EQ(arguments.mid(0, 4), (QStringList{"--output", file, file + ".mine", file}));
        EXPECT_EQ(Read(arguments[4]), "theirs\n");

        Choose("optTheirs");
        window->ChooseConflictFile();
        EXPECT_EQ(Read(file), "theirs\n");
        EXPECT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    }
}

// Answers the revision chooser with `revision` (-1: HEAD).
void AnswerRevisionChooser(ModalScript& script, int revision)
{
    script.WhenShown<frmSelectRevision>([revision](frmSelectRevision& chooser) {
        if (revision != -1) {
            chooser.findChild<QRadioButton*>("optOlder")->click();
            chooser.findChild<QLineEdit*>("tbRevision")->setText(QString::number(revision));
        }
        chooser.findChild<QPushButton*>("btnOk")->click();
    });
}

// Tree conflicts from a real update: a folder added on both sides ("R     C newdir") and a file
// deleted here while an incoming change edited it ("D     C edit_me.txt"), which is gone from disk.
class TreeConflicts : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        WriteFileAt(Wc() + "/edit_me.txt", "base\n");
        svn.Svn({"add", Wc() + "/edit_me.txt"});
        svn.Svn({"commit", "-m", "edit_me", Wc()});
        const QString other = svn.Root() + "/other";
        svn.Svn({"checkout", TrunkUrl(), other});
        WriteFileAt(other + "/edit_me.txt", "theirs\n");
        WriteFileAt(other + "/newdir/theirs.txt", "theirs\n");
        svn.Svn({"add", other + "/newdir"});
        svn.Svn({"commit", "-m", "their side", other});
        svn.Svn({"delete", Wc() + "/edit_me.txt"});
        WriteFileAt(Wc() + "/newdir/mine.txt", "mine\n");
        svn.Svn({"add", Wc() + "/newdir"});
        svn.Svn({"update", Wc()});
        ASSERT_TRUE(Status("newdir").startsWith("R     C ")) << Status("newdir").toStdString();
        ASSERT_TRUE(Status("edit_me.txt").startsWith("D     C ")) << Status("edit_me.txt").toStdString();
        ASSERT_FALSE(QFileInfo::exists(Wc() + "/edit_me.txt"));
        Register(Wc());
        OpenWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Waiting::kHangGuardMs));
        SelectFolder(Wc());
    }
    void TearDown() override
    {
        ContextualMenu::SetRunner({});
        CommandsFixture::TearDown();
    }
    // svn's status line of an item of the working copy, without the tree conflict's details.
    QString Status(const QString& name) const
    {
        return svn.Svn({"status", "--depth", "empty", Wc() + "/" + name}).section(u'\n', 0, 0);
    }
    QString StatusText(const QString& name) const
    {
        return Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(name));
    }
    // The conflict items of the menu bar that are enabled for the grid's selection.
    static QStringList EnabledConflictItems()
    {
        MainMenuBar().RunEnablingPass();
        QStringList enabled;
        for (const char* name : {"ConflictEdit", "ConflictChooseCopy", "ConflictMarkResolved"})
            if (MainMenuBar().Item(name)->isEnabled())
                enabled << name;
        return enabled;
    }
    // A contextual click on the grid row of `name`: answers the pop-up's tags and chooses `choose`.
    QStringList ContextMenuOf(const QString& name, const QString& choose)
    {
        QStringList tags;
        ContextualMenu::SetRunner([&tags, choose](QMenu& menu, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* item : menu.actions()) {
                const auto* tagged = dynamic_cast<const MenuItemEx*>(item);
                tags << (tagged ? tagged->Tag() : QStringLiteral("-"));
                if (tagged && tagged->Tag() == choose)
                    chosen = item;
            }
            return chosen;
        });
        QWidget* rows = Grid().viewport();
        const QPoint at = Grid().visualRect(Grid().model()->index(GridRowOf(name) - 1, 0)).center();
        QTest::mousePress(rows, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
        QApplication::sendEvent(rows, &request);
        QTest::mouseRelease(rows, Qt::RightButton, Qt::NoModifier, at);
        return tags;
    }
};

// The folder keeps the folder picture; Mark Resolved follows its conflict, Edit and Choose Copy
// stay with files.
TEST_F(TreeConflicts, AFolderInConflictIsMarkedResolvedFromItsMenus)
{
    ASSERT_NE(GridRowOf("newdir"), 0);
    EXPECT_EQ(StatusText("newdir"), "conflict");
    EXPECT_EQ(Grid().Row(GridRowOf("newdir")).Picture, StatusPicture::Folder);
    SelectRow("newdir");
    EXPECT_EQ(EnabledConflictItems(), QStringList{"ConflictMarkResolved"});

    const int logged = App().Log.Count();
    const QStringList tags = ContextMenuOf("newdir", "MarkResolved");
    EXPECT_TRUE(tags.contains("MarkResolved")) << tags.join(' ').toStdString();
    EXPECT_FALSE(tags.contains("EditConflict") || tags.contains("ConflictChooseCopy")) << tags.join(' ').toStdString();

    QStringList resolves;
    for (int i = logged; i < App().Log.Count(); ++i)
        if (App().Log.Item(i).contains("' resolve ") && App().Log.Item(i).contains("--accept working"))
            resolves << App().Log.Item(i);
    ASSERT_EQ(resolves.size(), 1);
    EXPECT_TRUE(resolves[0].contains(Wc() + "/newdir")) << resolves[0].toStdString();
    // The grid shows what svn now says: the folder replaced, its conflict gone.
    EXPECT_TRUE(Status("newdir").startsWith("R       ")) << Status("newdir").toStdString();
    EXPECT_EQ(StatusText("newdir"), "will be replaced");
}

// Listed from svn's status, since the disk has nothing to list; marked resolved, the local delete
// stays and the row goes, as for any deleted item gone from disk.
TEST_F(TreeConflicts, AConflictedFileGoneFromDiskHasARowAndIsMarkedResolved)
{
    ASSERT_NE(GridRowOf("edit_me.txt"), 0);
    EXPECT_EQ(StatusText("edit_me.txt"), "conflict");
    EXPECT_EQ(Grid().Row(GridRowOf("edit_me.txt")).Picture, StatusPicture::DocumentConflict);
    SelectRow("edit_me.txt");
    EXPECT_EQ(Grid().GetSelectionClientPath(), Wc() + "/edit_me.txt");
    ASSERT_TRUE(EnabledConflictItems().contains("ConflictMarkResolved"));

    MainMenuBar().Item("ConflictMarkResolved")->trigger();
    EXPECT_TRUE(Status("edit_me.txt").startsWith("D       ")) << Status("edit_me.txt").toStdString();
    EXPECT_EQ(GridRowOf("edit_me.txt"), 0);
}

// Comparing a file with a revision: the revision is fetched into a private folder, named after the
// item and the revision, and opened beside the local file.
class Comparison : public Conflicts {
protected:
    void ChooseRevision(int revision) { AnswerRevisionChooser(script, revision); }
};

TEST_F(Comparison, TheRevisionOpensBesideTheLocalFileInTheChosenTool)
{
    struct Case {
        int tool;
        const char* program;
        int revision;
        const char* copyName;
        QByteArray content;
    };
    const Case cases[] = {{0, "meld", -1, "a.txt (Head)", "theirs\n"}, {1, "kdiff3", 1, "a.txt (1)", "one\n"}};
    for (const Case& c : cases) {
        App().SettingsManager->SetComparisonTool(c.tool);
        const FakeTool tool(c.program);
        ChooseRevision(c.revision);
        window->CompareToRevision();
        const QStringList arguments = tool.NextArguments();
        ASSERT_EQ(arguments.size(), 2) << arguments.join('|').toStdString();
        EXPECT_EQ(arguments[0], Wc() + "/a.txt");
        EXPECT_EQ(QFileInfo(arguments[1]).fileName(), c.copyName);
        EXPECT_EQ(Read(arguments[1]), c.content);
        QDir(QFileInfo(arguments[1]).path()).removeRecursively();
    }
}

TEST_F(Comparison, ARevisionWithoutTheFileIsToldAndNoToolStarts)
{
    const FakeTool tool("kdiff3");
    App().SettingsManager->SetComparisonTool(1);
    ChooseRevision(999);
    window->CompareToRevision();
    EXPECT_EQ(messages, QStringList{"The requested file at the requested revision does not exist"});

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    window->CompareToRevision();
    qputenv("PATH", path);
    EXPECT_EQ(messages.last(), "The comparison tool kdiff3 was not found, please install it to enable this feature.");
}

// Comparing on a branch made after a change of trunk, where one file was renamed since: the revision
// is read where each file stood at that revision, svn following its history from the working copy.
class ComparisonOnABranch : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        CommitIncomingChange("two\n"); // trunk/a.txt changes after the layout of revision 1
        const QString branch = svn.RepositoryUrl() + "/branches/b2";
        svn.Svn({"copy", "-m", "branch after the change", TrunkUrl(), branch});
        m_Branch = svn.Root() + "/b2-wc";
        svn.Svn({"checkout", branch, m_Branch});
        svn.Svn({"move", m_Branch + "/sub/b.txt", m_Branch + "/sub/renamed.txt"});
        svn.Svn({"commit", "-m", "rename on the branch", m_Branch});
        svn.Svn({"update", m_Branch});
        Register(m_Branch);
        OpenWindow();
    }
    // Compares the file at `revision` in meld; answers the copy's content, or what went wrong.
    QByteArray CompareAt(const QString& folder, const QString& name, int revision)
    {
        SelectFolder(folder);
        SelectRow(name);
        const FakeTool meld("meld");
        App().SettingsManager->SetComparisonTool(0);
        AnswerRevisionChooser(script, revision);
        messages.clear();
        window->CompareToRevision();
        if (!messages.isEmpty())
            return messages.join('|').toUtf8();
        const QStringList arguments = meld.NextArguments();
        if (arguments.size() != 2 || arguments[0] != folder + "/" + name)
            return arguments.join('|').toUtf8();
        QFile copy(arguments[1]);
        const QByteArray content = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray("<no copy>");
        QDir(QFileInfo(arguments[1]).path()).removeRecursively();
        return content;
    }

    QString m_Branch;
};

TEST_F(ComparisonOnABranch, ARevisionBeforeTheBranchAndTheRenameIsFoundThroughTheHistory)
{
    struct Case {
        const char* name;
        QString folder;
        QString file;
        int revision;
        QByteArray content;
    };
    const Case cases[] = {
        {"copied with the branch, at revision 1", m_Branch, "a.txt", 1, "one\n"},
        {"renamed on the branch, at revision 1", m_Branch + "/sub", "renamed.txt", 1, "b\n"},
        {"copied with the branch, at the branch's own revision", m_Branch, "a.txt", 4, "two\n"},
        {"renamed on the branch, at HEAD", m_Branch + "/sub", "renamed.txt", -1, "b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareAt(c.folder, c.file, c.revision), c.content);
    }
}

TEST_F(ComparisonOnABranch, AFileNeverCommittedHasNoRevisionToCompareWith)
{
    WriteFileAt(m_Branch + "/added.txt", "new\n");
    svn.Svn({"add", m_Branch + "/added.txt"});
    window->UpdateCurrentView(false);
    for (const int revision : {1, -1})
        EXPECT_EQ(CompareAt(m_Branch, "added.txt", revision),
                  "The requested file at the requested revision does not exist");
}

} // namespace
