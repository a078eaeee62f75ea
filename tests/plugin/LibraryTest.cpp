// The real tree-view library, loaded fresh into a runtime of its own for each case.
#include "PluginTestSupport.h"

#include "NodeRecords.h"
#include "TreeViewData.h"

#include <QFontInfo>
#include <QPalette>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The 23 event names in event-index order. Index i here must name def.events[i] and
// TreeViewData::EventHandlers[i].
const char* const kEventNames[kEventCount] = {
    "MouseExit",           "MouseDown",     "SelectionChanged", "BeforeNodeCollapsing",
    "BeforeNodeExpanding", "NodeCollapsed", "NodeExpanded",     "NodeMouseDown",
    "NodeDoubleClick",     "MouseMove",     "AfterMouseDown",   "GotFocus",
    "LostFocus",           "KeyDown",       "HeaderClick",      "MouseUp",
    "MouseDrag",           "NodeAction",    "BeginDragNode",    "DragOver",
    "DragOverNode",        "DropObject",    "DragExit"};

// A non-null handler, registered for each event so the tests can see which handlers the library
// caches.
void AnyHandler() {}

// One TreeView instance of a loaded library, shown 301 pixels wide.
struct Control {
    // host stays null when the new instance is not a host control; Data() and the tests assume it
    // is not. The bounds give a view 301 wide and 200 high.
    explicit Control(HostRuntime& runtime)
        : object(runtime.NewInstance("TreeView")), host(HostControl::From(object.Get()))
    {
        view.bounds = PluginRect{10, 20, 311, 220};
        if (host)
            host->SetView(&view);
    }
    // Detaches the view before the members are destroyed, so the host keeps no pointer to a
    // FakeView that no longer exists.
    ~Control()
    {
        if (host)
            host->SetView(nullptr);
    }
    // Precondition: host is non-null. Returns the control's instance data, read as the library's
    // own TreeViewData.
    TreeViewData* Data() const { return static_cast<TreeViewData*>(host->InstanceData()); }
    PluginControl Get() const { return object.Get(); }

    FakeView view;
    ObjectRef object;
    HostControl* host;
};

// Packs a colour as 0xRRGGBB, dropping alpha. For example, red 0x30, green 0x8C and blue 0xC6 give
// 0x308CC6.
PluginColor Packed(const QColor& c) { return (PluginColor(c.red()) << 16) | (PluginColor(c.green()) << 8) | c.blue(); }

