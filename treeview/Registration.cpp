/*
 * Describes the tree-view control and its two node classes to the host as static tables of
 * properties, methods, events, event instances and behaviour callbacks. Each accessor points
 * either at a field offset inside the instance record or at a function. In PluginEntry,
 * AdaptControlToHostVersion may shorten the control's event and event-instance counts before
 * RegisterTreeViewClasses hands the records to the host. Afterwards, GetTreeViewData, NodeRecord
 * and CheckboxRecord reach an instance's record by asking the host for the data tied to these same
 * definitions.
 */
#include "Registration.h"

#include "Columns.h"
#include "Guard.h"
#include "HostLink.h"
#include "Input.h"
#include "Lifecycle.h"
#include "NodeRecords.h"
#include "Nodes.h"
#include "Painting.h"
#include "TreeViewData.h"

#include <cstddef>

namespace {

// In a getter or setter slot, this marks an accessor served through the row's offset column
// instead of a function. Every row using it fills that column with TV_FIELD, TV_SETTING,
// NODE_FIELD or CHECKBOX_FIELD. Rows whose getter and setter are both functions pass 0 there.
const PluginFunction kField = PLUGIN_FIELD_ACCESS;

// Carries neither flag bit. On the control, SelectionSeparator is the only property declared with
// it, while every row of the node and checkbox tables uses it.
constexpr int32_t kNoFlags = 0;
constexpr int32_t kDesignFlags = 1;  // shown with a group at design time
constexpr int32_t kRuntimeFlags = 2; // run-time only, no group

// Names for ExpanderStyle values 0 and 1, with the count 2 given beside them in each row that uses
// them. RowPainting treats 0 as the theme's disclosure button and any other value as the drawn
// box.
const char* const kExpanderStyles[] = {"Native Triangles", "Plus"};
// The index is a bit set: Mac 1, Windows 2, Linux 4, so value 5 reads "Mac and Linux". RowPainting
// tests only bit 1 of SelectionSeparator, so values 1, 3, 5 and 7 give painted rows a one-pixel
// separator line.
const char* const kSeparators[] = {"Disabled", "Mac",           "Windows",           "Mac and Windows",
                                   "Linux",    "Mac and Linux", "Windows and Linux", "Mac, Windows and Linux"};

// Turns an offsetof result into the intptr_t that the offset column holds.
constexpr intptr_t Field(size_t offset) { return static_cast<intptr_t>(offset); }

#define TV_FIELD(member) Field(offsetof(TreeViewData, member))
// Offset of a member inside a nested TreeViewSettings block: the block's offset in TreeViewData
// plus the member's offset within the block, for example MacSettings.HighlightFullRow.
#define TV_SETTING(block, member) Field(offsetof(TreeViewData, block) + offsetof(TreeViewSettings, member))

// Rows with a function getter or setter, such as ColumnCount or NodeHeight, pass 0 as their
// offset. A nullptr setter, as for RootNodeCount and VerticalScrollbarMax, gives no way to write
// the property. SelectedIndex and LockDrawing are read straight from their fields but written
// through TreeView_SelectNodeByIndex and TreeView_SetLockDrawing. The colour and font setters also
// go through functions.
PluginPropertyDefinition g_TreeViewProperties[] = {
    {nullptr, "CancelEventAction", "Boolean", kRuntimeFlags, kField, kField, TV_FIELD(CancelEventAction), nullptr, 0,
     nullptr},
    {"Colors", "HasSelectionColor", "Boolean", kDesignFlags, kField, Entry<&TreeView_SetHasSelectionColor>(),
     TV_FIELD(HasSelectionColor), nullptr, 0, nullptr},
    {"Colors", "SelectionColor", "Color", kDesignFlags, kField, Entry<&TreeView_SetSelectionColor>(),
     TV_FIELD(SelectionColor), nullptr, 0, nullptr},
    {"Colors", "HasInactiveSelectionColor", "Boolean", kDesignFlags, kField,
     Entry<&TreeView_SetHasInactiveSelectionColor>(), TV_FIELD(HasInactiveSelectionColor), nullptr, 0, nullptr},
    {"Colors", "InactiveSelectionColor", "Color", kDesignFlags, kField, Entry<&TreeView_SetInactiveSelectionColor>(),
     TV_FIELD(InactiveSelectionColor), nullptr, 0, nullptr},
    {"Appearance", "MacHighlightFullRow", "Boolean", kDesignFlags, kField, kField,
     TV_SETTING(MacSettings, HighlightFullRow), nullptr, 0, nullptr},
    {"Appearance", "MacExpanderStyle", "Integer", kDesignFlags, kField, kField, TV_SETTING(MacSettings, ExpanderStyle),
     nullptr, 2, kExpanderStyles},
    {"Appearance", "MacDrawTreeLines", "Boolean", kDesignFlags, kField, kField, TV_SETTING(MacSettings, DrawTreeLines),
     nullptr, 0, nullptr},
    {"Appearance", "WinHighlightFullRow", "Boolean", kDesignFlags, kField, kField,
     TV_SETTING(WinSettings, HighlightFullRow), nullptr, 0, nullptr},
    {"Appearance", "WinDrawTreeLines", "Boolean", kDesignFlags, kField, kField, TV_SETTING(WinSettings, DrawTreeLines),
     nullptr, 0, nullptr},
    {"Appearance", "LinuxHighlightFullRow", "Boolean", kDesignFlags, kField, kField,
     TV_SETTING(LinuxSettings, HighlightFullRow), nullptr, 0, nullptr},
    {"Appearance", "LinuxExpanderStyle", "Integer", kDesignFlags, kField, kField,
     TV_SETTING(LinuxSettings, ExpanderStyle), nullptr, 2, kExpanderStyles},
    {"Appearance", "LinuxDrawTreeLines", "Boolean", kDesignFlags, kField, kField,
     TV_SETTING(LinuxSettings, DrawTreeLines), nullptr, 0, nullptr},
    {"Behavior", "MultiSelection", "Boolean", kDesignFlags, kField, kField, TV_FIELD(MultiSelection), nullptr, 0,
     nullptr},
    {"Colors", "BackColor", "Color", kDesignFlags, kField, kField, TV_FIELD(BackColor), nullptr, 0, nullptr},
    {"Font", "TextFont", "String", kDesignFlags, kField, Entry<&TreeView_SetFontName>(), TV_FIELD(TextFont), nullptr, 0,
     nullptr},
    {"Font", "TextSize", "Integer", kDesignFlags, kField, Entry<&TreeView_SetFontSize>(), TV_FIELD(TextSize), nullptr,
     0, nullptr},
    {"Behavior", "ColumnCount", "Integer", kDesignFlags, Entry<&TreeView_GetColumnCount>(),
     Entry<&TreeView_SetColumnCount>(), 0, nullptr, 0, nullptr},
    {nullptr, "SelectedIndex", "Integer", kRuntimeFlags, kField, Entry<&TreeView_SelectNodeByIndex>(),
     TV_FIELD(SelectedIndex), nullptr, 0, nullptr},
    {nullptr, "LockDrawing", "Boolean", kRuntimeFlags, kField, Entry<&TreeView_SetLockDrawing>(), TV_FIELD(LockDrawing),
     nullptr, 0, nullptr},
    {"Appearance", "NodeHeight", "Integer", kDesignFlags, Entry<&TreeView_GetNodeHeight>(),
     Entry<&TreeView_SetNodeHeight>(), 0, nullptr, 0, nullptr},
    {nullptr, "RootNodeCount", "Integer", kRuntimeFlags, Entry<&TreeView_GetRootNodeCount>(), nullptr, 0, nullptr, 0,
     nullptr},
    {"Behavior", "HasHeader", "Boolean", kDesignFlags, kField, Entry<&TreeView_SetHasHeader>(), TV_FIELD(HasHeader),
     nullptr, 0, nullptr},
    {nullptr, "VerticalScrollbarMax", "Integer", kRuntimeFlags, Entry<&TreeView_GetVScrollMax>(), nullptr, 0, nullptr,
     0, nullptr},
    {nullptr, "VerticalScrollbarValue", "Integer", kRuntimeFlags, Entry<&TreeView_GetVScrollValue>(),
     Entry<&TreeView_SetVScrollValue>(), 0, nullptr, 0, nullptr},
    {"Colors", "NodeEvenColor", "Color", kDesignFlags, kField, kField, TV_FIELD(NodeEvenColor), nullptr, 0, nullptr},
    {"Colors", "NodeOddColor", "Color", kDesignFlags, kField, kField, TV_FIELD(NodeOddColor), nullptr, 0, nullptr},
    {"Appearance", "UseFocusRing", "Boolean", kDesignFlags, kField, kField, TV_FIELD(UseFocusRing), nullptr, 0,
     nullptr},
    {"Appearance", "SelectionSeparator", "Integer", kNoFlags, kField, kField, TV_FIELD(SelectionSeparator), nullptr, 8,
     kSeparators},
    {"Appearance", "QuartzShading", "Boolean", kDesignFlags, kField, kField, TV_FIELD(QuartzShading), nullptr, 0,
     nullptr},
    {nullptr, "HorizontalScrollbarValue", "Integer", kRuntimeFlags, Entry<&TreeView_GetHScrollValue>(),
     Entry<&TreeView_SetHScrollValue>(), 0, nullptr, 0, nullptr},
};

#undef TV_FIELD
#undef TV_SETTING

// Each row holds an entry point, an optional second entry and the declaration the host shows.
// ColumnWidth and ColumnHeaderText fill the second slot with a setter, giving indexed get and set
// pairs. AppendNode and InsertNode each appear twice with different parameter lists.
PluginMethodDefinition g_TreeViewMethods[] = {
    {Entry<&TreeView_Refresh>(), nullptr, "Refresh()"},
    {Entry<&TreeView_GetSelectedNodes>(), nullptr, "SelectedNodes() as ObjectCollection"},
    {Entry<&TreeView_GetNodesOnScreen>(), nullptr, "NodesOnScreen() as ObjectArray"},
    {Entry<&TreeView_AppendNode>(), nullptr, "AppendNode(node as TreeViewNode)"},
    {Entry<&TreeView_AppendChildNode>(), nullptr, "AppendNode(parentIndex as Integer,node as TreeViewNode)"},
    {Entry<&TreeView_InsertNode>(), nullptr, "InsertNode(position as Integer,node as TreeViewNode)"},
    {Entry<&TreeView_InsertChildNode>(), nullptr,
     "InsertNode(parentIndex as Integer,position as Integer,node as TreeViewNode)"},
    {Entry<&TreeView_AddToSelection>(), nullptr, "AddToSelection(index as Integer)"},
    {Entry<&TreeView_RemoveFromSelection>(), nullptr, "RemoveFromSelection(index as Integer)"},
    {Entry<&TreeView_GetParentNode>(), nullptr, "GetNodeParent(childNode as TreeViewNode) as TreeViewNode"},
    {Entry<&TreeView_RemoveNode>(), nullptr, "RemoveNode(index as Integer)"},
    {Entry<&TreeView_RemoveAllNodes>(), nullptr, "RemoveAllNodes()"},
    {Entry<&TreeView_NodeFromPoint>(), nullptr,
     "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer,ByRef part as Integer) as TreeViewNode"},
    {Entry<&TreeView_RootNodes>(), nullptr, "RootNodes(index as Integer) as TreeViewNode"},
    {Entry<&TreeView_SelectedNode>(), nullptr, "SelectedNode() as TreeViewNode"},
    {Entry<&TreeView_ScrollNodeToView>(), nullptr, "ScrollNodeToView(index as Integer)"},
    {Entry<&TreeView_GetMeasures>(), nullptr, "GetMeasure(part as Integer) as Integer"},
    {Entry<&TreeView_GetColumnWidth>(), Entry<&TreeView_SetColumnWidth>(), "ColumnWidth(index as Integer) as Integer"},
    {Entry<&TreeView_GetColumnText>(), Entry<&TreeView_SetColumnText>(),
     "ColumnHeaderText(index as Integer) as String"},
    {Entry<&TreeView_Swap>(), nullptr, "Swap(indexA as Integer,indexB as Integer)"},
};

// Order matters here. AdaptControlToHostVersion lowers eventCount, which keeps only the leading
// entries, so the five drag-and-drop events (BeginDragNode at index 18 through DragExit at 22)
// must stay last.
PluginEventDefinition g_TreeViewEvents[] = {
    {"MouseExit", 0},
    {"MouseDown(x as Integer,y as Integer,isRightButton as Boolean) as Boolean", 0},
    {"SelectionChanged()", 0},
    {"BeforeNodeCollapsing(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"BeforeNodeExpanding(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"NodeCollapsed(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"NodeExpanded(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"NodeMouseDown(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"NodeDoubleClick(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"MouseMove(x as Integer,y as Integer)", 0},
    {"AfterMouseDown(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"GotFocus()", 0},
    {"LostFocus()", 0},
    {"KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean", 0},
    {"HeaderClick(headerIndex as Integer)", 0},
    {"MouseUp(x as Integer,y as Integer)", 0},
    {"MouseDrag(x as Integer,y as Integer)", 0},
    {"NodeAction(node as TreeViewNode,nodeIndex as Integer)", 0},
    {"BeginDragNode(node as TreeViewNode,nodeIndex as Integer,drag as DragItem)", 0},
    {"DragOver(x as Integer,y as Integer,part as Integer,obj as DragItem) as Boolean", 0},
    {"DragOverNode(node as TreeViewNode,nodeIndex as Integer,obj as DragItem)", 0},
    {"DropObject(dropOn as TreeViewNode,obj as DragItem)", 0},
    {"DragExit(obj as DragItem)", 0},
};
// Keeps this table and kEventCount in step: adding or removing an event without updating the
// constant fails to compile.
static_assert(sizeof(g_TreeViewEvents) / sizeof(g_TreeViewEvents[0]) == kEventCount);

// MouseMove and MouseExit come first because kEventInstancesBeforeDragAndDrop keeps only the first
// two rows on older hosts. The three drag rows must follow them.
PluginEventInstanceDefinition g_TreeViewEventInstances[] = {
    {"MouseMove", Entry<&TreeView_MouseMoved>()},  {"MouseExit", Entry<&TreeView_MouseExit>()},
    {"DragOver", Entry<&TreeView_DragOver>()},     {"DragExit", Entry<&TreeView_DragExit>()},
    {"DropObject", Entry<&TreeView_DropObject>()},
};
constexpr int32_t kEventInstancesBeforeDragAndDrop = 2;

PluginControlBehaviour MakeBehaviour()
{
    // b{} value-initialises every slot, so any callback not assigned below stays null.
    PluginControlBehaviour b{};
    // Each slot receives the GuardedEntry wrapper's Call around the tree-view function, not the
    // function itself.
    b.constructorFunction = &GuardedEntry<&TreeView_Init>::Call;
    b.destructorFunction = &GuardedEntry<&TreeView_Destroy>::Call;
    b.redrawFunction = &GuardedEntry<&TreeView_Paint>::Call;
    b.clickFunction = &GuardedEntry<&TreeView_MouseDown>::Call;
    b.mouseDragFunction = &GuardedEntry<&TreeView_MouseDrag>::Call;
    b.mouseUpFunction = &GuardedEntry<&TreeView_MouseUp>::Call;
    b.gotFocusFunction = &GuardedEntry<&TreeView_GotFocus>::Call;
    b.lostFocusFunction = &GuardedEntry<&TreeView_LostFocus>::Call;
    b.keyDownFunction = &GuardedEntry<&TreeView_KeyDown>::Call;
    b.openFunction = &GuardedEntry<&TreeView_Open>::Call;
    b.closeFunction = &GuardedEntry<&TreeView_Close>::Call;
    b.drawIntoFunction = &GuardedEntry<&TreeView_OffScreenPaint>::Call;
    b.stateChangedFunction = &GuardedEntry<&TreeView_StateChanged>::Call;
    b.mouseWheelFunction = &GuardedEntry<&TreeView_MouseWheel>::Call;
    return b;
}

// Built once when the library is loaded. TreeViewControl stores its address, so it lives for the
// whole library lifetime.
const PluginControlBehaviour g_TreeViewBehaviour = MakeBehaviour();

// Array length as int32_t for the record count fields, so each count follows its table when rows
// are added or removed.
template <typename T, size_t N>
constexpr int32_t CountOf(const T (&)[N])
{
    return static_cast<int32_t>(N);
}

#define NODE_FIELD(member) Field(offsetof(TreeViewNodeRecord, member))
#define CHECKBOX_FIELD(member) Field(offsetof(TreeViewCheckboxNodeRecord, member))

// TextColor is the only node property mapped straight onto a record field; the others go through
// get and set functions.
PluginPropertyDefinition g_NodeProperties[] = {
    {nullptr, "Text", "String", kNoFlags, Entry<&TreeViewNode_GetText>(), Entry<&TreeViewNode_SetText>(), 0, nullptr, 0,
     nullptr},
    {nullptr, "ItemData", "Variant", kNoFlags, Entry<&TreeViewNode_GetItemData>(), Entry<&TreeViewNode_SetItemData>(),
     0, nullptr, 0, nullptr},
    {nullptr, "Image", "Picture", kNoFlags, Entry<&TreeViewNode_GetImage>(), Entry<&TreeViewNode_SetImage>(), 0,
     nullptr, 0, nullptr},
    {nullptr, "HasExpander", "Boolean", kNoFlags, Entry<&TreeViewNode_GetHasExpander>(),
     Entry<&TreeViewNode_SetHasExpander>(), 0, nullptr, 0, nullptr},
    {nullptr, "FontBold", "Boolean", kNoFlags, Entry<&TreeViewNode_GetFontBold>(), Entry<&TreeViewNode_SetFontBold>(),
     0, nullptr, 0, nullptr},
    {nullptr, "FontUnderline", "Boolean", kNoFlags, Entry<&TreeViewNode_GetFontUnderline>(),
     Entry<&TreeViewNode_SetFontUnderline>(), 0, nullptr, 0, nullptr},
    {nullptr, "FontItalic", "Boolean", kNoFlags, Entry<&TreeViewNode_GetFontItalic>(),
     Entry<&TreeViewNode_SetFontItalic>(), 0, nullptr, 0, nullptr},
    {nullptr, "TextColor", "Color", kNoFlags, kField, kField, NODE_FIELD(TextColor), nullptr, 0, nullptr},
};

PluginMethodDefinition g_NodeMethods[] = {
    {Entry<&TreeViewNode_Constructor>(), nullptr, "TreeViewNode(text as String)"},
    {Entry<&TreeViewNode_Constructor2>(), nullptr, "TreeViewNode(text as String,image as Picture)"},
    {Entry<&TreeViewNode_Constructor3>(), nullptr,
     "TreeViewNode(text as String,image as Picture,hasExpander as Boolean)"},
    {Entry<&TreeViewNode_GetNode>(), nullptr, "Node(index as Integer) as TreeViewNode"},
    {Entry<&TreeViewNode_GetNodeCount>(), nullptr, "NodeCount() as Integer"},
    {Entry<&TreeViewNode_AppendNode>(), nullptr, "AppendNode(node as TreeViewNode)"},
    {Entry<&TreeViewNode_SetExpandedByNode>(), nullptr, "SetExpanded(value as Boolean,refresh as Boolean)"},
    {Entry<&TreeViewNode_GetExpanded>(), nullptr, "Expanded() as Boolean"},
    {Entry<&TreeViewNode_GetDepth>(), nullptr, "Depth() as Integer"},
    {Entry<&TreeViewNode_GetSelected>(), nullptr, "Selected() as Boolean"},
    {Entry<&TreeViewNode_AddSubItem>(), nullptr, "AddSubItem(text as String)"},
    {Entry<&TreeViewNode_GetItemText>(), Entry<&TreeViewNode_SetItemText>(),
     "ItemText(columnIndex as Integer) as String"},
    {Entry<&TreeViewNode_RemoveNodeByIndex>(), nullptr, "RemoveChildAt(index as Integer)"},
    {Entry<&TreeViewNode_RemoveNodeByNode>(), nullptr, "RemoveChild(node as TreeViewNode)"},
    {Entry<&TreeViewNode_Swap>(), nullptr, "Swap(indexA as Integer,indexB as Integer)"},
    {Entry<&TreeViewNode_GetIndex>(), nullptr, "Index() as Integer"},
};

// Enabled is a plain field of TreeViewCheckboxNodeRecord; State and Checked go through get and set
// functions.
PluginPropertyDefinition g_CheckboxProperties[] = {
    {nullptr, "Enabled", "Boolean", kNoFlags, kField, kField, CHECKBOX_FIELD(Enabled), nullptr, 0, nullptr},
    {nullptr, "State", "Integer", kNoFlags, Entry<&TreeViewCheckboxNode_GetState>(),
     Entry<&TreeViewCheckboxNode_SetState>(), 0, nullptr, 0, nullptr},
    {nullptr, "Checked", "Boolean", kNoFlags, Entry<&TreeViewCheckboxNode_GetChecked>(),
     Entry<&TreeViewCheckboxNode_SetChecked>(), 0, nullptr, 0, nullptr},
};

// The first three rows reuse the TreeViewNode constructors under the checkbox class's name. Only
// the four-argument form takes the checked state.
PluginMethodDefinition g_CheckboxMethods[] = {
    {Entry<&TreeViewNode_Constructor>(), nullptr, "TreeViewCheckboxNode(text as String)"},
    {Entry<&TreeViewNode_Constructor2>(), nullptr, "TreeViewCheckboxNode(text as String,image as Picture)"},
    {Entry<&TreeViewNode_Constructor3>(), nullptr,
     "TreeViewCheckboxNode(text as String,image as Picture,hasExpander as Boolean)"},
    {Entry<&TreeViewCheckboxNode_Constructor>(), nullptr,
     "TreeViewCheckboxNode(text as String,image as Picture,hasExpander as Boolean,checked as Boolean)"},
};

#undef NODE_FIELD
#undef CHECKBOX_FIELD

constexpr int32_t kControlFlags = 0x141;
// The same picture id fills both palette picture slots of the control record.
constexpr int32_t kPalettePicture = 128;
constexpr int32_t kDefaultWidth = 171;
constexpr int32_t kDefaultHeight = 200;

} // namespace

// Not const, because the host fills in data offsets in the registered records.
PluginClassDefinition TreeViewNodeClass = {
    PLUGIN_RECORD_VERSION,
    "TreeViewNode",
    nullptr,
    static_cast<int32_t>(sizeof(TreeViewNodeRecord)),
    0,
    Entry<&TreeViewNode_DefaultConstructor>(),
    Entry<&TreeViewNode_Destructor>(),
    g_NodeProperties,
    CountOf(g_NodeProperties),
    g_NodeMethods,
    CountOf(g_NodeMethods),
};

// Names TreeViewNode as its parent and leaves the destructor slot null. Its instance size comes
// from TreeViewCheckboxNodeRecord.
PluginClassDefinition TreeViewCheckboxNodeClass = {
    PLUGIN_RECORD_VERSION,
    "TreeViewCheckboxNode",
    "TreeViewNode",
    static_cast<int32_t>(sizeof(TreeViewCheckboxNodeRecord)),
    0,
    Entry<&TreeViewCheckboxNode_DefaultConstructor>(),
    nullptr,
    g_CheckboxProperties,
    CountOf(g_CheckboxProperties),
    g_CheckboxMethods,
    CountOf(g_CheckboxMethods),
};

// Not const, because AdaptControlToHostVersion may lower eventCount and eventInstanceCount before
// registration, and the host fills in data offsets.
PluginControlDefinition TreeViewControl = {
    PLUGIN_RECORD_VERSION,
    "TreeView",
    static_cast<int32_t>(sizeof(TreeViewData)),
    kControlFlags,
    kPalettePicture,
    kPalettePicture,
    kDefaultWidth,
    kDefaultHeight,
    g_TreeViewProperties,
    CountOf(g_TreeViewProperties),
    g_TreeViewMethods,
    CountOf(g_TreeViewMethods),
    g_TreeViewEvents,
    CountOf(g_TreeViewEvents),
    &g_TreeViewBehaviour,
    0,
    g_TreeViewEventInstances,
    CountOf(g_TreeViewEventInstances),
};

void AdaptControlToHostVersion(double hostVersion)
{
    // Worked cases: 2005.5 is trimmed, while 2006.0 and exactly 100.0 keep every event and
    // instance. PluginEntry already returns for hosts below 5.5, so this test only sees 5.5 and
    // up.
    if (hostVersion < 2006.0 && hostVersion != 100.0) {
        TreeViewControl.eventCount = kEventsBeforeDragAndDrop;
        TreeViewControl.eventInstanceCount = kEventInstancesBeforeDragAndDrop;
    }
}

void RegisterTreeViewClasses()
{
    Host::RegisterClass(&TreeViewNodeClass);
    Host::RegisterClass(&TreeViewCheckboxNodeClass);
    Host::RegisterControl(&TreeViewControl);
}

TreeViewData* GetTreeViewData(PluginControl instance)
{
    // The host returns the data block it keeps for this instance under TreeViewControl.
    // RowPainting checks the result for null before using it.
    return static_cast<TreeViewData*>(Host::GetControlData(instance, &TreeViewControl));
}

TreeViewNodeRecord* NodeRecord(PluginObject node)
{
    // Data registered under TreeViewNodeClass. RowPainting reads every node, checkbox nodes
    // included, through this record and tells them apart by record->Kind.
    return static_cast<TreeViewNodeRecord*>(Host::GetClassData(node, &TreeViewNodeClass));
}

TreeViewCheckboxNodeRecord* CheckboxRecord(PluginObject node)
{
    // The checkbox-only fields (Enabled, State, CheckboxPressed) are read through this record,
    // reached via TreeViewCheckboxNodeClass rather than the base class.
    return static_cast<TreeViewCheckboxNodeRecord*>(Host::GetClassData(node, &TreeViewCheckboxNodeClass));
}
