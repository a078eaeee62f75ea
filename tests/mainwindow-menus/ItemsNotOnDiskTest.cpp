// Grid rows of items that svn reports in conflict but that are not on disk: a file and a folder
// deleted here while an incoming change edited them ("D     C"). Every command that the menu bar,
// the toolbar, the grid's menu, the tree's menu and the mouse offer for such a row either works on
// it, is not offered, or tells the user that the item is not on disk.
#include "MenusFixture.h"
#include "WindowCloser.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "framework/system/FileManager.h"
#include "framework/system/MsgBox.h"
#include "framework/system/OpenFile.h"
#include "framework/ui/KeyboardModifiers.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGrid.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>

namespace {

const QString kFile = QStringLiteral("gone.txt");
const QString kFolder = QStringLiteral("gone dir");

QStringList Sorted(QStringList items)
{
    items.sort();
    return items;
}

class ItemsNotOnDisk : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        WriteFileAt(Wc() + "/" + kFile, "base\n");
        WriteFileAt(Wc() + "/" + kFolder + "/inner.txt", "base\n");
        svn.Svn({"add", Wc() + "/" + kFile, Wc() + "/" + kFolder});
        svn.Svn({"commit", "-m", "to be deleted here", Wc() + "/" + kFile, Wc() + "/" + kFolder});
        const QString other = svn.CheckOutAgain("elsewhere") + "/trunk";
        WriteFileAt(other + "/" + kFile, "theirs\n");
        WriteFileAt(other + "/" + kFolder + "/inner.txt", "theirs\n");
        svn.Svn({"commit", "-m", "edited there", other});
        svn.Svn({"delete", Wc() + "/" + kFile, Wc() + "/" + kFolder});
        svn.Svn({"update", Wc()});
        for (const QString& name : {kFile, kFolder}) {
            ASSERT_TRUE(Status(name).startsWith("D     C ")) << Status(name).toStdString();
            ASSERT_FALSE(QFileInfo::exists(Wc() + "/" + name));
        }
        SetMsgBoxPresenter([this](const QString& text) { Record("message: " + text); });
        MessageDialog::SetPresenter([this](const MessageDialog& question) {
            Record("question: " + (question.Title.isEmpty() ? question.Message : question.Title));
            return questionAnswer;
        });
        SetFileManagerRevealer([this](const QString& path) {
            Record("reveal: " + path);
            return true;
        });
        SetFileOpener([this](const QString& path) {
            Record("open: " + path);
            return true;
        });
        window->UpdateCurrentView(false);
    }
    void TearDown() override
    {
        SetFileManagerRevealer({});
        SetFileOpener({});
        KeyboardModifiers::SetProbe({});
        MenusFixture::TearDown();
    }

    void Record(const QString& what) { trace << what; }
    // svn's status line of an item of the working copy, without the tree conflict's details.
    QString Status(const QString& name) const
    {
        return svn.Svn({"status", "--depth", "empty", Wc() + "/" + name}).section(u'\n', 0, 0);
    }
    static QString NotOnDisk(const QString& name)
    {
        return "message: " + name + " is not on disk, so there is nothing to work on.";
    }
    QPoint CentreOf(const QString& name, int column) const
    {
        return Grid().visualRect(Grid().model()->index(GridRowOf(name) - 1, column - 1)).center();
    }
    // The toolbar's items that are enabled now.
    QStringList EnabledToolbarItems() const
    {
        QStringList enabled;
        for (const char* name : {"btnUpdate", "btnCommit", "btnShowLogs", "btnNewFolder", "btnDelete"})
            if (window->findChild<QAction*>(name)->isEnabled())
                enabled << name;
        return enabled;
    }
    // The tree's menu behind the button bar's second button, whose commands take the active list's
    // selection: the grid keeps the focus, as the bar takes none.
    void ChooseInButtonBarMenu(const QString& tag)
    {
        ChooseInPopUps(tag);
        auto& bar = *window->findChild<ListContextBar*>("contextBar");
        const ListContextBarButton& button = bar.Buttons.at(1);
        const QPoint centre(button.StartOffset + button.Width / 2, ListContextBar::kHeight / 2);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, centre);
    }

    QStringList trace;
    MessageDialog::Button questionAnswer = MessageDialog::Button::Cancel;
};