// Builds every member key the loaded library should expose, each as "Class.member": method
// declarations, property accessors ending in .Get or .Set, event handlers under "Events.", and
// "__init" and "__exit" entries. EveryMemberKeyResolvesAndNoOtherExists requires exactly this set.
std::vector<std::string> ExpectedKeys()
{
    std::vector<std::string> keys;
    for (const char* method :
         {"Refresh()",
          "SelectedNodes() as ObjectCollection",
          "NodesOnScreen() as ObjectArray",
          "AppendNode(node as TreeViewNode)",
          "AppendNode(parentIndex as Integer,node as TreeViewNode)",
          "InsertNode(position as Integer,node as TreeViewNode)",
          "InsertNode(parentIndex as Integer,position as Integer,node as TreeViewNode)",
          "AddToSelection(index as Integer)",
          "RemoveFromSelection(index as Integer)",
          "GetNodeParent(childNode as TreeViewNode) as TreeViewNode",
          "RemoveNode(index as Integer)",
          "RemoveAllNodes()",
          "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer,ByRef part as Integer) as TreeViewNode",
          "RootNodes(index as Integer) as TreeViewNode",
          "SelectedNode() as TreeViewNode",
          "ScrollNodeToView(index as Integer)",
          "GetMeasure(part as Integer) as Integer",
          "ColumnWidth(index as Integer) as Integer",
          "ColumnWidth(index as Integer) as Integer.Set",
          "ColumnHeaderText(index as Integer) as String",
          "ColumnHeaderText(index as Integer) as String.Set",
          "Swap(indexA as Integer,indexB as Integer)",
          "HasSelectionColor.Set",
          "SelectionColor.Set",
          "HasInactiveSelectionColor.Set",
          "InactiveSelectionColor.Set",
          "TextFont.Set",
          "TextSize.Set",
          "ColumnCount.Get",
          "ColumnCount.Set",
          "SelectedIndex.Set",
          "LockDrawing.Set",
          "NodeHeight.Get",
          "NodeHeight.Set",
          "RootNodeCount.Get",
          "HasHeader.Set",
          "VerticalScrollbarMax.Get",
          "VerticalScrollbarValue.Get",
          "VerticalScrollbarValue.Set",
          "HorizontalScrollbarValue.Get",
          "HorizontalScrollbarValue.Set",
          "Events.MouseMove",
          "Events.MouseExit",
          "Events.DragOver",
          "Events.DragExit",
          "Events.DropObject"})
        keys.push_back(std::string("TreeView.") + method);
    for (const char* member : {"TreeViewNode(text as String)",
                               "TreeViewNode(text as String,image as Picture)",
                               "TreeViewNode(text as String,image as Picture,hasExpander as Boolean)",
                               "Node(index as Integer) as TreeViewNode",
                               "NodeCount() as Integer",
                               "AppendNode(node as TreeViewNode)",
                               "SetExpanded(value as Boolean,refresh as Boolean)",
                               "Expanded() as Boolean",
                               "Depth() as Integer",
                               "Selected() as Boolean",
                               "AddSubItem(text as String)",
                               "ItemText(columnIndex as Integer) as String",
                               "ItemText(columnIndex as Integer) as String.Set",
                               "RemoveChildAt(index as Integer)",
                               "RemoveChild(node as TreeViewNode)",
                               "Swap(indexA as Integer,indexB as Integer)",
                               "Index() as Integer",
                               "Text.Get",
                               "Text.Set",
                               "ItemData.Get",
                               "ItemData.Set",
                               "Image.Get",
                               "Image.Set",
                               "HasExpander.Get",
                               "HasExpander.Set",
                               "FontBold.Get",
                               "FontBold.Set",
                               "FontUnderline.Get",
                               "FontUnderline.Set",
                               "FontItalic.Get",
                               "FontItalic.Set",
                               "__init",
                               "__exit"})
        keys.push_back(std::string("TreeViewNode.") + member);
    for (const char* member :
         {"TreeViewCheckboxNode(text as String)", "TreeViewCheckboxNode(text as String,image as Picture)",
          "TreeViewCheckboxNode(text as String,image as Picture,hasExpander as Boolean)",
          "TreeViewCheckboxNode(text as String,image as Picture,hasExpander as Boolean,checked as Boolean)",
          "State.Get", "State.Set", "Checked.Get", "Checked.Set", "__init"})
        keys.push_back(std::string("TreeViewCheckboxNode.") + member);
    return keys;
}

} // namespace

// version is the host version the library is loaded with. registered tells whether all three
// classes appear. events and eventInstances are the expected counts in the control definition.
// cachedHandlers is how many leading EventHandlers slots must be non-null after Open.
struct VersionCase {
    double version;
    bool registered;
    int events;
    int eventInstances;
    int cachedHandlers;
};

class VersionGate : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionGate, RegistersAndCachesWhatTheHostVersionAllows)
{
    const VersionCase c = GetParam();
    LoadedLibrary library(c.version);
    ASSERT_TRUE(library.error.isEmpty()) << library.error.toStdString();
    HostRuntime& runtime = *library.runtime;
    const PluginControlDefinition* control = runtime.PluginControl("TreeView");
    EXPECT_EQ(control != nullptr, c.registered);
    EXPECT_EQ(runtime.PluginClass("TreeViewNode") != nullptr, c.registered);
    EXPECT_EQ(runtime.PluginClass("TreeViewCheckboxNode") != nullptr, c.registered);
    // When nothing is registered, the runtime must hold no member keys either.
    if (!control) {
        EXPECT_TRUE(runtime.MemberKeys().isEmpty());
        return;
    }
    EXPECT_EQ(control->eventCount, c.events);
    EXPECT_EQ(control->eventInstanceCount, c.eventInstances);

