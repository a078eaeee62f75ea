// Building and changing the tree through the application's wrappers: where rows land, what is
// refused, removal, swapping, the hidden root and what held nodes look like after their tree went.
#include "TreeTestSupport.h"

TEST_F(TreeFixture, TheWorkedExamplePlacesEveryRow)
{
    // The worked example starts with rows A 0, A1 1, A2 2 and B 3; B is collapsed, so B1 has no
    // row.
    BuildWorkedExample();
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B"}));
    tree->AppendNode(Node("C"));
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B", "C"}));
    tree->AppendNode(1, Node("X")); // under A1, collapsed: no new row
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B", "C"}));
    // The first number of the two-argument AppendNode is a row: row 1 is A1, which now holds X
    // although no row shows it.
    EXPECT_EQ(a.Node(0).NodeCount(), 1);
    tree->InsertNode(0, 1, Node("Y")); // A's child number 1
    // Y becomes A's second child, takes row 2 and pushes A2 down one row.
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "Y", "A2", "B", "C"}));
    tree->InsertNode(1, Node("Z")); // top-level number 1, after A's rows
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "Y", "A2", "Z", "B", "C"}));
    // The top level is now A, Z, B, C, so position 4 is past the end and RootNodes answers a nil
    // node.
    EXPECT_EQ(tree->RootNodeCount(), 4);
    EXPECT_EQ(tree->RootNodes(1).Text(), "Z");
    EXPECT_FALSE(tree->RootNodes(4));
    EXPECT_TRUE(log.isEmpty()) << "inserting raises no event";
}

TEST_F(TreeFixture, AppendAndInsertPlaceRowsAfterTheShownDescendants)
{
    // One case holds a label for the failure message, the calls to make and every row expected
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(TreeFixture&)> act;
        QStringList rows;
    };
    const Case cases[] = {
        {"empty control: rows 0 and 1",
         [](TreeFixture& f) {
             f.tree->AppendNode(Node("P"));
             f.tree->AppendNode(Node("Q"));
         },
         {"P", "Q"}},
        {"expanded detached child lands after the parent's last shown descendant, its children after it",
         [](TreeFixture& f) {
             f.tree->AppendNode(Node("0"));
             f.tree->AppendNode(Node("1"));
             f.tree->AppendNode(Node("2"));
             // Once both P and P1 are expanded after P joins the control, P takes rows 3 to 6: P,
             // P1, P1a, P1b.
             TreeViewNode parent = Node("P", true);
             TreeViewNode first = Node("P1", true);
             first.AppendNode(Node("P1a"));
             first.AppendNode(Node("P1b"));
             parent.AppendNode(first);
             f.tree->AppendNode(parent);
             // Expanding only after insertion is what gives the children rows; the second argument
             // false asks for no refresh.
             parent.SetExpanded(true, false);
             first.SetExpanded(true, false);
             TreeViewNode child = Node("C", true);
             child.AppendNode(Node("C1"));
             child.AppendNode(Node("C2"));
             child.SetExpanded(true, false); // detached: only the flag
             // Row 3 is P, so C becomes P's last child and lands after P1b; its flag was set while
             // it was detached, so C1 and C2 get rows right after C.
             f.tree->AppendNode(3, child);
             f.tree->AppendNode(Node("after"));
         },
         {"0", "1", "2", "P", "P1", "P1a", "P1b", "C", "C1", "C2", "after"}},
        {"a position beyond the children appends",
         [](TreeFixture& f) {
             f.tree->AppendNode(Node("P"));
             // P is the only top-level node, so position 7 acts as an append; position 0 then puts
             // first ahead of P.
             f.tree->InsertNode(7, Node("Q"));
             f.tree->InsertNode(0, Node("first"));
         },
         {"first", "P", "Q"}},
        {"nil, negative positions and missing rows are ignored",
         [](TreeFixture& f) {
             f.tree->AppendNode(Node("P", true));
             // Each call below is refused: a nil node, a negative top-level position, a negative
             // child position under row 0, a row 1 that does not exist while only P has a row, and
             // a negative row.
             f.tree->AppendNode(TreeViewNode());
             f.tree->InsertNode(-1, Node("neg"));
             f.tree->InsertNode(0, -1, Node("neg2"));
             f.tree->AppendNode(1, Node("no row"));
             f.tree->InsertNode(-1, 0, Node("no row"));
         },
         {"P"}},
    };
    for (const Case& c : cases) {
        // Clearing before each case keeps its rows independent of the cases before it.
        tree->RemoveAllNodes();
        c.act(*this);
        EXPECT_EQ(Rows(), c.rows) << c.name;
    }
}

