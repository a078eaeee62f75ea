// How the application builds on the control: its own kinds of node, registered with the host under
// the superclass "TreeViewNode" and recognised again when a node arrives in an event, and a
// subclass of TreeView that claims some events for itself while its window receives the others.
#include "TreeTestSupport.h"

#include "framework/plugin/TreeViewCheckboxNode.h"
#include "framework/ui/HostGraphics.h"

namespace {

int g_LiveFields = 0;

struct FolderFields {
    FolderFields() { ++g_LiveFields; }
    ~FolderFields() { --g_LiveFields; }
    FolderFields(const FolderFields&) = delete;
    FolderFields& operator=(const FolderFields&) = delete;
    QString shellPath;
    QStringList subFolders; // what a listing of the folder would find
};

class FolderNode : public TreeViewNodeSubclass<FolderNode, FolderFields> {
public:
    static constexpr const char* kClassName = "FolderNode";
    static FolderNode Make(const QString& path, const QStringList& subFolders)
    {
        FolderNode node = New(path.section('/', -1), QImage(), true);
        node.Data()->shellPath = path;
        node.Data()->subFolders = subFolders;
        return node;
    }
};

struct EntryFields {
    QString url;
};

class EntryNode : public TreeViewNodeSubclass<EntryNode, EntryFields> {
public:
    static constexpr const char* kClassName = "EntryNode";
};

// Fills folders when they expand and drops their children when they collapse; tells its window
// of a new selection through Change. The events it claims are out of the window's reach.
class FolderTree : public TreeView {
public:
    FolderTree()
    {
        BeforeNodeExpanding = [this](TreeViewNode node, int row) {
            const FolderNode folder = FolderNode::From(node);
            if (!folder)
                return;
            for (const QString& name : folder.Data()->subFolders)
                AppendNode(row, FolderNode::Make(folder.Data()->shellPath + '/' + name, {}));
        };
        BeforeNodeCollapsing = [this](TreeViewNode node, int row) {
            while (node.NodeCount() > 0)
                RemoveNode(row + 1);
        };
        SelectionChanged = [this] {
            if (SelectedIndex() == m_LastSelected)
                return;
            m_LastSelected = SelectedIndex();
            if (Change)
                Change();
        };
    }

    QString SelectedPath() const
    {
        const FolderNode folder = FolderNode::From(const_cast<FolderTree*>(this)->SelectedNode());
        return folder ? folder.Data()->shellPath : QString();
    }

    std::function<void()> Change; // to the window

private:
    using TreeView::BeforeNodeCollapsing;
    using TreeView::BeforeNodeExpanding;
    using TreeView::SelectionChanged;
    int m_LastSelected = -1;
};

template <typename T>
concept WindowCanSetSelectionChanged = requires(T& tree)
{
    tree.SelectionChanged = nullptr;
};
template <typename T>
concept WindowCanSetNodeExpanded = requires(T& tree)
{
    tree.NodeExpanded = nullptr;
};
static_assert(!WindowCanSetSelectionChanged<FolderTree>, "claimed by the tree");
static_assert(WindowCanSetNodeExpanded<FolderTree>, "left to the window");

class SubclassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_Objects = HostObject::LiveCount();
        runtime = std::make_unique<HostRuntime>();
        ASSERT_EQ(StartPlugins(*runtime), QString());
    }
    void TearDown() override
    {
        runtime.reset();
        EXPECT_EQ(HostObject::LiveCount(), m_Objects);
        EXPECT_EQ(g_LiveFields, 0) << "the fields live exactly as long as their node";
    }
    std::unique_ptr<HostRuntime> runtime;

private:
    int m_Objects = 0;
};

} // namespace

TEST_F(SubclassTest, ApplicationNodesAreRegisteredUnderTheNodeClassAndComeBackTyped)
{
    FolderNode folder = FolderNode::Make("/wc", {"src"});
    ASSERT_TRUE(folder);
    const HostClass* cls = runtime->FindClass("FolderNode");
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->super, nullptr);
    EXPECT_EQ(cls->super->name, "TreeViewNode");
    EXPECT_TRUE(folder.IsA("TreeViewNode"));
    EXPECT_EQ(folder.Text(), "wc");
    EXPECT_TRUE(folder.HasExpander()) << "made through the three-argument constructor";

    EntryNode entry = EntryNode::New("file.txt");
    entry.Data()->url = "file:///repo/file.txt";
    const TreeViewNode plain = TreeViewNode::Create("plain");
    const TreeViewNode asNode = folder;
    EXPECT_EQ(FolderNode::From(asNode).Data()->shellPath, "/wc");
    EXPECT_FALSE(FolderNode::From(entry));
    EXPECT_FALSE(FolderNode::From(plain));
    EXPECT_FALSE(FolderNode::From(TreeViewNode()));
    EXPECT_FALSE(EntryNode::From(TreeViewCheckboxNode::Create("box")));
    EXPECT_EQ(FolderNode().Data(), nullptr);

    // A name taken by a class of another kind is not reused.
    EXPECT_EQ(runtime->AddPluginSubclass("ObjectArray", "TreeViewNode"), nullptr);
    EXPECT_EQ(runtime->AddPluginSubclass("FolderNode", "TreeViewNode"), cls);

    // Nodes of one picture made once share it, each with the picture's size, and hold it while
    // they live.
    QImage image(20, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    ObjectRef picture = HostPicture::New(image);
    EntryNode first = EntryNode::New("first", picture, false);
    EntryNode second = EntryNode::New("second", picture, true);
    EXPECT_EQ(first.Image().Get(), picture.Get());
    EXPECT_EQ(second.Image().Get(), picture.Get());
    EXPECT_TRUE(second.HasExpander());
    const int objects = HostObject::LiveCount();
    picture = ObjectRef();
    EXPECT_EQ(HostObject::LiveCount(), objects) << "the nodes hold the picture";
    EXPECT_EQ(first.Image().Get(), second.Image().Get());
}

TEST_F(SubclassTest, ASubclassedTreeClaimsEventsWhileItsWindowGetsTheOthers)
{
    QStringList window;
    {
        FolderTree tree;
        tree.Change = [&] { window << "Change " + tree.SelectedPath(); };
        tree.NodeExpanded = [&](TreeViewNode node, int row) {
            window << QStringLiteral("NodeExpanded %1 %2").arg(FolderNode::From(node).Data()->shellPath).arg(row);
        };
        tree.OpenControl();
        tree.AppendNode(FolderNode::Make("/wc", {"src", "lib"}));
        tree.AppendNode(FolderNode::Make("/other", {}));
        tree.RootNodes(0).SetExpanded(true, true);
        EXPECT_EQ(tree.RootNodes(0).Node(1).Text(), "lib");
        tree.SetSelectedIndex(2); // /wc/lib
        tree.SetSelectedIndex(2);
        tree.RootNodes(0).SetExpanded(false, true);
        EXPECT_EQ(tree.RootNodes(0).NodeCount(), 0) << "the collapse dropped the children";
        tree.SetSelectedIndex(1); // /other
        EXPECT_EQ(tree.RootNodeCount(), 2);
    }
    EXPECT_EQ(window, (QStringList{"NodeExpanded /wc 0", "Change /wc/lib", "Change ", "Change /other"}));
}