    Control tree(runtime);
    // A handler is set for every event name, so whatever stays null after Open is down to the
    // library's caching alone.
    for (const char* name : kEventNames)
        tree.host->SetEventHandler(name, &AnyHandler);
    tree.host->Open();
    // The cached handlers must form a prefix: slot i is non-null exactly when i is below
    // cachedHandlers.
    for (int i = 0; i < kEventCount; ++i)
        EXPECT_EQ(tree.Data()->EventHandlers[i] != nullptr, i < c.cachedHandlers) << kEventNames[i];
}

// Version 5.4 registers nothing, 2005.5 gives 18 events and 2 instances, and 2006 gives 23 events
// and 5 instances. Version 100 also gives 23 events, yet only the first 18 handlers are cached
// after Open.
INSTANTIATE_TEST_SUITE_P(HostVersions, VersionGate,
                         ::testing::Values(VersionCase{5.4, false, 0, 0, 0}, VersionCase{2005.5, true, 18, 2, 18},
                                           VersionCase{2006, true, 23, 5, 23}, VersionCase{100, true, 23, 5, 18}));

// Each expected key must resolve, and the total key count must equal the expected count, so no key
// beyond the list can exist.
TEST(TreeViewLibrary, EveryMemberKeyResolvesAndNoOtherExists)
{
    LoadedLibrary library(2006);
    const std::vector<std::string> expected = ExpectedKeys();
    for (const std::string& key : expected)
        EXPECT_NE(library.runtime->Member(QString::fromStdString(key)), nullptr) << key;
    EXPECT_EQ(library.runtime->MemberKeys().size(), static_cast<qsizetype>(expected.size()));
}

// Besides the fixed header values, dataSize must equal sizeof(TreeViewData), so that the instance
// data the host hands back can be read as that struct.
TEST(TreeViewLibrary, TablesFollowTheirOrderWithFieldAccessWhereDeclared)
{
    LoadedLibrary library(2006);
    const PluginControlDefinition& def = *library.runtime->PluginControl("TreeView");
    EXPECT_EQ(def.version, 6);
    EXPECT_EQ(def.flags, 0x141);
    EXPECT_EQ(def.defaultWidth, 171);
    EXPECT_EQ(def.defaultHeight, 200);
    EXPECT_EQ(def.dataSize, static_cast<int32_t>(sizeof(TreeViewData)));
    const char* const properties[] = {"CancelEventAction",
                                      "HasSelectionColor",
                                      "SelectionColor",
                                      "HasInactiveSelectionColor",
                                      "InactiveSelectionColor",
                                      "MacHighlightFullRow",
                                      "MacExpanderStyle",
                                      "MacDrawTreeLines",
                                      "WinHighlightFullRow",
                                      "WinDrawTreeLines",
                                      "LinuxHighlightFullRow",
                                      "LinuxExpanderStyle",
                                      "LinuxDrawTreeLines",
                                      "MultiSelection",
                                      "BackColor",
                                      "TextFont",
                                      "TextSize",
                                      "ColumnCount",
                                      "SelectedIndex",
                                      "LockDrawing",
                                      "NodeHeight",
                                      "RootNodeCount",
                                      "HasHeader",
                                      "VerticalScrollbarMax",
                                      "VerticalScrollbarValue",
                                      "NodeEvenColor",
                                      "NodeOddColor",
                                      "UseFocusRing",
                                      "SelectionSeparator",
                                      "QuartzShading",
                                      "HorizontalScrollbarValue"};
    ASSERT_EQ(def.propertyCount, 31);
    for (int i = 0; i < 31; ++i)
        EXPECT_STREQ(def.properties[i].name, properties[i]);
    // Read from the field: all but the five with getter functions.
    const std::set<std::string> withGetter = {"ColumnCount",
                                              "NodeHeight",
                                              "RootNodeCount",
                                              "VerticalScrollbarMax",
                                              "VerticalScrollbarValue",
                                              "HorizontalScrollbarValue"};
    // getter is PLUGIN_FIELD_ACCESS exactly for the properties outside withGetter. Those are read
    // straight from the instance data at their field offset.
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(def.properties[i].getter == PLUGIN_FIELD_ACCESS, !withGetter.count(properties[i])) << properties[i];
    // Index 28 is SelectionSeparator in the list above. It has eight enum texts, and the last one
    // is checked.
    EXPECT_EQ(def.properties[28].enumCount, 8);
    EXPECT_STREQ(def.properties[28].enumTexts[7], "Mac, Windows and Linux");
    EXPECT_EQ(def.methodCount, 20);
    EXPECT_STREQ(def.methods[0].declaration, "Refresh()");
    EXPECT_STREQ(def.methods[19].declaration, "Swap(indexA as Integer,indexB as Integer)");
    // rfind(name, 0) == 0 is a prefix test: each event declaration must begin with its name from
    // kEventNames.
    for (int i = 0; i < kEventCount; ++i)
        EXPECT_EQ(std::string(def.events[i].declaration).rfind(kEventNames[i], 0), 0u) << i;
    const PluginControlBehaviour& b = *def.behaviour;
    EXPECT_TRUE(b.constructorFunction && b.destructorFunction && b.redrawFunction && b.clickFunction &&
                b.mouseDragFunction && b.mouseUpFunction && b.gotFocusFunction && b.lostFocusFunction &&
                b.keyDownFunction && b.openFunction && b.closeFunction && b.drawIntoFunction &&
                b.stateChangedFunction && b.mouseWheelFunction);
    // The unused slot of the behaviour table must stay null.
    EXPECT_EQ(b.unused11, nullptr);
    // TreeViewCheckboxNode names TreeViewNode as its superclass and has no destructor of its own.
    EXPECT_STREQ(library.runtime->PluginClass("TreeViewCheckboxNode")->superName, "TreeViewNode");
    EXPECT_EQ(library.runtime->PluginClass("TreeViewCheckboxNode")->destructor, nullptr);
}

