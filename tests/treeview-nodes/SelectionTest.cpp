// The selection in single and multiple mode: SelectedIndex, the nodes' flags, SelectedNodes and
// when SelectionChanged is raised.
#include "TreeTestSupport.h"

#include <QSet>

namespace {

// Rows 0 to 5, all top-level.
void AppendSix(TreeView& tree)
{
    // The six rows are named "0" to "5", so each row's text matches its row number.
    for (int i = 0; i < 6; ++i)
        tree.AppendNode(TreeViewNode::Create(QString::number(i)));
}

} // namespace

// Adds two readings of the selection so that a node's flag and the SelectedNodes collection can be
// compared with SelectedIndex.
class SelectionFixture : public TreeFixture {
protected:
    // The rows whose node is selected.
    QList<int> Flagged() const
    {
        QList<int> rows;
        // NodesOnScreen lists the nodes in row order, so position i in the array is row i. The
        // array check ends the loop at once if no array is returned.
        const ObjectRef screen = tree->NodesOnScreen();
        const HostObjectArray* array = HostObjectArray::From(screen.Get());
        for (int i = 0; array && i < array->Count(); ++i)
            if (TreeViewNode::Retain(array->At(i).Get()).Selected())
                rows << i;
        return rows;
    }
    // The rows of the nodes in SelectedNodes, in the collection's order.
    QList<int> Collected() const
    {
        QList<int> rows;
        const ObjectRef selected = tree->SelectedNodes();
        const HostObjectCollection* collection = HostObjectCollection::From(selected.Get());
        for (int i = 0; collection && i < collection->Count(); ++i)
            rows << TreeViewNode::Retain(collection->Item(i).Get()).Index();
        return rows;
    }
};

TEST_F(SelectionFixture, TheSetterSelectsOneRowAndIgnoresWhatItCannot)
{
    AppendSix(*tree);
    tree->SetSelectedIndex(2);
    EXPECT_EQ(Flagged(), (QList<int>{2}));
    EXPECT_EQ(tree->SelectedNode().Text(), "2");
    log.clear();
    // Row 6 is past the end, -2 is out of range, and 2 is already selected, so none of these
    // changes anything or raises an event.
    for (int ignored : {6, -2, 2})
        tree->SetSelectedIndex(ignored);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(tree->SelectedIndex(), 2);
    tree->SetSelectedIndex(4);
    EXPECT_EQ(Flagged(), (QList<int>{4}));
    tree->SetSelectedIndex(-1);
    EXPECT_TRUE(Flagged().isEmpty());
    EXPECT_FALSE(tree->SelectedNode());
    // Only the moves to row 4 and to -1 raised an event.
    EXPECT_EQ(log, (QStringList{"SelectionChanged", "SelectionChanged"}));
    EXPECT_TRUE(Collected().isEmpty()) << "the collection serves multiple selection only";
}

TEST_F(SelectionFixture, SingleSelectionAddAndRemove)
{
    AppendSix(*tree);
    tree->SetSelectedIndex(2);
    log.clear();
    tree->RemoveFromSelection(0); // not selected: still an event
    EXPECT_EQ(tree->SelectedIndex(), 2);
    EXPECT_EQ(Flagged(), (QList<int>{2}));
    tree->AddToSelection(4); // replaces the selection
    EXPECT_EQ(Flagged(), (QList<int>{4}));
    EXPECT_EQ(tree->SelectedIndex(), 4);
    tree->AddToSelection(9);
    tree->RemoveFromSelection(-1);
    EXPECT_EQ(log, (QStringList{"SelectionChanged", "SelectionChanged"}));
}

