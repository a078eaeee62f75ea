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
#include "tests/support/Waiting.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tree, counting its requests to be redrawn.
class RedrawCountingTree : public SubversionTree {
public:
    void RequestRedraw() override
    {
        ++redraws;
        SubversionTree::RequestRedraw();
    }
    int redraws = 0;
};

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
        tree = std::make_unique<RedrawCountingTree>();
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
    std::unique_ptr<RedrawCountingTree> tree;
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

// A folder of many versioned sub-folders opens with all of them at once: one redraw, every row in
// name order, the selection on the same folder and the view where it was.
TEST_F(SubversionTreeTest, AFolderOfManySubFoldersOpensInOneRedrawInNameOrder)
{
    QStringList names{"many", "many/Beta", "many/alpha", "many/gamma"};
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("many/f%1").arg(i, 3, 10, QChar(u'0'));
    QStringList paths;
    for (const QString& name : names)
        paths << fixture->Path("src/" + name);
    fixture->SvnIn(QStringList{"mkdir"} + paths);
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    tree->SetExpanded(0, true);
    tree->SetExpanded(5, true); // src: deep, many
    tree->SetSelectedIndex(8);  // src2
    ASSERT_EQ(tree->GetSelectionClientPath(), fixture->Path("src2"));
    tree->redraws = 0;

    tree->SetExpanded(7, true); // many
    EXPECT_EQ(tree->redraws, 1);
    QStringList expected{"many:2", "alpha:3", "Beta:3"};
    for (int i = 0; i < 300; ++i)
        expected << QStringLiteral("f%1:3").arg(i, 3, 10, QChar(u'0'));
    expected << "gamma:3"
             << "src2:1";
    EXPECT_EQ(Rows().mid(7, 305), expected);
    EXPECT_EQ(tree->SelectedIndex(), 8 + 303);
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->Path("src2"));

    // Rows coming in above the view move what it shows; the view itself stays where it is.
    ASSERT_TRUE(Waiting::Until([&] { return tree->VerticalScrollbarMax() > 1000; })) << "painted with the new rows";
    tree->SetVerticalScrollbarValue(1000);
    tree->SetExpanded(2, true); // folder with blanks: inner
    EXPECT_EQ(tree->VerticalScrollbarValue(), 1000);
    EXPECT_EQ(tree->GetSelectionClientPath(), fixture->Path("src2"));

    tree->SetExpanded(0, false);
    EXPECT_EQ(Rows(), (QStringList{"wc:0", "wc2:0"}));
    fixture->SvnIn({"revert", "--depth", "infinity", fixture->Path("src/many")});
    QDir(fixture->Path("src/many")).removeRecursively();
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
