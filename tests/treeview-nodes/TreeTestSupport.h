#pragma once
// A TreeView of the real library (ARBORLET_PATH) reached through the application's wrappers, with
// every node event and SelectionChanged written to a log ("BeforeNodeExpanding A 0"). A test adds
// behaviour to an event through the matching hook; the log entry is written before the hook runs.
#include "TreeViewData.h"
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"

#include <QApplication>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "treeview_nodes_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

using NodeHook = std::function<void(TreeViewNode node, int row)>;

class TreeFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        EnsureApplication();
        m_Objects = HostObject::LiveCount();
        m_Strings = HostString::LiveCount();
        runtime = std::make_unique<HostRuntime>();
        ASSERT_EQ(StartPlugins(*runtime), QString());
        tree = std::make_unique<TreeView>();
        LogNode(tree->BeforeNodeExpanding, "BeforeNodeExpanding");
        LogNode(tree->BeforeNodeCollapsing, "BeforeNodeCollapsing");
        LogNode(tree->NodeExpanded, "NodeExpanded");
        LogNode(tree->NodeCollapsed, "NodeCollapsed");
        tree->SelectionChanged = [this] {
            log << "SelectionChanged";
            if (onSelectionChanged)
                onSelectionChanged();
        };
        tree->resize(300, 200);
        tree->OpenControl();
    }

    void TearDown() override
    {
        a = b = TreeViewNode();
        tree.reset();
        runtime.reset();
        EXPECT_EQ(HostObject::LiveCount(), m_Objects) << "every node, array and picture was released";
        EXPECT_EQ(HostString::LiveCount(), m_Strings);
    }

    TreeViewData* Data() const { return static_cast<TreeViewData*>(tree->Control()->InstanceData()); }

    static TreeViewNode Node(const QString& text, bool hasExpander = false)
    {
        return TreeViewNode::Create(text, QImage(), hasExpander);
    }

    // The texts of the rows, top to bottom.
    QStringList Rows() const
    {
        QStringList texts;
        const ObjectRef rows = tree->NodesOnScreen();
        const HostObjectArray* array = HostObjectArray::From(rows.Get());
        for (int i = 0; array && i < array->Count(); ++i)
            texts << TreeViewNode::Retain(array->At(i).Get()).Text();
        return texts;
    }

    // Builds "A" (expanded: A1, A2) and "B" (collapsed, one child B1): rows A 0, A1 1, A2 2, B 3.
    void BuildWorkedExample()
    {
        a = Node("A", true);
        a.AppendNode(Node("A1", true));
        a.AppendNode(Node("A2"));
        b = Node("B", true);
        b.AppendNode(Node("B1"));
        tree->AppendNode(a);
        tree->AppendNode(b);
        a.SetExpanded(true, false);
        log.clear();
    }

    std::unique_ptr<HostRuntime> runtime;
    std::unique_ptr<TreeView> tree;
    QStringList log;
    std::map<QString, NodeHook> hooks; // by event name
    std::function<void()> onSelectionChanged;
    TreeViewNode a, b;

private:
    void LogNode(std::function<void(TreeViewNode, int)>& event, const QString& name)
    {
        event = [this, name](TreeViewNode node, int row) {
            log << QStringLiteral("%1 %2 %3").arg(name, node.Text()).arg(row);
            if (auto it = hooks.find(name); it != hooks.end() && it->second)
                it->second(node, row);
        };
    }

    int m_Objects = 0;
    int m_Strings = 0;
};
