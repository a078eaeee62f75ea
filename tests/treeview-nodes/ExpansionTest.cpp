// Expanding and collapsing: the events in their order with the rows and flags they see, lazy
// filling in a claimed BeforeNodeExpanding, and handlers that change the rows while they run.
#include "TreeTestSupport.h"

TEST_F(TreeFixture, ExpandingRaisesBothEventsAroundTheNewRows)
{
    BuildWorkedExample();
    QStringList seen;
    // The handler records what BeforeNodeExpanding sees: B is not yet flagged expanded, drawing is
    // locked, and only the 4 rows A, A1, A2 and B exist, because B1 has not been inserted yet.
    hooks["BeforeNodeExpanding"] = [&](TreeViewNode node, int) {
        seen << QStringLiteral("before: expanded %1, lock %2, rows %3")
                    .arg(node.Expanded())
                    .arg(tree->LockDrawing())
                    .arg(Rows().size());
    };
    hooks["NodeExpanded"] = [&](TreeViewNode node, int) {
        seen << QStringLiteral("after: expanded %1, lock %2, rows %3")
                    .arg(node.Expanded())
                    .arg(tree->LockDrawing())
                    .arg(Rows().size());
    };
    b.SetExpanded(true, true);
    // Each log entry is the event name, the node's text and its row; B is row 3 in both events.
    EXPECT_EQ(log, (QStringList{"BeforeNodeExpanding B 3", "NodeExpanded B 3"}));
    EXPECT_EQ(seen, (QStringList{"before: expanded 0, lock 1, rows 4", "after: expanded 0, lock 0, rows 5"}));
    EXPECT_TRUE(b.Expanded());
    EXPECT_FALSE(tree->LockDrawing());
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B", "B1"}));

    log.clear();
    // Asking again for the state B already has raises neither event.
    b.SetExpanded(true, true);
    EXPECT_TRUE(log.isEmpty()) << "the same state changes nothing";
}

TEST_F(TreeFixture, ALazyFillingHandlerGetsItsChildrenShownCollapsed)
{
    BuildWorkedExample();
    TreeViewNode previous = Node("old", true);
    previous.AppendNode(Node("grandchild"));
    previous.SetExpanded(true, false);
    b.AppendNode(previous);
    // The handler empties the expanding node and then adds x, y and z, each flagged expanded over
    // a "deep" child. The expectations show that only the three rows appear and that each arrives
    // collapsed.
    hooks["BeforeNodeExpanding"] = [&](TreeViewNode node, int) {
        // The repository browser's pattern: drop the old children, list the new ones.
        while (node.NodeCount() > 0)
            node.RemoveChildAt(0);
        for (const char* name : {"x", "y", "z"}) {
            TreeViewNode child = Node(name, true);
            child.AppendNode(Node("deep"));
            child.SetExpanded(true, false);
            node.AppendNode(child);
        }
    };
    // Rows here are A 0, A1 1, A2 2, B 3. Appending C puts it at row 4, so C is the selection when
    // B expands.
    tree->SetSelectedIndex(3); // B
    tree->AppendNode(Node("C"));
    tree->SetSelectedIndex(4); // C
    log.clear();
    b.SetExpanded(true, false);
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B", "x", "y", "z", "C"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(b.Node(i).Expanded()) << "children come in collapsed";
    // Inserting x, y and z above C moves its row from 4 to 4 + 3 = 7.
    EXPECT_EQ(tree->SelectedIndex(), 7) << "the selection moved with its row, without an event";
    EXPECT_EQ(log, (QStringList{"BeforeNodeExpanding B 3", "NodeExpanded B 3"}));
    // The handler's RemoveChildAt detached the old child from the tree, so its depth reads -1.
    EXPECT_EQ(previous.Depth(), -1);
}