TEST_F(TreeFixture, ANodeInATreeOrUnderItselfIsRefused)
{
    BuildWorkedExample();
    TreeViewNode a1 = a.Node(0);
    tree->AppendNode(a1); // still A's child
    b.AppendNode(a1);
    // Both appends of A1, to the control and to B, were refused: the top level still holds A and
    // B, and B holds only B1.
    EXPECT_EQ(tree->RootNodeCount(), 2);
    EXPECT_EQ(b.NodeCount(), 1);

    TreeViewNode detached = Node("D", true);
    TreeViewNode inner = Node("D1", true);
    detached.AppendNode(inner);
    tree->AppendNode(inner); // in the detached tree
    EXPECT_EQ(tree->RootNodeCount(), 2);
    // A node can go neither under itself nor under its own descendant; D already holds D1, so
    // putting D under D1 would close a cycle.
    detached.AppendNode(detached);
    inner.AppendNode(detached);
    EXPECT_EQ(detached.NodeCount(), 1) << "no cycle";
    EXPECT_EQ(inner.NodeCount(), 0);
    EXPECT_EQ(inner.Depth(), 0) << "levels count from the detached node";

    // Taken out by any of the three ways, the node goes in again.
    a.RemoveChild(a1);
    detached.RemoveChildAt(0);
    // After A1 left A, the rows are A, A2, B, so row 2 is B.
    tree->RemoveNode(2); // B
    // The three nodes are appended at the top level in this order; A1 and B are collapsed, so each
    // adds one row.
    tree->AppendNode(a1);
    tree->AppendNode(inner);
    tree->AppendNode(b);
    EXPECT_EQ(Rows(), (QStringList{"A", "A2", "A1", "D1", "B"}));
}

TEST_F(TreeFixture, RemoveNodeTakesTheRowsOfTheShownDescendants)
{
    BuildWorkedExample();
    a.Node(0).AppendNode(Node("A1x"));
    // With A1 expanded, the rows become A, A1, A1x, A2, B, C, which puts C on row 5.
    a.Node(0).SetExpanded(true, false);
    tree->AppendNode(Node("C"));
    tree->SetSelectedIndex(5); // C
    log.clear();
    // Removing row 0 takes A and its three shown descendants, four rows in all, so the selection
    // follows C from 5 to 1 without a SelectionChanged.
    tree->RemoveNode(0);
    EXPECT_EQ(Rows(), (QStringList{"B", "C"}));
    EXPECT_EQ(tree->SelectedIndex(), 1) << "moved up by the four rows";
    EXPECT_TRUE(log.isEmpty());
    // A removed top reads depth and index -1, while its former children count their depth from 0.
    EXPECT_EQ(a.Depth(), -1);
    EXPECT_EQ(a.Index(), -1);
    EXPECT_TRUE(a.Expanded()) << "expansion is kept for a later insert";
    EXPECT_EQ(a.Node(0).Depth(), 0) << "the removed subtree counts levels from its top";
    EXPECT_FALSE(tree->GetNodeParent(a.Node(0))) << "the subtree belongs to no control any more";
    // Only rows 0 and 1 remain, so row 2 and row -1 remove nothing.
    tree->RemoveNode(2);
    tree->RemoveNode(-1);
    EXPECT_EQ(Rows(), (QStringList{"B", "C"}));

    tree->AppendNode(a);
    EXPECT_EQ(Rows(), (QStringList{"B", "C", "A", "A1", "A1x", "A2"})) << "inserted again with the same expansion";
}