// Checks the values left by construction alone first, then the ones Open adds. The selection
// colours come from the application palette, packed with Packed.
TEST(TreeViewLibrary, ConstructionAndOpeningSetTheStartValues)
{
    LoadedLibrary library(2006);
    Control tree(*library.runtime);
    const TreeViewData& d = *tree.Data();
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(d.ThemeSelectionColor, Packed(palette.color(QPalette::Active, QPalette::Highlight)));
    EXPECT_EQ(d.ThemeInactiveSelectionColor, Packed(palette.color(QPalette::Inactive, QPalette::Highlight)));
    EXPECT_EQ(d.SelectionColor, d.ThemeSelectionColor);
    EXPECT_EQ(d.InactiveSelectionColor, d.ThemeInactiveSelectionColor);
    EXPECT_EQ(HostStringText(d.TextFont), QGuiApplication::font().family());
    EXPECT_EQ(d.TextSize, QFontInfo(QGuiApplication::font()).pixelSize());
    EXPECT_TRUE(d.MacSettings.HighlightFullRow && !d.MacSettings.DrawTreeLines && d.MacSettings.ExpanderStyle == 0);
    EXPECT_TRUE(!d.WinSettings.HighlightFullRow && d.WinSettings.DrawTreeLines);
    EXPECT_TRUE(d.LinuxSettings.HighlightFullRow && !d.LinuxSettings.DrawTreeLines);
    EXPECT_TRUE(d.UseFocusRing);
    EXPECT_FALSE(d.HasHeader || d.MultiSelection || d.LockDrawing || d.Painted || d.Opened);
    EXPECT_EQ(d.NodeHeight, 18);
    EXPECT_EQ(d.ExpanderCenter, 10);
    EXPECT_EQ(d.FirstVisibleRow, -1);
    EXPECT_EQ(d.PressedRow, -1);
    EXPECT_EQ(d.SelectedTextColor, 0xFFFFFFu);
    EXPECT_EQ(d.BackColor, 0xFFFFFFu);
    EXPECT_EQ(d.NodeEvenColor, 0xFFFFFFu);
    EXPECT_EQ(d.NodeOddColor, 0xFFFFFFu);
    EXPECT_EQ(d.ColumnCount, 1);
    EXPECT_EQ(d.Columns[0].Width, 0) << "one column takes VisibleWidth, 0 before the first layout";
    EXPECT_EQ(d.ScrollbarWidth, 16);
    EXPECT_EQ(d.Header.PressedColumn, -1);
    EXPECT_TRUE(d.Header.Dirty);
    EXPECT_EQ(d.RootNode, nullptr);

    // Open marks the layout dirty, clears the selection, sets the row origin to (1, 1) and creates
    // the root node, the screen vector and the selection collection.
    tree.host->Open();
    EXPECT_TRUE(d.Opened && d.LayoutDirty);
    EXPECT_EQ(d.SelectedIndex, -1);
    EXPECT_EQ(d.RowsTop, 1);
    EXPECT_EQ(d.RowsLeft, 1);
    EXPECT_NE(d.RootNode, nullptr);
    EXPECT_NE(d.ScreenVector, nullptr);
    EXPECT_NE(d.SelectedNodesCollection, nullptr);
    // The GetClassData service returns an object's record for the given class, or null when the
    // object has none.
    auto classData = ServiceOf<PluginGetClassDataFn>(*library.runtime, "GetClassData");
    const auto* root =
        static_cast<const TreeViewNodeRecord*>(classData(d.RootNode, library.runtime->PluginClass("TreeViewNode")));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Level, 1);
    EXPECT_TRUE(root->ExpandedFlag);
    EXPECT_EQ(root->Owner, tree.Get());
    EXPECT_FALSE(d.SelectionActive) << "no focus yet";
    EXPECT_EQ(d.CurrentSelectionColor, d.ThemeInactiveSelectionColor);
}

