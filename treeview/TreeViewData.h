#pragma once
// The per-instance record of a TreeView control and the records it holds. Every part of the control
// (lifecycle, node model, scroll bar, layout and painting, input) reads and writes these fields; the
// host hands the constructor a zero-filled record.
#include "plugin_abi.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class CScrollbar;

// One appearance block per platform; only the Mac block affects painting.
struct TreeViewSettings {
    bool HighlightFullRow;
    bool DrawTreeLines;
    int32_t ExpanderStyle; // 0 native disclosure triangle, 1 drawn plus/minus box
};

struct TreeViewColumn {
    PluginString Title; // held; nil until set
    int32_t Width;      // pixels
};

// The column header band: a picture HeaderWidth x 16 above the rows.
struct TreeViewHeaderData {
    bool Dirty;                  // the picture must be repainted before it is next shown
    PluginObject HeaderPicture;  // held; nil before the first layout
    PluginObject HeaderGraphics; // held; the graphics of HeaderPicture
    int32_t Baseline;
    int32_t HeaderWidth;   // 0 before the first layout
    int32_t PressedColumn; // the column the mouse went down on, -1 none
    int32_t TrackedColumn; // the column drawn pressed, -1 none
};

// The one-row off-screen buffer rows are painted in.
struct GraphicsContext {
    PluginObject RowPicture;  // held; VisibleWidth x NodeHeight, depth 32
    PluginObject RowGraphics; // held; its graphics
    int32_t CurrentStyle;     // style bits last set on RowGraphics (1 bold, 2 italic, 4 underline)
    int32_t Baseline;
    void* EraseProc;            // set exactly while a QuartzContext is to be released
    PluginObject QuartzContext; // held; the graphics used for paths, dashes and gradients
};

// The events of the control, in the order of its event table; the index is also the entry of
// TreeViewData::EventHandlers.
enum TreeViewEvent : int {
    kEventMouseExit,
    kEventMouseDown,
    kEventSelectionChanged,
    kEventBeforeNodeCollapsing,
    kEventBeforeNodeExpanding,
    kEventNodeCollapsed,
    kEventNodeExpanded,
    kEventNodeMouseDown,
    kEventNodeDoubleClick,
    kEventMouseMove,
    kEventAfterMouseDown,
    kEventGotFocus,
    kEventLostFocus,
    kEventKeyDown,
    kEventHeaderClick,
    kEventMouseUp,
    kEventMouseDrag,
    kEventNodeAction,
    kEventBeginDragNode, // 18-22: only with a host of version 2006 or later
    kEventDragOver,
    kEventDragOverNode,
    kEventDropObject,
    kEventDragExit,
    kEventCount
};
constexpr int kEventsBeforeDragAndDrop = kEventBeginDragNode;

// Node parts (within a row) and control parts (NodeFromPoint and hit testing).
enum TreeViewPart : int32_t {
    kPartNone = 0,
    kPartExpander = 1,
    kPartRow = 2,
    kPartCheckbox = 3,
    kPartScrollbar = 6,
    kPartRows = 7,
    kPartHeader = 8,
};

// The parts the method GetMeasure(part) answers; any other part answers 0.
enum MeasurePart : int32_t {
    kMeasureScrollbarWidth = 0,
    kMeasureVisibleHeight = 1,
    kMeasureVisibleWidth = 2,
    kMeasureNodeHeight = 3,
    kMeasureIndent = 4,
};

constexpr int32_t kMaxColumns = 19;
constexpr int32_t kHeaderPictureHeight = 16;

struct TreeViewData {
    bool MultiSelection;
    bool HasSelectionColor;
    PluginColor CurrentSelectionColor;
    PluginColor SelectionColor;
    bool HasInactiveSelectionColor;
    PluginColor InactiveSelectionColor;
    PluginColor ThemeSelectionColor;
    PluginColor ThemeInactiveSelectionColor;
    int16_t RowsTop;
    int16_t RowsLeft;
    int32_t VisibleHeight;
    int32_t VisibleWidth; // rows area, row buffer and columns together; 0 before the first layout
    bool LayoutDirty;
    TreeViewSettings MacSettings;
    TreeViewSettings WinSettings;   // stored only
    TreeViewSettings LinuxSettings; // stored only
    PluginString TextFont;          // held
    int32_t TextSize;
    bool HasHeader;
    bool UseFocusRing;
    int32_t SelectionSeparator; // bits: 1 Mac, 2 Windows, 4 Linux
    int32_t NodeHeight;
    int32_t ExpanderCenter; // NodeHeight / 2 + 1
    bool QuartzShading;
    int32_t SelectedIndex; // row of the current (anchor) selection, -1 none
    int32_t FirstVisibleRow;
    int32_t FirstRowOffset;
    int32_t PressedRow;
    PluginColor SelectedTextColor;
    PluginColor BackColor;
    PluginObject SelectedNodesCollection; // held ObjectCollection, key = node
    PluginObject ScreenVector;            // held ObjectArray: element i is the node on row i
    PluginObject RootNode;                // held hidden root
    PluginObject DropTarget;              // held while a drag is under way
    PluginObject LastDropTarget;          // held while a drag is under way
    GraphicsContext RowBuffer;
    TreeViewHeaderData Header;
    CScrollbar* Scrollbar; // one reference, nil until the first paint
    int32_t VerticalScroll;
    int32_t HorizontalScroll;
    bool HasFocus;
    bool LockDrawing;
    bool SelectionActive;
    int32_t PressedPart;
    int32_t LastClickRow;
    uint32_t LastClickTime; // ticks
    int32_t MouseDownX;
    int32_t MouseDownY;
    bool DragStarted;
    PluginColor NodeEvenColor;
    PluginColor NodeOddColor;
    bool Painted;
    int32_t ColumnCount;
    TreeViewColumn* Columns; // ColumnCount entries, owned
    bool Opened;
    int32_t ScrollRange;
    PluginFunction EventHandlers[kEventCount]; // nil = not implemented by the instance's owner
    int32_t ScrollbarWidth;
    bool CancelEventAction;
    // The row where the next row search begins: the row the last one found or the last change
    // touched, since the next row asked for is usually near it.
    int32_t SearchStart;
};

// The host creates the record as zero-filled bytes; it must stay a plain record for that.
static_assert(std::is_standard_layout_v<TreeViewData> && std::is_trivially_copyable_v<TreeViewData>);

// The instance record of a control, nil when the instance is not a TreeView.
TreeViewData* GetTreeViewData(PluginControl instance);
