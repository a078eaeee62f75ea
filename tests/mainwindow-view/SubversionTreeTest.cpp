// The working-copy tree on the real plug-in and real working copies: versioned sub-folders only,
// vanished roots, finding the row of a path, the history through Back and Forward.
#include "mainwindow/SubversionTree.h"
#include "StatusWorkingCopy.h"
#include "TreeRows.h"
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class SubversionTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new StatusWorkingCopy(); }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    void SetUp() override
    {
        runtime = std::make_unique<HostRuntime>();
        ASSERT_EQ(StartPlugins(*runtime), QString());
        tree = std::make_unique<SubversionTree>();
        tree->SetSubversion(&shell);
        tree->RootDoesNotExists = [this](const std::shared_ptr<LocalRoot>& root) {
            vanished << root->Path.ShellPath();
        };
        tree->BackEnabled = [this](bool on) { events << QStringLiteral("Back %1").arg(on); };
        tree->ForwardEnabled = [this](bool on) { events << QStringLiteral("Forward %1").arg(on); };
        tree->Change = [this] { events << QStringLiteral("Change %1").arg(tree->SelectedIndex()); };
        tree->resize(250, 400);
        tree->OpenControl();
        ObjectArray<LocalRoot> roots;
        roots.Append(first);
        roots.Append(std::make_shared<LocalRoot>(FolderItem(fixture->Root() + "/gone"), "", ""));
        roots.Append(second);
        tree->LoadLocalPaths(roots);
    }

    void TearDown() override
    {
        tree.reset();
        runtime.reset();
    }

    QStringList Rows() const { return TreeRows(*tree); }
    QStringList TakeEvents()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    static StatusWorkingCopy* fixture;
    std::unique_ptr<HostRuntime> runtime;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    std::shared_ptr<LocalRoot> first = std::make_shared<LocalRoot>(FolderItem(fixture->WorkingCopy()), "", "");
    std::shared_ptr<LocalRoot> second = std::make_shared<LocalRoot>(FolderItem(fixture->SecondWorkingCopy()), "", "");
    std::unique_ptr<SubversionTree> tree;
    QStringList vanished;
    QStringList events;
};

StatusWorkingCopy* SubversionTreeTest::fixture = nullptr;

} // namespace

TEST_F(SubversionTreeTest, WorkingCopiesAreTopRowsAndAVanishedOneIsReported)
{
    EXPECT_EQ(Rows(), (QStringList{"wc:0", "wc2:0"}));
    EXPECT_EQ(vanished, QStringList{fixture->Root() + "/gone"});
    EXPECT_EQ(tree->SelectedIndex(), -1);
    EXPECT_FALSE(tree->HasSelection());
    EXPECT_EQ(tree->GetSelectedRoot(), nullptr);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(tree->QuartzShading());
}

TEST_F(SubversionTreeTest, ExpandingShowsExactlyTheVersionedSubFolders)
{
    tree->SetExpanded(0, true);
    EXPECT_EQ(
        Rows(),
        (QStringList{"wc:0", "added dir:1", "folder with blanks:1", "hard:1", "nested:1", "src:1", "src2:1", "wc2:0"}));
    tree->SetExpanded(5, true);
    tree->SetExpanded(2, true);
    EXPECT_EQ(Rows(),
              (QStringList{"wc:0", "added dir:1", "folder with blanks:1", "inner:2", "hard:1", "nested:1", "src:1",
                           "deep:2", "src2:1", "wc2:0"}));
    tree->SetExpanded(4, true); // expanding a folder without versioned sub-folders shows nothing
    EXPECT_EQ(Rows().size(), 10);
    tree->SetExpanded(0, false);
    EXPECT_EQ(Rows(), (QStringList{"wc:0", "wc2:0"}));

    // A versioned sub-folder made meanwhile shows on the next expansion, and on a reload.
    fixture->SvnIn({"mkdir", fixture->Path("src/new")});
    tree->SetExpanded(0, true);
    tree->SetSelectedIndex(5); // src
    tree->SetExpanded(5, true);
    EXPECT_EQ(Rows().mid(5, 3), (QStringList{"src:1", "deep:2", "new:2"}));
    fixture->SvnIn({"mkdir", fixture->Path("src/newer")});
    tree->ReloadCurrentNode();
    EXPECT_EQ(Rows().mid(5, 4), (QStringList{"src:1", "deep:2", "new:2", "newer:2"}));
    fixture->SvnIn({"revert", "--depth", "infinity", fixture->Path("src/new"), fixture->Path("src/newer")});
    QDir(fixture->Path("src/new")).removeRecursively();
    QDir(fixture->Path("src/newer")).removeRecursively();
}

