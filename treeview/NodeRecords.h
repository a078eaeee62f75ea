#pragma once
// The records of the node classes, reached from a node object with GetClassData. Only objects of
// the node classes have them: NodeRecord answers nil for any other value, so a value that is not a
// node where a node is expected counts as nil.
#include "plugin_abi.h"

#include <cstdint>
#include <type_traits>

// One sub-item text (columns 1, 2, ...) in a singly linked list.
struct TreeViewSubItem {
    PluginString Text; // held
    TreeViewSubItem* Next;
};

struct TreeViewNodeRecord {
    uint8_t Kind;          // 0 plain node, 1 check-box node
    PluginString Text;     // held
    PluginObject ItemData; // held Variant
    PluginObject Image;    // held picture, nil none
    uint16_t ImageWidth;   // 16 when Image was set to nil
    uint8_t ImageHeight;   // kept in 8 bits; 16 when Image was set to nil
    int16_t Level;         // 0 detached, 1 the hidden root, 2 top level, parent's + 1 below
    bool ExpandedFlag;
    bool SelectedFlag;
    bool ExpanderPressed;
    PluginObject Parent;   // not held
    PluginObject Children; // held ObjectArray, present exactly when the node has an expander
    PluginControl Owner;   // not held: the TreeView the node belongs to
    uint8_t StyleBits;     // 1 bold, 2 italic, 4 underline
    PluginColor TextColor;
    TreeViewSubItem* SubItemsHead;
    TreeViewSubItem* SubItemsTail;
};

struct TreeViewCheckboxNodeRecord {
    bool Enabled;
    bool CheckboxPressed;
    uint8_t State; // 0 off, 1 on, 2 mixed
};

constexpr uint8_t kNodeKindPlain = 0;
constexpr uint8_t kNodeKindCheckbox = 1;

static_assert(std::is_standard_layout_v<TreeViewNodeRecord> && std::is_trivially_copyable_v<TreeViewNodeRecord>);
static_assert(std::is_standard_layout_v<TreeViewCheckboxNodeRecord>);

// The node record of a TreeViewNode (or subclass) object; nil for nil and for any other object.
TreeViewNodeRecord* NodeRecord(PluginObject node);
// The check-box record of a TreeViewCheckboxNode object; nil for any other object.
TreeViewCheckboxNodeRecord* CheckboxRecord(PluginObject node);