TEST_F(ItemsNotOnDisk, EachHasARowWithThePictureOfItsKind)
{
    const std::pair<QString, StatusPicture> rows[] = {{kFile, StatusPicture::DocumentConflict},
                                                      {kFolder, StatusPicture::Folder}};
    for (const auto& [name, picture] : rows) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(GridRowOf(name), 0);
        EXPECT_EQ(Grid().Row(GridRowOf(name)).Picture, picture);
        EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(name)), "conflict");
    }
}

// What the menu bar, the toolbar and the grid's menu offer for each row; each offered command that
// works on the row is run through its menu-bar item, its question answered Yes only to take the
// lock, Mark Resolved last.
TEST_F(ItemsNotOnDisk, EveryCommandWorksOnSuchARowOrIsNotOffered)
{
    const WindowCloser closer(*window, [this](const QString& what) { Record(what); });
    const QString head = InfoItem(TrunkUrl(), "revision");
    // svn skips the item in conflict, and so finds nothing to do.
    const QString upToDate = "message: The item is up to date. (Revision " + head + ")";
    // The commit list leaves out an item in conflict, which svn would refuse, and names it.
    const auto inConflict = [](const QString& name) {
        return "message: These items are in conflict. Resolve each conflict and mark it resolved before committing "
               "the item:\r" +
            name;
    };
    // Items that act on the working copy or the tree's folder, whatever row is selected.
    const QStringList always = {"FileViewLog",       "RootAddRoot", "RootBrowseRepository", "RootEditRoot",
                                "WorkingCopyRemove", "RootSwitch",  "WorkingCopyNewFolder"};
    const auto cleansTheWorkingCopy = [this] {
        const QString run = App().Log.Item(App().Log.Count() - 1).section('\n', 0, 0);
        EXPECT_TRUE(run.contains("cleanup") && run.endsWith("-- '" + Wc() + "@'")) << run.toStdString();
    };
    const auto tookTheLock = [this] {
        ASSERT_EQ(trace.size(), 2);
        EXPECT_EQ(trace[0], "question: Get Lock...");
        EXPECT_TRUE(trace[1].startsWith("message: '" + kFile + "' was successfully locked by user '"))
            << trace[1].toStdString();
    };
    struct Command {
        const char* item;
        QStringList trace;
        std::function<void()> check = {};
        MessageDialog::Button answer = MessageDialog::Button::Cancel;
    };
    struct Row {
        QString name;
        QStringList enabled; // besides `always`
        QStringList gridMenu;
        QList<Command> commands;
    };
    const QList<Row> table = {
        {kFile,
         {"FileUpdate", "FileUpdateToRevision", "FileCommit", "ToolsCleanup", "FileShowLog", "ToolsGetLock",
          "ConflictMarkResolved"},
         {"Update", "UpdateToRevision", "Commit", "GetLockFile", "-", "MarkResolved", "-", "BrowseRepository", "-",
          "ShowLog"},
         {{"FileUpdate", {upToDate}},
          {"FileUpdateToRevision", {"window: frmSelectRevision", upToDate}},
          {"FileCommit", {inConflict(kFile), "window: frmCommit"}},
          {"FileShowLog", {"window: frmLogMessages"}},
          {"ToolsCleanup", {"message: Cleanup has finished."}, cleansTheWorkingCopy},
          {"ToolsGetLock", {}, tookTheLock, MessageDialog::Button::Action},
          {"ToolsReleaseLock", {"message: '" + kFile + "' was unlocked."}},
          {"ConflictMarkResolved", {}}}},
        {kFolder,
         {"FileUpdate", "FileUpdateToRevision", "FileCommit", "ToolsCleanup", "FileShowLog", "ConflictMarkResolved"},
         {"Update", "UpdateToRevision", "Commit", "-", "MarkResolved", "-", "BrowseRepository", "-", "ShowLog"},
         {{"FileUpdate", {upToDate}},
          {"FileUpdateToRevision", {"window: frmSelectRevision", upToDate}},
          {"FileCommit", {inConflict(kFolder), "window: frmCommit"}},
          {"FileShowLog", {"window: frmLogMessages"}},
          {"ToolsCleanup", {"message: Cleanup has finished."}, cleansTheWorkingCopy},
          {"ConflictMarkResolved", {}}}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        SelectRows({row.name});
        EXPECT_EQ(Sorted(EnabledItems()), Sorted(always + row.enabled));
        EXPECT_EQ(EnabledToolbarItems(), (QStringList{"btnUpdate", "btnCommit", "btnShowLogs", "btnNewFolder"}));
        ChooseInPopUps(QString());
        ContextClickGridRow(row.name);
        EXPECT_EQ(shownTags, row.gridMenu);

        for (const Command& command : row.commands) {
            SCOPED_TRACE(command.item);
            SelectRows({row.name});
            trace.clear();
            questionAnswer = command.answer;
            ASSERT_TRUE(EnabledItems().contains(command.item));
            MainMenuBar().Item(command.item)->trigger();
            ASSERT_TRUE(Waiting::Until([&] { return closer.AllGone(); }));
            // An update that finds nothing to do closes its window itself, at times before the
            // closer sees it: its message stands for both.
            if (trace.contains(upToDate))
                trace.removeAll("window: frmUpdateList");
            // A check of its own stands for an empty trace.
            if (!command.check || !command.trace.isEmpty()) {
                EXPECT_EQ(trace, command.trace);
            }
            if (command.check)
                command.check();
        }
        // Resolved, the local delete stays and the row goes, as for any deleted item gone from disk.
        EXPECT_TRUE(Status(row.name).startsWith("D       ")) << Status(row.name).toStdString();
        EXPECT_EQ(GridRowOf(row.name), 0);
    }
}

// The mouse, the tree's menu (which works on the grid's selection while the grid has the focus) and
// a Delete whose item went after the listing reach commands that have nothing on disk to work on:
// they say so and do nothing else.
TEST_F(ItemsNotOnDisk, CommandsReachedAnywayTellThatTheItemIsNotOnDisk)
{
    const WindowCloser closer(*window, [this](const QString& what) { Record(what); });
    for (const QString& name : {kFile, kFolder}) {
        SCOPED_TRACE(name.toStdString());
        SelectRows({name});
        trace.clear();
        QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(name, 2));
        EXPECT_EQ(trace, QStringList{NotOnDisk(name)}) << "double click";

        trace.clear();
        KeyboardModifiers::SetProbe([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ControlModifier, CentreOf(name, 1));
        KeyboardModifiers::SetProbe({});
        EXPECT_EQ(trace, QStringList{NotOnDisk(name)}) << "Ctrl-click";

        // The lock column shows nothing for such a row: a click there only selects it.
        trace.clear();
        const int runs = App().Log.Count();
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(name, 3));
        EXPECT_TRUE(trace.isEmpty()) << trace.join('|').toStdString();
        EXPECT_EQ(App().Log.Count(), runs) << App().Log.Item(App().Log.Count() - 1).toStdString();

        for (const char* tag : {"ShowFileInformation", "ShowInFinder"}) {
            SelectRows({name});
            trace.clear();
            ChooseInButtonBarMenu(tag);
            ASSERT_TRUE(Waiting::Until([&] { return closer.AllGone(); }));
            EXPECT_EQ(trace, QStringList{NotOnDisk(name)}) << tag;
        }
    }

    // new.txt goes after the view listed it: the toolbar still offers Delete.
    SelectRows({"new.txt"});
    ASSERT_TRUE(QFile::remove(Wc() + "/new.txt"));
    trace.clear();
    window->findChild<QAction*>("btnDelete")->trigger();
    EXPECT_EQ(trace, QStringList{NotOnDisk("new.txt")});
}

} // namespace
