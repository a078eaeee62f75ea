// The main window on real working copies: the tree's rows, a vanished working copy, the listing of
// the selected folder into the grid and its count, svn's message on a failed status, the active
// list and the toolbar state, the history buttons; and a screenshot with every kind of status.
#include "StatusWorkingCopy.h"
#include "TreeRows.h"
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "framework/system/FileManager.h"
#include "framework/system/OpenFile.h"
#include "framework/ui/KeyboardModifiers.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "mainwindow/frmMain.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new StatusWorkingCopy(); }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    MainWindowView()
    {
        QDir(home.path()).mkpath(".config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
        app.SettingsManager->Load();
        app.SettingsManager->SetSubversionPath("/usr/bin/");
        app.LogsIcon = App::ComposeLogsIcon();
        auto first = std::make_shared<LocalRoot>(FolderItem(fixture->WorkingCopy()), "", "");
        first->SetHardIgnoredDirectoriesText("hard");
        app.SettingsManager->AddLocalPath(first);
        app.SettingsManager->AddLocalPath(FolderItem(fixture->Root() + "/vanished"), "", "");
        app.SettingsManager->AddLocalPath(FolderItem(fixture->SecondWorkingCopy()), "", "");
    }

    // Opens the window; the controls by name.
    void Open()
    {
        window = std::make_unique<frmMain>();
        tree = window->findChild<SubversionTree*>("lstLocalPaths");
        grid = window->findChild<SubversionGrid*>("grdList");
        status = window->findChild<ListContextBar*>("statusBar");
        ASSERT_TRUE(tree && grid && status);
    }
    QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }
    // "U C L N D" for the five command items, "-" for a disabled one.
    QString CommandItems() const
    {
        QString states;
        for (const auto& [name, letter] : {std::pair{"btnUpdate", 'U'},
                                           {"btnCommit", 'C'},
                                           {"btnShowLogs", 'L'},
                                           {"btnNewFolder", 'N'},
                                           {"btnDelete", 'D'}})
            states += Item(name)->isEnabled() ? QChar(letter) : QChar(u'-');
        return states;
    }
    // Registers a check-out of src whose database svn cannot read, as the last working copy.
    QString AddUnreadableWorkingCopy()
    {
        const QString broken = fixture->Root() + "/broken";
        fixture->SvnIn({"checkout", fixture->RepositoryUrl() + "/src", broken});
        QFile database(broken + "/.svn/wc.db");
        EXPECT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write("not a database");
        database.close();
        app.SettingsManager->AddLocalPath(FolderItem(broken), "", "");
        return broken;
    }
    int GridRowOf(const QString& name) const
    {
        for (int row = 1; row <= grid->Rows(); ++row) {
            if (grid->CellText(SubversionGrid::FileColumn, row) == name)
                return row;
        }
        return 0;
    }

    static StatusWorkingCopy* fixture;
    QTemporaryDir home;
    class App app;
    std::unique_ptr<frmMain> window;
    SubversionTree* tree = nullptr;
    SubversionGrid* grid = nullptr;
    ListContextBar* status = nullptr;
};

StatusWorkingCopy* MainWindowView::fixture = nullptr;

} // namespace

TEST_F(MainWindowView, OpensWithTheWorkingCopiesCollapsedAndDropsAVanishedOne)
{
    Open();
    EXPECT_EQ(TreeRows(*tree), (QStringList{"wc:0", "wc2:0"}));
    EXPECT_EQ(tree->SelectedIndex(), -1);
    const ObjectArray<LocalRoot> stored = app.SettingsManager->GetLocalPaths();
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Item(1)->Path.ShellPath(), fixture->SecondWorkingCopy());
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(status->Text, "0 items");
    EXPECT_EQ(CommandItems(), "-----");
    EXPECT_TRUE(Item("btnRefresh")->isEnabled());
    EXPECT_FALSE(Item("btnBack")->isEnabled());
    EXPECT_FALSE(Item("btnForward")->isEnabled());

    Item("btnRefresh")->trigger(); // nothing selected: nothing listed, the count stays
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(CommandItems(), "-----");
}

TEST_F(MainWindowView, SelectingAFolderListsItsItemsWithTheirCount)
{
    Open();
    tree->SetSelectedIndex(0);
    EXPECT_EQ(grid->Rows(), 28);
    EXPECT_EQ(status->Text, "28 items");
    EXPECT_EQ(grid->SelectedRowCount(), 0);
    EXPECT_EQ(grid->CellText(SubversionGrid::StatusColumn, GridRowOf("hard")), "ignored");
    EXPECT_EQ(grid->CellText(SubversionGrid::StatusColumn, GridRowOf(StatusWorkingCopy::MarkedName())), "modified");
    EXPECT_EQ(grid->Row(GridRowOf("locked here.txt")).Lock, LockPicture::Unlock);
    EXPECT_EQ(CommandItems(), "UCLN-"); // the tree is the active list

    tree->SetExpanded(0, true);
    tree->SetSelectedIndex(TreeRows(*tree).indexOf("src:1"));
    EXPECT_EQ(status->Text, "2 items"); // deep and s.txt
}