TEST_F(SelectionFixture, MultipleSelection)
{
    struct Case {
        const char* name;
        std::function<void(TreeView&)> act;
        int selectedIndex;
        QList<int> flagged;
        QList<int> collected;
    };
    // In multiple mode, SelectedIndex follows the last row added. The setter replaces everything,
    // and removing a row other than the last one added leaves SelectedIndex unchanged.
    const Case cases[] = {
        {"rows 1, 3 and 4, then the setter selects 2 alone",
         [](TreeView& t) {
             t.AddToSelection(1);
             t.AddToSelection(3);
             t.AddToSelection(4);
             t.SetSelectedIndex(2);
         },
         2,
         {2},
         {2}},
        {"rows 1 and 4, RemoveFromSelection(1) keeps the anchor",
         [](TreeView& t) {
             t.AddToSelection(1);
             t.AddToSelection(4);
             t.RemoveFromSelection(1);
         },
         4,
         {4},
         {4}},
        {"rows 1 and 4, RemoveFromSelection(4) drops the anchor",
         [](TreeView& t) {
             t.AddToSelection(1);
             t.AddToSelection(4);
             // Removing the last row added makes SelectedIndex -1, even though row 1 is still
             // flagged and collected.
             t.RemoveFromSelection(4);
         },
         -1,
         {1},
         {1}},
        {"a row added twice is held once",
         [](TreeView& t) {
             t.AddToSelection(3);
             t.AddToSelection(3);
         },
         3,
         {3},
         {3}},
        {"the setter with -1 clears everything",
         [](TreeView& t) {
             t.AddToSelection(0);
             t.AddToSelection(5);
             t.SetSelectedIndex(-1);
         },
         -1,
         {},
         {}},
        {"removing a selected node takes it out of SelectedNodes",
         [](TreeView& t) {
             t.AddToSelection(0);
             t.AddToSelection(5);
             // Removing row 0 moves row 5 up to row 4, and both SelectedIndex and the collection
             // follow it.
             t.RemoveNode(0);
         },
         4,
         {4},
         {4}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty tree in multiple mode so that the six rows and the
        // selection start fresh.
        tree->RemoveAllNodes();
        tree->SetMultiSelection(true);
        AppendSix(*tree);
        c.act(*tree);
        EXPECT_EQ(tree->SelectedIndex(), c.selectedIndex) << c.name;
        EXPECT_EQ(Flagged(), c.flagged) << c.name;
        EXPECT_EQ(Collected(), c.collected) << c.name;
    }
}

TEST_F(SelectionFixture, RemovingTheSelectedRowClearsAndReports)
{
    AppendSix(*tree);
    tree->SetSelectedIndex(2);
    TreeViewNode removed = tree->SelectedNode();
    int rowsWhenReported = -1;
    // The callback records how many rows exist at the moment SelectionChanged is raised.
    onSelectionChanged = [&] { rowsWhenReported = Rows().size(); };
    log.clear();
    tree->RemoveNode(2);
    EXPECT_EQ(tree->SelectedIndex(), -1);
    EXPECT_FALSE(removed.Selected());
    EXPECT_EQ(log, (QStringList{"SelectionChanged"}));
    EXPECT_EQ(rowsWhenReported, 5) << "reported after the row went";

    tree->SetSelectedIndex(4);
    log.clear();
    // Removing a row above the selection moves it from row 4 to row 3 without an event.
    tree->RemoveNode(1);
    EXPECT_EQ(tree->SelectedIndex(), 3);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SelectionFixture, ANodeEnteringATreeComesUnselected)
{
    AppendSix(*tree);
    tree->SetSelectedIndex(1);
    TreeViewNode moved = tree->SelectedNode();
    // The node was selected when it was removed; appending it again gives it a new row but not its
    // flag.
    tree->RemoveNode(1);
    tree->AppendNode(moved);
    EXPECT_FALSE(moved.Selected());
    EXPECT_EQ(tree->SelectedIndex(), -1);
}

TEST_F(SelectionFixture, SwitchingTheModeKeepsTheSelection)
{
    tree->SetMultiSelection(true);
    AppendSix(*tree);
    tree->AddToSelection(1);
    tree->AddToSelection(2);
    // Switching to single mode keeps both flags, and SelectedIndex stays on the last row added,
    // which is row 2.
    tree->SetMultiSelection(false);
    EXPECT_EQ(Flagged(), (QList<int>{1, 2}));
    EXPECT_EQ(tree->SelectedIndex(), 2);
}
