// The members of a node as the application reaches them through the bound keys, and the check-box
// node's State and Checked rules.
#include "TreeTestSupport.h"

#include "NodeRecords.h"
#include "framework/plugin/TreeViewCheckboxNode.h"

namespace {

// RecordOf reads a node's TreeViewNodeRecord by adding the TreeViewNode plugin class's data offset
// to the start of the host object's data. This lets tests inspect stored fields the wrapper does
// not expose.
const TreeViewNodeRecord& RecordOf(const HostRuntime& runtime, const TreeViewNode& node)
{
    const intptr_t offset = runtime.PluginClass("TreeViewNode")->dataOffset;
    return *reinterpret_cast<const TreeViewNodeRecord*>(node.Get()->Data() + offset);
}

// Picture gives a filled ARGB32 image of any size, so image tests need no file.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

TEST_F(TreeFixture, TextStylesColourAndItemDataRoundTrip)
{
    TreeViewNode node = Node("name");
    EXPECT_EQ(node.Text(), "name");
    node.SetText("other");
    EXPECT_EQ(node.Text(), "other");
    // A new node's text colour reads back as black.
    EXPECT_EQ(node.TextColor(), QColor(Qt::black));
    node.SetTextColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(node.TextColor(), QColor(0x12, 0x34, 0x56));

    node.SetFontBold(true);
    node.SetFontUnderline(true);
    // Bold is bit 1 and underline bit 4, giving 1 | 4 = 5. Setting italic (bit 2) and clearing
    // bold then gives 2 | 4 = 6, so each setter changes only its own bit.
    EXPECT_EQ(RecordOf(*runtime, node).StyleBits, 1 | 4);
    node.SetFontItalic(true);
    node.SetFontBold(false);
    EXPECT_FALSE(node.FontBold());
    EXPECT_TRUE(node.FontItalic());
    EXPECT_TRUE(node.FontUnderline());
    EXPECT_EQ(RecordOf(*runtime, node).StyleBits, 2 | 4);

    // ItemData starts invalid, holds a string or an int, and is cleared again by an invalid
    // QVariant.
    EXPECT_FALSE(node.ItemData().isValid());
    node.SetItemData(QStringLiteral("/wc/src"));
    EXPECT_EQ(node.ItemData().toString(), "/wc/src");
    node.SetItemData(42);
    EXPECT_EQ(node.ItemData().toInt(), 42);
    node.SetItemData(QVariant());
    EXPECT_FALSE(node.ItemData().isValid());
}

TEST_F(TreeFixture, ImageSizesAreKeptAsTheRecordHoldsThem)
{
    struct Case {
        QImage image;
        int width;
        int height;
    };
    // A null image is stored as 16 by 16. A height of 300 is kept in 8 bits, so the record holds
    // 300 - 256 = 44.
    const Case cases[] = {
        {Picture(24, 20), 24, 20},
        {QImage(), 16, 16},
        {Picture(10, 300), 10, 300 - 256}, // the height is kept in 8 bits
    };
    // The node starts with a 32 by 32 picture, and each case replaces it on the same node.
    TreeViewNode node = TreeViewNode::Create("n", Picture(32, 32));
    EXPECT_EQ(RecordOf(*runtime, node).ImageWidth, 32);
    for (const Case& c : cases) {
        node.SetImage(c.image);
        EXPECT_EQ(RecordOf(*runtime, node).ImageWidth, c.width);
        EXPECT_EQ(RecordOf(*runtime, node).ImageHeight, c.height);
        // Image() returns a valid reference only when a non-null image was set.
        EXPECT_EQ(static_cast<bool>(node.Image()), !c.image.isNull());
    }
}

TEST_F(TreeFixture, ChildrenDepthAndExpander)
{
    TreeViewNode plain = Node("plain");
    // A node made without children or an expander has neither, returns an empty handle for any
    // child index, and has depth -1 outside a tree.
    EXPECT_FALSE(plain.HasExpander());
    EXPECT_EQ(plain.NodeCount(), 0);
    EXPECT_FALSE(plain.Node(0));
    EXPECT_EQ(plain.Depth(), -1);
    // The expander can be switched on and off while the node has no children.
    plain.SetHasExpander(true);
    EXPECT_TRUE(plain.HasExpander());
    EXPECT_EQ(plain.NodeCount(), 0) << "an expander without children yet";
    plain.SetHasExpander(false);
    EXPECT_FALSE(plain.HasExpander());

    TreeViewNode folder = Node("folder", true);
    folder.AppendNode(Node("c0"));
    folder.AppendNode(Node("c1"));
    // Once the node has children, switching the expander off has no effect.
    folder.SetHasExpander(false);
    EXPECT_TRUE(folder.HasExpander()) << "a node with children keeps its expander";
    EXPECT_EQ(folder.Node(1).Text(), "c1");
    // Indexes past the end or below zero give an empty handle rather than a node.
    EXPECT_FALSE(folder.Node(2));
    EXPECT_FALSE(folder.Node(-1));
    // Under a detached parent a child has depth 0 and no row (Index -1).
    EXPECT_EQ(folder.Node(1).Depth(), 0);
    EXPECT_EQ(folder.Node(1).Index(), -1);
    tree->AppendNode(folder);
    // In the tree, top-level nodes have depth 1 and their children depth 2.
    EXPECT_EQ(folder.Depth(), 1);
    EXPECT_EQ(folder.Node(1).Depth(), 2);
    EXPECT_EQ(folder.Index(), 0);
    EXPECT_EQ(folder.Node(1).Index(), -1) << "collapsed: no row";
    folder.SetExpanded(true, false);
    // After expanding, c1 is at row 2, below the folder at row 0 and c0 at row 1.
    EXPECT_EQ(folder.Node(1).Index(), 2);
    EXPECT_FALSE(folder.Selected());
    tree->SetSelectedIndex(2);
    // Selecting row 2 sets the Selected flag on the node shown there, which is c1.
    EXPECT_TRUE(folder.Node(1).Selected());
}

TEST_F(TreeFixture, SubItemsHoldTheFurtherColumns)
{
    TreeViewNode node = Node("name");
    node.AddSubItem("size");
    // Index 0 is the node's own text, and further indexes are the added sub-items in the order
    // they were added.
    EXPECT_EQ(node.ItemText(0), "name");
    EXPECT_EQ(node.ItemText(1), "size");
    // Indexes outside the present columns read as an empty string.
    EXPECT_EQ(node.ItemText(2), QString());
    EXPECT_EQ(node.ItemText(-1), QString());
    // SetItemText does not add a column; writing past the last one is dropped.
    node.SetItemText(2, "ignored");
    EXPECT_EQ(node.ItemText(2), QString());
    node.AddSubItem("date");
    node.SetItemText(1, "12 KB");
    // Writing column 0 renames the node.
    node.SetItemText(0, "renamed");
    EXPECT_EQ(node.Text(), "renamed");
    EXPECT_EQ(node.ItemText(1), "12 KB");
    EXPECT_EQ(node.ItemText(2), "date");
}

TEST_F(TreeFixture, CheckboxStateAndChecked)
{
    struct Case {
        const char* name;
        std::function<void(TreeViewCheckboxNode&)> act;
        int state;
        bool checked;
    };
    const Case cases[] = {
        {"new", [](TreeViewCheckboxNode&) {}, 0, false},
        {"mixed counts as checked", [](TreeViewCheckboxNode& n) { n.SetState(2); }, 2, true},
        {"checked", [](TreeViewCheckboxNode& n) { n.SetState(1); }, 1, true},
        {"other values are ignored",
         [](TreeViewCheckboxNode& n) {
             // Only 0, 1 and 2 are stored, so 3 and -1 leave the earlier 2 in place.
             n.SetState(2);
             n.SetState(3);
             n.SetState(-1);
         },
         2, true},
        {"Checked true stores 1",
         [](TreeViewCheckboxNode& n) {
             // SetChecked always stores 1 or 0, so it replaces the mixed state.
             n.SetState(2);
             n.SetChecked(true);
         },
         1, true},
        {"Checked false stores 0",
         [](TreeViewCheckboxNode& n) {
             n.SetState(2);
             n.SetChecked(false);
         },
         0, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new node so that no earlier state carries over.
        TreeViewCheckboxNode node = TreeViewCheckboxNode::Create("box");
        c.act(node);
        EXPECT_EQ(node.State(), c.state) << c.name;
        EXPECT_EQ(node.Checked(), c.checked) << c.name;
    }
    // This node is made with a picture, an expander and checked true, so it starts in state 1.
    TreeViewCheckboxNode checked = TreeViewCheckboxNode::Create("box", Picture(16, 16), true, true);
    EXPECT_EQ(checked.State(), 1);
    EXPECT_TRUE(checked.HasExpander());
    EXPECT_TRUE(checked.Enabled());
    checked.SetEnabled(false);
    EXPECT_FALSE(checked.Enabled());
    // The stored record marks the node as the check-box kind.
    EXPECT_EQ(RecordOf(*runtime, checked).Kind, kNodeKindCheckbox);

    // A check-box node is a node in the tree; a plain node is no check-box node.
    tree->AppendNode(checked);
    tree->SetSelectedIndex(0);
    // From recognises a check-box node even when it comes back as a plain TreeViewNode from the
    // tree. It gives an empty handle for a plain node or an empty handle.
    EXPECT_TRUE(TreeViewCheckboxNode::From(tree->SelectedNode()));
    EXPECT_EQ(TreeViewCheckboxNode::From(tree->SelectedNode()).State(), 1);
    EXPECT_FALSE(TreeViewCheckboxNode::From(Node("plain")));
    EXPECT_FALSE(TreeViewCheckboxNode::From(TreeViewNode()));
}

// Every property accessor of the wrapper reaches the control's own field: a written value reads back.
TEST_F(TreeFixture, EveryWritablePropertyOfTheWrapperReadsBackWhatWasWritten)
{
    // The worked example provides the four rows needed for the SelectedIndex case to select row 2.
    BuildWorkedExample();
    const QColor color(0x12, 0x34, 0x56);
    TreeView& t = *tree;
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<bool()> readsBack;
    };
    // flag, number and paint build a case from a setter and a getter given as member-function
    // pointers. The write stores a fixed value (true, the given number or the shared colour), and
    // readsBack compares the getter with it.
    auto flag = [&t](const char* name, void (TreeView::*set)(bool), bool (TreeView::*get)() const) {
        return Case{name, [&t, set] { (t.*set)(true); }, [&t, get] { return (t.*get)(); }};
    };
    auto number = [&t](const char* name, void (TreeView::*set)(int), int (TreeView::*get)() const, int value) {
        return Case{name, [&t, set, value] { (t.*set)(value); }, [&t, get, value] { return (t.*get)() == value; }};
    };
    auto paint = [&t, color](const char* name, void (TreeView::*set)(const QColor&), QColor (TreeView::*get)() const) {
        return Case{name, [&t, set, color] { (t.*set)(color); }, [&t, get, color] { return (t.*get)() == color; }};
    };
    const Case cases[] = {
        flag("HasSelectionColor", &TreeView::SetHasSelectionColor, &TreeView::HasSelectionColor),
        paint("SelectionColor", &TreeView::SetSelectionColor, &TreeView::SelectionColor),
        flag("HasInactiveSelectionColor", &TreeView::SetHasInactiveSelectionColor,
             &TreeView::HasInactiveSelectionColor),
        paint("InactiveSelectionColor", &TreeView::SetInactiveSelectionColor, &TreeView::InactiveSelectionColor),
        flag("MacHighlightFullRow", &TreeView::SetMacHighlightFullRow, &TreeView::MacHighlightFullRow),
        number("MacExpanderStyle", &TreeView::SetMacExpanderStyle, &TreeView::MacExpanderStyle, 1),
        flag("MacDrawTreeLines", &TreeView::SetMacDrawTreeLines, &TreeView::MacDrawTreeLines),
        flag("WinHighlightFullRow", &TreeView::SetWinHighlightFullRow, &TreeView::WinHighlightFullRow),
        flag("WinDrawTreeLines", &TreeView::SetWinDrawTreeLines, &TreeView::WinDrawTreeLines),
        flag("LinuxHighlightFullRow", &TreeView::SetLinuxHighlightFullRow, &TreeView::LinuxHighlightFullRow),
        number("LinuxExpanderStyle", &TreeView::SetLinuxExpanderStyle, &TreeView::LinuxExpanderStyle, 1),
        flag("LinuxDrawTreeLines", &TreeView::SetLinuxDrawTreeLines, &TreeView::LinuxDrawTreeLines),
        flag("MultiSelection", &TreeView::SetMultiSelection, &TreeView::MultiSelection),
        paint("BackColor", &TreeView::SetBackColor, &TreeView::BackColor),
        {"TextFont", [&t] { t.SetTextFont("Serif"); }, [&t] { return t.TextFont() == "Serif"; }},
        number("TextSize", &TreeView::SetTextSize, &TreeView::TextSize, 14),
        number("ColumnCount", &TreeView::SetColumnCount, &TreeView::ColumnCount, 3),
        number("SelectedIndex", &TreeView::SetSelectedIndex, &TreeView::SelectedIndex, 2),
        number("NodeHeight", &TreeView::SetNodeHeight, &TreeView::NodeHeight, 24),
        flag("HasHeader", &TreeView::SetHasHeader, &TreeView::HasHeader),
        paint("NodeEvenColor", &TreeView::SetNodeEvenColor, &TreeView::NodeEvenColor),
        paint("NodeOddColor", &TreeView::SetNodeOddColor, &TreeView::NodeOddColor),
        flag("UseFocusRing", &TreeView::SetUseFocusRing, &TreeView::UseFocusRing),
        number("SelectionSeparator", &TreeView::SetSelectionSeparator, &TreeView::SelectionSeparator, 4),
        flag("QuartzShading", &TreeView::SetQuartzShading, &TreeView::QuartzShading),
        flag("LockDrawing", &TreeView::SetLockDrawing, &TreeView::LockDrawing),
        flag("CancelEventAction", &TreeView::SetCancelEventAction, &TreeView::CancelEventAction),
    };
    // All cases run in order on the same control, so later checks see earlier writes.
    for (const Case& c : cases) {
        c.write();
        EXPECT_TRUE(c.readsBack()) << c.name;
    }
    // The worked example has two top-level nodes, A and B.
    EXPECT_EQ(t.RootNodeCount(), 2);
    // GetMeasure for the node height returns the 24 written through NodeHeight.
    EXPECT_EQ(t.GetMeasure(TreeView::MeasureNodeHeight), 24);
}