TEST_F(MainWindowView, CheckEnabledFollowsTheActiveListsSelection)
{
    Open();
    window->show();
    tree->SetSelectedIndex(0);
    grid->setFocus();
    ASSERT_EQ(&window->GetActiveList(), static_cast<ISubVersionListCtrlInterface*>(grid));
    EXPECT_EQ(CommandItems(), "UCLN-"); // a focus change alone re-evaluates nothing
    struct Case {
        const char* name;
        const char* items;
    };
    const Case cases[] = {
        {"obj.o", "--LND"},        {"ignored-dir", "--LND"},  {"hard", "--LND"}, {"new file.txt", "UCLND"},
        {"conflict.txt", "UCLND"}, {"modified.txt", "UCLND"}, {"src", "UCLND"},
    };
    for (const Case& c : cases) {
        grid->SelectRow(GridRowOf(c.name));
        EXPECT_EQ(CommandItems(), c.items) << c.name;
    }

    // A menu that opens keeps the grid active.
    QMenu menu;
    menu.addAction("item");
    QTimer::singleShot(0, &menu, [&] {
        EXPECT_EQ(&window->GetActiveList(), static_cast<ISubVersionListCtrlInterface*>(grid));
        menu.close();
    });
    menu.exec(window->mapToGlobal(QPoint(300, 200)));

    // Refresh: the grid is listed again with no row selected, and the grid's items go off.
    Item("btnRefresh")->trigger();
    EXPECT_EQ(grid->SelectedRowCount(), 0);
    EXPECT_EQ(CommandItems(), "-----");

    tree->setFocus();
    window->CheckEnabled();
    EXPECT_EQ(CommandItems(), "UCLN-");
    tree->SetSelectedIndex(-1);
    EXPECT_EQ(CommandItems(), "-----"); // the active list has no selection, whatever the grid holds
}

TEST_F(MainWindowView, RefreshReloadsTheExpandedSelectedFolderAndASelectionChangeDoesNot)
{
    Open();
    tree->SetSelectedIndex(0);
    tree->SetExpanded(0, true);
    const QStringList before = TreeRows(*tree);
    ASSERT_TRUE(before.contains("src:1"));
    fixture->SvnIn({"mkdir", fixture->Path("fresh")}); // a new versioned sub-folder

    // Selecting another folder and the working copy again lists it, but keeps the tree's rows.
    tree->SetSelectedIndex(before.indexOf("src:1"));
    tree->SetSelectedIndex(0);
    EXPECT_NE(GridRowOf("fresh"), 0);
    EXPECT_EQ(TreeRows(*tree), before);

    // Refresh reads the selected folder's sub-folders again.
    Item("btnRefresh")->trigger();
    const QStringList after = TreeRows(*tree);
    EXPECT_TRUE(after.contains("fresh:1")) << after.join(' ').toStdString();
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(tree->SelectedIndex(), 0);

    // A collapsed selected folder stays collapsed.
    tree->SetExpanded(0, false);
    Item("btnRefresh")->trigger();
    EXPECT_EQ(TreeRows(*tree), (QStringList{"wc:0", "wc2:0"}));
}

TEST_F(MainWindowView, HistoryButtonsStepThroughTheVisitedFolders)
{
    Open();
    tree->SetSelectedIndex(0);
    EXPECT_FALSE(Item("btnBack")->isEnabled());
    tree->SetSelectedIndex(1);
    EXPECT_TRUE(Item("btnBack")->isEnabled());
    EXPECT_EQ(status->Text, "20 items"); // wc2: what was committed

    Item("btnBack")->trigger();
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->WorkingCopy());
    EXPECT_EQ(grid->Rows(), 28);
    EXPECT_FALSE(Item("btnBack")->isEnabled());
    EXPECT_TRUE(Item("btnForward")->isEnabled());
    Item("btnForward")->trigger();
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->SecondWorkingCopy());
    EXPECT_FALSE(Item("btnForward")->isEnabled());
}

TEST_F(MainWindowView, CtrlClickOnATreeRowSelectsItAndRevealsItsFolder)
{
    QStringList revealed;
    SetFileManagerRevealer([&](const QString& path) {
        revealed << path;
        return true;
    });
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Waiting::kHangGuardMs));
    const QPoint firstRow(40, tree->NodeHeight() / 2);
    const QPoint secondRow(40, tree->NodeHeight() + tree->NodeHeight() / 2);
    QTest::mouseClick(tree, Qt::LeftButton, Qt::NoModifier, firstRow);
    EXPECT_EQ(tree->SelectedIndex(), 0);
    EXPECT_TRUE(revealed.isEmpty());
    KeyboardModifiers::SetProbe([] { return Qt::ControlModifier; });
    QTest::mouseClick(tree, Qt::LeftButton, Qt::ControlModifier, secondRow);
    KeyboardModifiers::SetProbe({});
    SetFileManagerRevealer({});
    EXPECT_EQ(tree->SelectedIndex(), 1);
    EXPECT_EQ(revealed, QStringList{fixture->SecondWorkingCopy()});
    EXPECT_EQ(&window->GetActiveList(), static_cast<ISubVersionListCtrlInterface*>(tree));
}