TEST(TreeViewLibrary, AnOlderSystemGetsTheOlderSelectionLook)
{
    // The hook sets the system version before the library starts. With this version,
    // SelectedTextColor is 0 rather than 0xFFFFFF, while the theme colour still comes from the
    // palette.
    LoadedLibrary library(2006, [](HostRuntime& runtime) { runtime.SetSystemVersion(0x1020); });
    Control tree(*library.runtime);
    EXPECT_EQ(tree.Data()->SelectedTextColor, 0u);
    EXPECT_EQ(tree.Data()->ThemeSelectionColor,
              Packed(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight)));
}

TEST(TreeViewLibrary, FieldPropertiesReadAndWriteTheRecordsByOffset)
{
    LoadedLibrary library(2006);
    HostRuntime& runtime = *library.runtime;
    Control tree(runtime);
    // Each Set goes through the property table, and the checks that follow read the same values
    // back from TreeViewData, so the field offsets must be right.
    runtime.Property("TreeView", "MultiSelection").Set<bool>(tree.Get(), true);
    runtime.Property("TreeView", "MacExpanderStyle").Set<int32_t>(tree.Get(), 1);
    runtime.Property("TreeView", "LinuxDrawTreeLines").Set<bool>(tree.Get(), true);
    runtime.Property("TreeView", "NodeOddColor").Set<PluginColor>(tree.Get(), 0xEEF2F8);
    EXPECT_TRUE(tree.Data()->MultiSelection);
    EXPECT_EQ(tree.Data()->MacSettings.ExpanderStyle, 1);
    EXPECT_TRUE(tree.Data()->LinuxSettings.DrawTreeLines);
    EXPECT_TRUE(tree.Data()->LinuxSettings.HighlightFullRow) << "its neighbour field is untouched";
    EXPECT_EQ(tree.Data()->NodeOddColor, 0xEEF2F8u);
    EXPECT_EQ(runtime.Property("TreeView", "BackColor").Get<PluginColor>(tree.Get()), 0xFFFFFFu);
    // Adopt takes over the reference the getter returned. Comparing pointers shows that the getter
    // hands out the held string itself, not a copy.
    StringRef font = StringRef::Adopt(runtime.Property("TreeView", "TextFont").Get<PluginString>(tree.Get()));
    EXPECT_EQ(font.Get(), tree.Data()->TextFont) << "a field getter answers the held string with a reference";

    ObjectRef node = runtime.NewInstance("TreeViewCheckboxNode");
    // TextColor is set through the checkbox class, but the value lands in the base TreeViewNode
    // record, which is read below through the base class.
    runtime.Property("TreeViewCheckboxNode", "TextColor").Set<PluginColor>(node.Get(), 0x123456);
    auto classData = ServiceOf<PluginGetClassDataFn>(runtime, "GetClassData");
    const auto* record =
        static_cast<const TreeViewNodeRecord*>(classData(node.Get(), runtime.PluginClass("TreeViewNode")));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TextColor, 0x123456u);
    EXPECT_TRUE(runtime.Property("TreeViewCheckboxNode", "Enabled").Get<bool>(node.Get()));
}

