// The members of TreeViewCheckboxNode besides its class constructor: the four-argument
// constructor and the State and Checked properties. None of them redraws the control.
#include "Input.h"
#include "Nodes.h"
#include "Registration.h"

namespace {

constexpr uint8_t kUnchecked = 0;
constexpr uint8_t kChecked = 1;
constexpr uint8_t kMixed = 2;

} // namespace

void TreeViewCheckboxNode_Constructor(PluginObject node, PluginString text, PluginObject image, bool hasExpander,
                                      bool checked)
{
    TreeViewNode_Constructor3(node, text, image, hasExpander);
    TreeViewCheckboxNode_SetChecked(node, checked);
}

int32_t TreeViewCheckboxNode_GetState(PluginObject node)
{
    const TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
    return checkbox ? checkbox->State : 0;
}

void TreeViewCheckboxNode_SetState(PluginObject node, int32_t value)
{
    TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node);
    if (checkbox && value >= kUnchecked && value <= kMixed)
        checkbox->State = static_cast<uint8_t>(value);
}

// A mixed box counts as checked.
bool TreeViewCheckboxNode_GetChecked(PluginObject node) { return TreeViewCheckboxNode_GetState(node) != kUnchecked; }

void TreeViewCheckboxNode_SetChecked(PluginObject node, bool value)
{
    if (TreeViewCheckboxNodeRecord* checkbox = CheckboxRecord(node))
        checkbox->State = value ? kChecked : kUnchecked;
}