TEST_F(MainWindowView, DoubleClickTogglesARowAndACollapseThatTakesTheSelectionEmptiesTheGrid)
{
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Waiting::kHangGuardMs));
    tree->SetSelectedIndex(0); // listed now, so that nothing slow runs between the two clicks
    const QPoint firstRow(60, tree->NodeHeight() / 2);
    QTest::mouseClick(tree, Qt::LeftButton, Qt::NoModifier, firstRow);
    QTest::mouseClick(tree, Qt::LeftButton, Qt::NoModifier, firstRow);
    EXPECT_EQ(TreeRows(*tree).size(), 8); // wc, its six versioned sub-folders, wc2

    tree->SetSelectedIndex(TreeRows(*tree).indexOf("src:1"));
    EXPECT_EQ(status->Text, "2 items");
    tree->SetExpanded(0, false); // takes the selected row away
    EXPECT_EQ(tree->SelectedIndex(), -1);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(CommandItems(), "-----");
    EXPECT_EQ(TreeRows(*tree), (QStringList{"wc:0", "wc2:0"}));
}

TEST_F(MainWindowView, DoubleClicksGoDownTheTreeOrOpenTheItem)
{
    QStringList opened;
    SetFileOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Waiting::kHangGuardMs));
    tree->SetSelectedIndex(0);
    const auto doubleClick = [this](const QString& name) {
        const int row = GridRowOf(name);
        ASSERT_GT(row, 0) << name.toStdString();
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 1)).center();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    doubleClick("modified.txt");
    doubleClick("build"); // not versioned: opened in the file manager
    doubleClick("ignored-dir");
    doubleClick(StatusWorkingCopy::MarkedName());
    EXPECT_EQ(opened,
              (QStringList{fixture->Path("modified.txt"), fixture->Path("build"), fixture->Path("ignored-dir"),
                           fixture->Path(StatusWorkingCopy::MarkedName())}));
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->WorkingCopy());

    doubleClick("src"); // versioned: one level down in the tree
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->Path("src"));
    EXPECT_EQ(status->Text, "2 items");

    // A working copy of its own inside this one, which svn lists as not versioned, is a folder of
    // the tree as well.
    tree->SetSelectedIndex(0);
    doubleClick("nested");
    SetFileOpener({});
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->Path("nested"));
    EXPECT_EQ(opened.size(), 4);
}

TEST_F(MainWindowView, AFailedStatusShowsSvnsMessageBesideTheRowsFromDisk)
{
    const QString broken = AddUnreadableWorkingCopy();
    Open();
    tree->SetSelectedIndex(2);
    EXPECT_EQ(grid->Rows(), 2); // deep, s.txt
    EXPECT_TRUE(status->Text.startsWith("svn: E")) << status->Text.toStdString();
    QDir(broken).removeRecursively();
}

// The row of a working copy whose status fails shows only the working copies nested in it: not its
// versioned folder "deep", nor a folder made beside it.
TEST_F(MainWindowView, AnExpansionWhoseStatusFailsShowsSvnsMessageAndTheNestedWorkingCopies)
{
    const QString broken = AddUnreadableWorkingCopy();
    fixture->SvnIn({"checkout", fixture->RepositoryUrl() + "/src", broken + "/inner copy"});
    ASSERT_TRUE(QDir(broken).mkdir("plain"));
    Open();
    ASSERT_EQ(status->Text, "0 items");
    tree->SetExpanded(2, true);
    EXPECT_TRUE(status->Text.startsWith("svn: E")) << status->Text.toStdString();
    EXPECT_FALSE(status->Text.contains('\r'));
    EXPECT_EQ(TreeRows(*tree).mid(2), (QStringList{"broken:0", "inner copy:1"}));
    QDir(broken).removeRecursively();
}

TEST_F(MainWindowView, ScreenshotWithEveryKindOfStatus)
{
    Open();
    window->resize(760, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Waiting::kHangGuardMs));
    tree->SetExpanded(0, true);
    tree->SetSelectedIndex(0);
    grid->setFocus();
    grid->SelectRow(GridRowOf("modified.txt"));
    // The picture shows the folder's rows with the modified file selected.
    EXPECT_TRUE(Waiting::Until(
        [this] { return GridRowOf("modified.txt") != 0 && grid->FirstSelectedRow() == GridRowOf("modified.txt"); }));
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().save(folder + "/main-window-statuses.png"));
}