TEST_F(SubversionTreeTest, PathToIndexFindsTheRowOfAFolderAtAFolderBoundary)
{
    const QString wc = fixture->WorkingCopy();
    struct Case {
        QString path;
        int row;
    };
    const Case cases[] = {
        {wc, 0},
        {wc + "/src/deep", 6}, // wc, added dir, folder with blanks, hard, nested, src, deep
        {wc + "/src2", 6},     // never src: src2 is no folder below it
        {wc + "/folder with blanks/inner", 3},
        {wc + "/build/x", 0},              // build is not shown: the deepest folder shown
        {fixture->SecondWorkingCopy(), 1}, // every row of the first working copy collapsed first
        {fixture->Root() + "/elsewhere", -1},
        {wc + "2", 1}, // "/wc2" lies not below "/wc"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const int row = tree->PathToIndex(c.path);
        EXPECT_EQ(row, c.row);
        if (row >= 0 && QFileInfo(c.path).isDir() && c.path != wc + "/build/x") {
            tree->SetSelectedIndex(row);
            EXPECT_EQ(tree->GetSelectionClientPath(), c.path);
        }
    }
    EXPECT_EQ(tree->PathToIndex(fixture->Root() + "/elsewhere"), -1);
    EXPECT_EQ(Rows(), (QStringList{"wc:0", "wc2:0"})); // a miss leaves every top row collapsed
}

TEST_F(SubversionTreeTest, SelectionChangesRecordTheHistoryAndBackAndForwardBrowse)
{
    const QString wc = fixture->WorkingCopy();
    tree->SetSelectedIndex(0);                  // wc
    tree->BrowseToPath(wc + "/src", true);      // wc, ..., src on row 5
    tree->SelectNamedCellBellowCurrent("deep"); // src expanded, deep selected
    EXPECT_EQ(tree->GetSelectionClientPath(), wc + "/src/deep");
    EXPECT_EQ(tree->History().BackStack().Items(), (QStringList{wc, wc + "/src", wc + "/src/deep"}));
    EXPECT_EQ(TakeEvents(), (QStringList{"Change 0", "Back 1", "Change 5", "Change 6"}));

    tree->SetSelectedIndex(6); // the selected row again: nothing
    EXPECT_TRUE(TakeEvents().isEmpty());

    tree->Back();
    EXPECT_EQ(tree->GetSelectionClientPath(), wc + "/src");
    EXPECT_EQ(TakeEvents(), (QStringList{"Forward 1", "Change 5"}));
    tree->Back();
    EXPECT_EQ(tree->GetSelectionClientPath(), wc);
    EXPECT_EQ(TakeEvents(), (QStringList{"Back 0", "Change 0"}));
    tree->Forward();
    EXPECT_EQ(tree->GetSelectionClientPath(), wc + "/src");
    EXPECT_EQ(tree->History().ForwardStack().Items(), QStringList{wc + "/src/deep"});
    TakeEvents();

    tree->SetSelectedIndex(tree->PathToIndex(fixture->SecondWorkingCopy()));
    EXPECT_EQ(tree->History().BackStack().Items(), (QStringList{wc, wc + "/src", fixture->SecondWorkingCopy()}));
    EXPECT_TRUE(tree->History().ForwardStack().Items().isEmpty());
    EXPECT_TRUE(TakeEvents().contains("Forward 0"));
}

TEST_F(SubversionTreeTest, TopLevelRowOfTheSelectedWorkingCopy)
{
    tree->BrowseToPath(fixture->Path("src/deep"), true);
    EXPECT_EQ(tree->GetTopLevelRootIndex(), 0);
    EXPECT_EQ(tree->GetSelectedRoot(), first);
    tree->SetExpanded(tree->SelectedIndex(), true);
    const int secondRow = tree->PathToIndex(fixture->SecondWorkingCopy());
    tree->SetExpanded(secondRow, true);
    tree->SetSelectedIndex(secondRow + 2);
    EXPECT_EQ(tree->GetTopLevelRootIndex(), secondRow);
    EXPECT_EQ(tree->GetSelectedRoot(), second);
    EXPECT_EQ(tree->SelectedType(), -1);
    EXPECT_TRUE(tree->IsFolder());
    EXPECT_EQ(tree->GetSelectionSeverPath(), "");
}