TEST_F(TreeFixture, CollapsingRaisesTheEventsDeepestFirst)
{
    BuildWorkedExample();
    // A1 gets a child and is expanded, so the rows become A, A1, A1x, A2, B before A collapses.
    TreeViewNode a1 = a.Node(0);
    a1.AppendNode(Node("A1x"));
    a1.SetExpanded(true, false);
    QStringList flags;
    hooks["NodeCollapsed"] = [&](TreeViewNode node, int) {
        flags << QStringLiteral("%1 expanded %2").arg(node.Text()).arg(node.Expanded());
    };
    log.clear();
    a.SetExpanded(false, true);
    // The Before events go outermost first (A, then A1) and the NodeCollapsed events go innermost
    // first. Each event carries the row the node had.
    EXPECT_EQ(log,
              (QStringList{"BeforeNodeCollapsing A 0", "BeforeNodeCollapsing A1 1", "NodeCollapsed A1 1",
                           "NodeCollapsed A 0"}));
    EXPECT_EQ(flags, (QStringList{"A1 expanded 1", "A expanded 1"}));
    EXPECT_FALSE(a1.Expanded());
    EXPECT_FALSE(a.Expanded());
    EXPECT_EQ(Rows(), (QStringList{"A", "B"}));
}

TEST_F(TreeFixture, CollapsingMovesOrDropsTheSelection)
{
    struct Case {
        int selected;
        int after;
        QStringList events;
    };
    // Rows: A 0, A1 1, A2 2, B 3, C 4; A collapses.
    const Case cases[] = {
        {2, -1, {"BeforeNodeCollapsing A 0", "SelectionChanged", "NodeCollapsed A 0"}},
        {1, -1, {"BeforeNodeCollapsing A 0", "SelectionChanged", "NodeCollapsed A 0"}},
        {4, 2, {"BeforeNodeCollapsing A 0", "NodeCollapsed A 0"}},
        {0, 0, {"BeforeNodeCollapsing A 0", "NodeCollapsed A 0"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty tree so that every case begins with the same five rows.
        tree->RemoveAllNodes();
        BuildWorkedExample();
        tree->AppendNode(Node("C"));
        tree->SetSelectedIndex(c.selected);
        log.clear();
        a.SetExpanded(false, false);
        EXPECT_EQ(tree->SelectedIndex(), c.after) << c.selected;
        EXPECT_EQ(log, c.events) << c.selected;
        EXPECT_EQ(Rows(), (QStringList{"A", "B", "C"}));
    }
}

TEST_F(TreeFixture, ANodeWithoutARowOnlyRecordsItsFlag)
{
    BuildWorkedExample();
    // B is collapsed, so its child B1 has no row. Expanding B1 only stores the flag: no event is
    // raised and no row is added.
    TreeViewNode b1 = b.Node(0);
    b1.AppendNode(Node("B1x"));
    b1.SetExpanded(true, true);
    EXPECT_TRUE(b1.Expanded());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B"}));
    b.SetExpanded(true, false);
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B", "B1"})) << "children always come in collapsed";
    EXPECT_FALSE(b1.Expanded());

    // A node outside any tree also only records the flag.
    TreeViewNode loose = Node("loose", true);
    loose.SetExpanded(true, true);
    EXPECT_TRUE(loose.Expanded());
}

TEST_F(TreeFixture, TheRowToggleExpandsAndCollapses)
{
    BuildWorkedExample();
    // Swapping the two top-level nodes moves A's shown children along with A.
    tree->Swap(0, 1); // B 0, A 1, A1 2, A2 3
    log.clear();
    // The mouse and keys reach expansion through the row of a node.
    tree->AppendNode(0, Node("B2"));
    EXPECT_EQ(Rows(), (QStringList{"B", "A", "A1", "A2"}));
    b.SetExpanded(true, false);
    EXPECT_EQ(Rows(), (QStringList{"B", "B1", "B2", "A", "A1", "A2"}));
    a.SetExpanded(false, false);
    EXPECT_EQ(Rows(), (QStringList{"B", "B1", "B2", "A"}));
    // A collapses from row 3 because B's two children were shown above it.
    EXPECT_EQ(
        log,
        (QStringList{"BeforeNodeExpanding B 0", "NodeExpanded B 0", "BeforeNodeCollapsing A 3", "NodeCollapsed A 3"}));
}

TEST_F(TreeFixture, AClaimedCollapseThatRemovesTheChildrenItselfLeavesNoRow)
{
    // The folder tree's pattern: its handler removes each child's row, so a collapsed folder holds
    // no children and is read again when it next expands.
    BuildWorkedExample();
    a.Node(0).AppendNode(Node("A1x"));
    a.Node(0).SetExpanded(true, false);
    // The rows are A 0, A1 1, A1x 2, A2 3, B 4, so the selection is A1x.
    tree->SetSelectedIndex(2); // A1x
    log.clear();
    // The handler removes the row just below A until A has no children. Removing A1's row takes
    // A1x's row with it and detaches A1. A2 then moves up to row + 1 and is removed next.
    hooks["BeforeNodeCollapsing"] = [&](TreeViewNode node, int row) {
        while (node.NodeCount() > 0)
            tree->RemoveNode(row + 1);
    };
    a.SetExpanded(false, true);
    // Because the children were gone before the collapse went on, no event is raised for A1, and
    // the removal of the selected A1x is reported between A's two events.
    EXPECT_EQ(log, (QStringList{"BeforeNodeCollapsing A 0", "SelectionChanged", "NodeCollapsed A 0"}));
    EXPECT_EQ(a.NodeCount(), 0);
    EXPECT_EQ(Rows(), (QStringList{"A", "B"}));
    EXPECT_EQ(tree->SelectedIndex(), -1);
}

TEST_F(TreeFixture, RowsChangedByAHandlerAreReadAgain)
{
    BuildWorkedExample();
    // Rows inserted above the expanding node while its event runs.
    hooks["BeforeNodeExpanding"] = [&](TreeViewNode node, int) {
        if (node == b) {
            // Inserting a top row while B expands moves B from row 3 to row 4. The B2 added here
            // also gets its row.
            tree->InsertNode(0, Node("new top"));
            b.AppendNode(Node("B2"));
        }
    };
    b.SetExpanded(true, false);
    EXPECT_EQ(Rows(), (QStringList{"new top", "A", "A1", "A2", "B", "B1", "B2"}));
    // NodeExpanded reports row 4 because B's row is read again after the handler returns.
    EXPECT_EQ(log, (QStringList{"BeforeNodeExpanding B 3", "NodeExpanded B 4"}));

    // Rows removed above the collapsing node while its event runs.
    hooks.clear();
    hooks["BeforeNodeCollapsing"] = [&](TreeViewNode node, int) {
        if (node == b)
            tree->RemoveNode(0);
    };
    log.clear();
    b.SetExpanded(false, false);
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "B"}));
    EXPECT_EQ(log, (QStringList{"BeforeNodeCollapsing B 4", "NodeCollapsed B 3"}));

    // The expanding node taken out by its handler: nothing is inserted for it.
    hooks.clear();
    // The handler removes B's own row, so no child rows are inserted and NodeExpanded is not
    // raised.
    hooks["BeforeNodeExpanding"] = [&](TreeViewNode, int row) { tree->RemoveNode(row); };
    log.clear();
    b.SetExpanded(true, false);
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2"}));
    EXPECT_TRUE(b.Expanded()) << "detached, it records the flag";
    EXPECT_EQ(log, (QStringList{"BeforeNodeExpanding B 3"}));

    // A node's own NodeExpanded may add children: they get their rows at once.
    hooks.clear();
    hooks["NodeExpanded"] = [&](TreeViewNode node, int) { node.AppendNode(Node("late")); };
    // A is collapsed and then expanded again so that its NodeExpanded handler runs.
    a.SetExpanded(false, false);
    a.SetExpanded(true, false);
    // "late" is appended during A's NodeExpanded and is shown at once after A2.
    EXPECT_EQ(Rows(), (QStringList{"A", "A1", "A2", "late"}));
    // ... and its NodeCollapsed may too: they wait for the next expansion.
    hooks.clear();
    // Inside its own NodeCollapsed, A accepts a new child but not a new expansion.
    hooks["NodeCollapsed"] = [&](TreeViewNode node, int) {
        node.AppendNode(Node("later"));
        node.SetExpanded(true, false); // ignored while its own event runs
    };
    a.SetExpanded(false, false);
    EXPECT_EQ(Rows(), (QStringList{"A"}));
    EXPECT_FALSE(a.Expanded());
    // A now holds A1, A2, late and later, but only its own row is shown.
    EXPECT_EQ(a.NodeCount(), 4);
}