TEST(TreeViewLibrary, CheckboxNodesRunTheBaseConstructorFirst)
{
    LoadedLibrary library(2006);
    HostRuntime& runtime = *library.runtime;
    auto classData = ServiceOf<PluginGetClassDataFn>(runtime, "GetClassData");
    const PluginClassDefinition* nodeClass = runtime.PluginClass("TreeViewNode");
    const PluginClassDefinition* checkboxClass = runtime.PluginClass("TreeViewCheckboxNode");
    ObjectRef checkbox = runtime.NewInstance("TreeViewCheckboxNode");
    ObjectRef plain = runtime.NewInstance("TreeViewNode");
    ObjectRef array = runtime.NewInstance("ObjectArray");
    const auto* record = static_cast<const TreeViewNodeRecord*>(classData(checkbox.Get(), nodeClass));
    const auto* box = static_cast<const TreeViewCheckboxNodeRecord*>(classData(checkbox.Get(), checkboxClass));
    ASSERT_TRUE(record && box);
    // Kind becomes kNodeKindCheckbox only if the subclass constructor ran after the base one,
    // since the base constructor would otherwise leave its own value there.
    EXPECT_EQ(record->Kind, kNodeKindCheckbox) << "the subclass constructor ran after the base one";
    EXPECT_TRUE(box->Enabled);
    EXPECT_EQ(box->State, 0);
    // A plain node has no checkbox record, and an ObjectArray has no node record, so GetClassData
    // returns null for both.
    EXPECT_EQ(classData(plain.Get(), checkboxClass), nullptr);
    EXPECT_EQ(classData(array.Get(), nodeClass), nullptr) << "a value that is not a node has no node record";
}