TEST_F(TreeFixture, RemovingChildrenOfANodeWithoutRowsEnds)
{
    BuildWorkedExample();
    TreeViewNode a1 = a.Node(0);
    a1.AppendNode(Node("x"));
    a1.AppendNode(Node("y"));
    a.SetExpanded(false, false);
    a1.SetExpanded(true, false); // flagged expanded, without rows: A is collapsed
    ASSERT_TRUE(a1.Expanded());
    TreeViewNode x = a1.Node(0);
    // The guard stops the loop after ten rounds, so the test ends even if a removal left the count
    // unchanged; the check on guard then fails.
    int guard = 0;
    while (a1.NodeCount() > 0 && guard++ < 10)
        a1.RemoveChildAt(0);
    EXPECT_EQ(a1.NodeCount(), 0);
    EXPECT_LT(guard, 10);
    // Taken out of the tree, x becomes a detached top: depth -1 and no parent in the control.
    EXPECT_EQ(x.Depth(), -1);
    EXPECT_FALSE(tree->GetNodeParent(x));
    EXPECT_EQ(Rows(), (QStringList{"A", "B"}));

    // Through the node, a shown child goes with its row.
    a.SetExpanded(true, false);
    // The rows are A, A1, A2, B again; child 1 of A is A2, and its row goes with it.
    a.RemoveChildAt(1);
    // A nil node and B, which is not A's child, are both ignored.
    a.RemoveChild(TreeViewNode());
    a.RemoveChild(b); // not a child of A
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "B"}));
}

TEST_F(TreeFixture, SwapMovesSubtreesWithTheirRows)
{
    BuildWorkedExample();
    tree->AppendNode(Node("C"));
    tree->SetSelectedIndex(3); // B
    log.clear();
    // Swapping top-level positions 0 and 1 moves A with its three rows below B; the selection on B
    // is cleared, which raises the single SelectionChanged.
    tree->Swap(0, 1);
    EXPECT_EQ(Rows(), (QStringList{"B", "A", "A1", "A2", "C"}));
    EXPECT_EQ(log, (QStringList{"SelectionChanged"}));
    EXPECT_FALSE(b.Selected());
    EXPECT_EQ(tree->SelectedIndex(), -1);
    EXPECT_TRUE(a.Expanded());
    EXPECT_EQ(a.Depth(), 1);

    // Position 2 is C, so C and B trade places while A keeps its rows in the middle.
    tree->Swap(2, 0);
    EXPECT_EQ(Rows(), (QStringList{"C", "A", "A1", "A2", "B"}));
    // A is expanded, so swapping its two children also swaps their rows.
    a.Swap(0, 1);
    EXPECT_EQ(Rows(), (QStringList{"C", "A", "A2", "A1", "B"}));
    // B has one child, so swapping it with itself or with a missing position 3 changes nothing.
    b.Swap(0, 0);
    b.Swap(0, 3);
    a.SetExpanded(false, false);
    a.Swap(0, 1); // without rows: only the order
    // The earlier swap put A2 first; this one puts A1 back at position 0, though no row shows it.
    EXPECT_EQ(a.Node(0).Text(), "A1");
    EXPECT_EQ(Rows(), (QStringList{"C", "A", "B"}));
}

TEST_F(TreeFixture, TheHiddenRootAnswersAsTheParentOfTopLevelNodes)
{
    BuildWorkedExample();
    // The parent of a top-level node is the control's hidden root, which has no row of its own.
    TreeViewNode root = tree->GetNodeParent(a);
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Depth(), 0);
    EXPECT_EQ(root.Index(), -1);
    EXPECT_EQ(root.NodeCount(), 2);
    EXPECT_FALSE(tree->GetNodeParent(root));
    EXPECT_EQ(tree->GetNodeParent(a.Node(1)), a);
    EXPECT_FALSE(tree->GetNodeParent(TreeViewNode()));
    EXPECT_FALSE(tree->GetNodeParent(Node("loose")));
    // Collapsing the hidden root, even with a refresh, is ignored, so no row goes away.
    root.SetExpanded(false, true);
    EXPECT_TRUE(root.Expanded()) << "the hidden root stays expanded";
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B"}));

    TreeView other;
    other.OpenControl();
    EXPECT_FALSE(other.GetNodeParent(a)) << "a node of another control";
}