TEST_F(TreeFixture, AHandlerMayCloseTheControlDuringAnEvent)
{
    BuildWorkedExample();
    // The handler destroys the control while the expansion is still running.
    hooks["BeforeNodeExpanding"] = [&](TreeViewNode, int) { tree.reset(); };
    b.SetExpanded(true, true);
    EXPECT_FALSE(tree);
    // After the control is destroyed, the expansion ends without touching it. B keeps the expanded
    // flag it recorded while detached.
    EXPECT_EQ(b.Depth(), -1) << "the destroyed control's tree is detached";
    EXPECT_TRUE(b.Expanded());
}

TEST_F(TreeFixture, LargeBlocksOfRowsKeepTheirOrderAndTheSelection)
{
    // Folders of 60 children among 40 plain rows before and after: the rows of an expanding or
    // collapsing folder move as one block through the front, through the end and one at a time.
    auto folder = [](const QString& name) {
        TreeViewNode node = Node(name, true);
        for (int i = 0; i < 60; ++i)
            node.AppendNode(Node(QStringLiteral("%1.%2").arg(name).arg(i)));
        return node;
    };
    QStringList expected;
    std::vector<TreeViewNode> folders;
    for (int i = 0; i < 120; ++i) {
        // Folders sit at positions 30, 60 and 117 among 120 top-level rows; every other row is a
        // plain node named after its position.
        if (i == 30 || i == 60 || i == 117) {
            folders.push_back(folder(QStringLiteral("F%1").arg(i)));
            tree->AppendNode(folders.back());
        } else {
            tree->AppendNode(Node(QString::number(i)));
        }
        expected << (i == 30 || i == 60 || i == 117 ? QStringLiteral("F%1").arg(i) : QString::number(i));
    }
    ASSERT_EQ(Rows(), expected);
    // The selected row is "100". Expanding F30 moves it to 160 and expanding F60 moves it to 220.
    // F117 lies below it, so expanding F117 leaves it there.
    tree->SetSelectedIndex(100); // the plain row "100"
    QStringList shown = expected;
    for (TreeViewNode& f : folders) {
        f.SetExpanded(true, false);
        // The expected rows are built by inserting the folder's 60 children just after the
        // folder's own row.
        const int at = shown.indexOf(f.Text());
        for (int i = 0; i < 60; ++i)
            shown.insert(at + 1 + i, QStringLiteral("%1.%2").arg(f.Text()).arg(i));
        EXPECT_EQ(Rows(), shown) << f.Text().toStdString();
        EXPECT_EQ(tree->SelectedNode().Text(), "100");
        EXPECT_EQ(tree->SelectedIndex(), shown.indexOf("100"));
    }
    // Once all three folders are open, F60.30 is at row 30 + 61 + 29 + 1 + 30 = 151.
    // AddToSelection replaces the single selection there.
    tree->AddToSelection(shown.indexOf("F60.30")); // now the selection, inside a block
    log.clear();
    for (TreeViewNode& f : folders)
        f.SetExpanded(false, false);
    EXPECT_EQ(Rows(), expected);
    // Collapsing F60 hides F60.30, so the selection drops to -1, and SelectionChanged is raised
    // once across all three collapses.
    EXPECT_EQ(tree->SelectedIndex(), -1);
    EXPECT_EQ(log.count("SelectionChanged"), 1);
}

TEST_F(TreeFixture, AChildTakenOutDuringItsOwnCollapseIsNotTouchedAgain)
{
    BuildWorkedExample();
    TreeViewNode a1 = a.Node(0);
    a1.AppendNode(Node("A1x"));
    a1.SetExpanded(true, false);
    tree->AppendNode(Node("C"));
    // During A's collapse, the handler removes A1's row as soon as A1's own BeforeNodeCollapsing
    // arrives.
    hooks["BeforeNodeCollapsing"] = [&](TreeViewNode node, int row) {
        if (node == a1)
            tree->RemoveNode(row);
    };
    log.clear();
    a.SetExpanded(false, false);
    EXPECT_EQ(Rows(), (QStringList{"A", "B", "C"}));
    // The removed A1 gets no NodeCollapsed, while A still finishes with its own NodeCollapsed.
    EXPECT_EQ(log, (QStringList{"BeforeNodeCollapsing A 0", "BeforeNodeCollapsing A1 1", "NodeCollapsed A 0"}));
    // Only A2 is still A's child; A1 is detached and reports not expanded.
    EXPECT_EQ(a.NodeCount(), 1);
    EXPECT_EQ(a1.Depth(), -1);
    EXPECT_FALSE(a1.Expanded());
}