TEST(TreeViewLibrary, ColumnsFollowTheWidthRules)
{
    LoadedLibrary library(2006);
    HostRuntime& runtime = *library.runtime;
    Control tree(runtime);
    TreeViewData& d = *tree.Data();
    auto setCount = MemberOf<void (*)(PluginControl, int32_t)>(runtime, "TreeView.ColumnCount.Set");
    auto getCount = MemberOf<int32_t (*)(PluginControl)>(runtime, "TreeView.ColumnCount.Get");
    auto width =
        MemberOf<int32_t (*)(PluginControl, int32_t)>(runtime, "TreeView.ColumnWidth(index as Integer) as Integer");
    auto setWidth = MemberOf<void (*)(PluginControl, int32_t, int32_t)>(
        runtime, "TreeView.ColumnWidth(index as Integer) as Integer.Set");
    auto title = MemberOf<PluginString (*)(PluginControl, int32_t)>(
        runtime, "TreeView.ColumnHeaderText(index as Integer) as String");
    auto setTitle = MemberOf<void (*)(PluginControl, int32_t, PluginString)>(
        runtime, "TreeView.ColumnHeaderText(index as Integer) as String.Set");
    // Adopt takes ownership of the reference the title getter returns, so each call releases it
    // again.
    auto titleText = [&](int32_t i) { return StringRef::Adopt(title(tree.Get(), i)).Text(); };
    auto widths = [&] {
        std::vector<int32_t> w;
        for (int32_t i = 0; i < getCount(tree.Get()); ++i)
            w.push_back(width(tree.Get(), i));
        return w;
    };
    // name is held for the whole test, so its reference count at the end shows whether any column
    // still holds the title.
    const StringRef name = StringRef::FromText("Name");

    // A design-time count arrives before opening; opening rebuilds it for the final width.
    setCount(tree.Get(), 3);
    EXPECT_EQ(widths(), (std::vector<int32_t>{150, 75, 75}));
    setTitle(tree.Get(), 1, name.Get());
    tree.host->Open();
    EXPECT_EQ(title(tree.Get(), 1), nullptr) << "opening clears the titles";
    EXPECT_EQ(widths(), (std::vector<int32_t>{150, 75, 75}));

    // After a layout the last column takes what is left.
    d.VisibleWidth = 315;
    setWidth(tree.Get(), 0, 150);
    EXPECT_EQ(widths(), (std::vector<int32_t>{150, 75, 90}));

    setTitle(tree.Get(), 2, name.Get());
    EXPECT_EQ(titleText(2), "Name");
    // Counts of 20, 0 and -1, and the current count 3, all leave the count, the widths and the
    // titles untouched.
    for (int32_t ignored : {20, 3, 0, -1}) {
        setCount(tree.Get(), ignored);
        EXPECT_EQ(getCount(tree.Get()), 3) << ignored;
        EXPECT_EQ(titleText(2), "Name") << ignored;
    }
    // Out-of-range indexes read as width 0 and a null title. The two setters that follow with such
    // indexes change nothing.
    EXPECT_EQ(width(tree.Get(), 3), 0);
    EXPECT_EQ(width(tree.Get(), -1), 0);
    EXPECT_EQ(title(tree.Get(), -1), nullptr);
    setWidth(tree.Get(), 3, 10);
    setTitle(tree.Get(), -1, name.Get());
    EXPECT_EQ(widths(), (std::vector<int32_t>{150, 75, 90}));

    // Wider than the rows: the other columns keep their widths.
    setWidth(tree.Get(), 0, 400);
    EXPECT_EQ(widths(), (std::vector<int32_t>{400, 75, 90}));

    // Changing the count to 2 rebuilds the columns. Column 0 gets 150 and the last column takes
    // 315 - 150 = 165, and both titles are dropped.
    setCount(tree.Get(), 2);
    EXPECT_EQ(title(tree.Get(), 0), nullptr);
    EXPECT_EQ(title(tree.Get(), 1), nullptr);
    EXPECT_EQ(widths(), (std::vector<int32_t>{150, 165}));
    EXPECT_EQ(name.Get()->refCount, 1) << "rebuilt columns dropped their titles";
}

// Close clears Opened but keeps the root node. A second Open reuses that root and resets
// SelectedIndex to -1.
TEST(TreeViewLibrary, ReopeningKeepsTheTreeAndClearsTheSelection)
{
    LoadedLibrary library(2006);
    Control tree(*library.runtime);
    tree.host->Open();
    PluginObject root = tree.Data()->RootNode;
    tree.Data()->SelectedIndex = 3;
    tree.host->Close();
    EXPECT_FALSE(tree.Data()->Opened);
    tree.host->Open();
    EXPECT_EQ(tree.Data()->RootNode, root);
    EXPECT_EQ(tree.Data()->SelectedIndex, -1);
}

TEST(TreeViewLibrary, ObjectsAndStringsAreAllReleasedWithTheControl)
{
    LoadedLibrary library(2006);
    HostRuntime& runtime = *library.runtime;
    // Live host objects and strings are counted before the control exists. After it is closed and
    // destroyed, both counts must return to these values.
    const int objects = HostObject::LiveCount();
    const int strings = HostString::LiveCount();
    {
        Control tree(runtime);
        auto setTitle = MemberOf<void (*)(PluginControl, int32_t, PluginString)>(
            runtime, "TreeView.ColumnHeaderText(index as Integer) as String.Set");
        MemberOf<void (*)(PluginControl, int32_t)>(runtime, "TreeView.ColumnCount.Set")(tree.Get(), 2);
        tree.host->Open();
        // The StringRef temporaries end with each statement, so the titles and the font can only
        // survive through references the library takes.
        setTitle(tree.Get(), 0, StringRef::FromText("Name").Get());
        setTitle(tree.Get(), 1, StringRef::FromText("Size").Get());
        runtime.Property("TreeView", "TextFont").Set<PluginString>(tree.Get(), StringRef::FromText("Sans").Get());
        EXPECT_GT(HostObject::LiveCount(), objects);
        tree.host->Close();
    }
    EXPECT_EQ(HostObject::LiveCount(), objects);
    EXPECT_EQ(HostString::LiveCount(), strings);
}