TEST_F(TreeFixture, NodesHeldAfterTheirTreeWentPointNowhere)
{
    BuildWorkedExample();
    // Row 1 is A1; selecting it raises the SelectionChanged that the log still holds below.
    tree->SetSelectedIndex(1);
    TreeViewNode root = tree->GetNodeParent(a);
    TreeViewNode a1 = a.Node(0);
    // RemoveAllNodes clears the selection without an event and leaves each held node detached, A
    // at depth -1 and A1 at 0.
    tree->RemoveAllNodes();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(tree->SelectedIndex(), -1);
    EXPECT_EQ(tree->RootNodeCount(), 0);
    EXPECT_FALSE(tree->GetNodeParent(a));
    EXPECT_EQ(a.Depth(), -1);
    EXPECT_EQ(a1.Depth(), 0);
    EXPECT_FALSE(a1.Selected());
    EXPECT_EQ(root.NodeCount(), 0) << "the old root lets its children go";
    EXPECT_EQ(log, (QStringList{"SelectionChanged"})) << "only the set raised an event";
    // A kept its expansion, so its two children get rows again; B is not appended again and has no
    // row.
    tree->AppendNode(a);
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2"}));

    // A parent the application lets go leaves its held children detached.
    TreeViewNode parent = Node("P", true);
    TreeViewNode child = Node("C", true);
    child.AppendNode(Node("CC"));
    parent.AppendNode(child);
    // Dropping the test's handle on P detaches C, which becomes a top at depth -1.
    parent = TreeViewNode();
    EXPECT_EQ(child.Depth(), -1);
    EXPECT_EQ(child.Node(0).Depth(), 0);
    tree->AppendNode(child);
    // Appended to the control, C is a top-level node at depth 1.
    EXPECT_EQ(child.Depth(), 1);

    // Destroying the control detaches its whole tree.
    tree.reset();
    EXPECT_EQ(a.Depth(), -1);
    EXPECT_EQ(a1.Depth(), 0);
    EXPECT_EQ(a.Index(), -1);
    TreeView other;
    other.OpenControl();
    // A node detached by the destroyed control goes into another control as its first top-level
    // node.
    other.AppendNode(a);
    EXPECT_EQ(a.Index(), 0);
}

TEST_F(TreeFixture, ObjectCountsReturnAfterRemoveAllNodes)
{
    // The counts are taken before any node exists, so the comparison after RemoveAllNodes covers
    // every node and subitem string the loop makes.
    const int before = HostObject::LiveCount();
    const int strings = HostString::LiveCount();
    for (int i = 0; i < 20; ++i) {
        TreeViewNode folder = Node(QStringLiteral("F%1").arg(i), true);
        for (int j = 0; j < 5; ++j) {
            TreeViewNode leaf = Node(QStringLiteral("L%1").arg(j));
            leaf.AddSubItem("size");
            folder.AppendNode(leaf);
        }
        // folder and leaf go out of scope each round, so after the loop the test itself keeps none
        // of these 120 nodes.
        tree->AppendNode(folder);
    }
    // Expanding one folder and selecting a row add rows and a selection, and RemoveAllNodes must
    // release those too.
    tree->RootNodes(3).SetExpanded(true, true);
    tree->SetSelectedIndex(5);
    // The 120 nodes alone put the count more than 100 above the start.
    EXPECT_GT(HostObject::LiveCount(), before + 100);
    tree->RemoveAllNodes();
    EXPECT_EQ(HostObject::LiveCount(), before) << "a new root, array and collection replace the old ones";
    EXPECT_EQ(HostString::LiveCount(), strings);
}

// Each control keeps where its row search begins: two trees searched in turn (the folder tree and
// the repository browser open together) answer every row right, each search starting where the
// same control's last one ended.
TEST_F(TreeFixture, TwoTreesSearchedInTurnKeepTheirOwnSearchStart)
{
    constexpr int kRows = 2000;
    TreeView other;
    other.OpenControl();
    std::vector<TreeViewNode> mine;
    std::vector<TreeViewNode> theirs;
    for (int i = 0; i < kRows; ++i) {
        mine.push_back(Node(QStringLiteral("m%1").arg(i)));
        tree->AppendNode(mine.back());
        theirs.push_back(Node(QStringLiteral("t%1").arg(i)));
        other.AppendNode(theirs.back());
    }
    // Reads the control's stored search start straight from its instance data.
    auto searchStart = [](TreeView& view) {
        return static_cast<TreeViewData*>(view.Control()->InstanceData())->SearchStart;
    };
    // Index() is asked in opposite directions on the two controls; after each answer, each
    // control's search start sits on its own row just found, so the other control's search never
    // moves it.
    for (int i = 0; i < kRows; ++i) {
        const int back = kRows - 1 - i;
        ASSERT_EQ(mine[static_cast<size_t>(i)].Index(), i);
        ASSERT_EQ(theirs[static_cast<size_t>(back)].Index(), back);
        ASSERT_EQ(searchStart(*tree), i);
        ASSERT_EQ(searchStart(other), back);
    }
    mine.clear();
    theirs.clear();
    other.RemoveAllNodes();
}