TEST(TreeViewLibrary, ContainerEntriesAreBoundWhileTheLibraryStarts)
{
    // These are static because the wrapper below is a capture-free lambda turned into a plain
    // function pointer. asked is cleared so that an earlier run of the test leaves nothing behind.
    static PluginLoadObjectMethodFn original;
    static std::vector<std::string> asked;
    asked.clear();
    LoadedLibrary library(2006, [](HostRuntime& runtime) {
        original = ServiceOf<PluginLoadObjectMethodFn>(runtime, "LoadObjectMethod");
        // Unary + turns the lambda into a function pointer, which is then cast to PluginFunction.
        // The wrapper records each requested declaration and forwards the call to the saved
        // service.
        runtime.SetService("LoadObjectMethod", reinterpret_cast<PluginFunction>(+[](PluginObject o, const char* d) {
                               asked.emplace_back(d);
                               return original(o, d);
                           }));
    });
    ASSERT_NE(library.runtime->PluginControl("TreeView"), nullptr);
    // Each container method declaration must have been requested while the library was starting.
    for (const char* declaration :
         {"Append(item as Object)", "Count() as Integer", "GetAt(n as Integer) as Object",
          "Insert(Where as Integer,item as Object)", "RemoveAt(Where as Integer)",
          "Swap(indexA as Integer,indexB as Integer)", "MoveFirst()", "Item(Index as Integer) as Object",
          "Remove(Index as Integer)", "Remove(key as Object)", "Add(item as Object,key as Object)",
          "Exists(key as Object) as Boolean"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), declaration), asked.end()) << declaration;
}

TEST(TreeViewLibrary, OnlyTheTabPanelServiceMayBeMissing)
{
    // Without GetTabPanelVisible the control is still registered. Without graphicsPixelSetter or
    // PluginNewInstance, the library registers no control at all.
    LoadedLibrary withoutTabs(2006, [](HostRuntime& runtime) { runtime.RemoveService("GetTabPanelVisible"); });
    EXPECT_NE(withoutTabs.runtime->PluginControl("TreeView"), nullptr);
    LoadedLibrary withoutPixels(2006, [](HostRuntime& runtime) { runtime.RemoveService("graphicsPixelSetter"); });
    EXPECT_EQ(withoutPixels.runtime->PluginControl("TreeView"), nullptr) << "inert rather than calling nil later";
    LoadedLibrary withoutArrays(2006, [](HostRuntime& runtime) { runtime.RemoveService("PluginNewInstance"); });
    EXPECT_EQ(withoutArrays.runtime->PluginControl("TreeView"), nullptr);
}

TEST(TreeViewLibrary, ExportsOnlyPluginMainAndLinksNoQt)
{
    // ARBORLET_PATH gives the path of the built library to inspect.
    const std::string path = qEnvironmentVariable("ARBORLET_PATH").toStdString();
    // Runs a shell command and returns its whole standard output. If popen fails, the result is
    // empty, so the expectations fail instead of the test crashing.
    auto run = [](const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            pclose(pipe);
        }
        return out;
    };
    // The third column of nm's output holds the symbol names. The list of defined dynamic symbols
    // must be exactly PluginMain.
    EXPECT_EQ(run("nm -D --defined-only '" + path + "' | awk '{print $3}'"), "PluginMain\n");
    // The NEEDED entries from readelf list the shared libraries the module depends on. They must
    // include libc and name nothing from Qt.
    const std::string needed = run("readelf -d '" + path + "' | grep NEEDED");
    EXPECT_NE(needed.find("libc.so"), std::string::npos);
    EXPECT_EQ(needed.find("Qt"), std::string::npos) << needed;
}
