// The TreeViewNode class: its lifecycle, constructors, properties and the methods that read the
// node. The tree-changing methods live with the tree (NodeTree.cpp, Expansion.cpp).
#include "Nodes.h"

#include "NodeAccess.h"
#include "Registration.h"

namespace {

// Drops the field's reference and clears the field, so nothing is released twice.
template <typename T>
void Release(T*& field, void (*unlock)(T*))
{
    unlock(field);
    field = nullptr;
}

// Replaces a held string or object: the new value gains a reference, the old one loses it.
void Hold(PluginString& field, PluginString value)
{
    // Locking the new value before unlocking the old one keeps a value alive when it is set onto
    // itself.
    LockString(value);
    UnlockString(field);
    field = value;
}

void Hold(PluginObject& field, PluginObject value)
{
    LockObject(value);
    UnlockObject(field);
    field = value;
}

// Used for both sides of the image size when there is no picture or its description cannot be
// read.
constexpr uint16_t kNoImageSize = 16;
constexpr uint8_t kStyleBold = 1;
constexpr uint8_t kStyleItalic = 2;
constexpr uint8_t kStyleUnderline = 4;

bool Style(PluginObject node, uint8_t bit)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // False for a value that is not a node.
    return record && (record->StyleBits & bit);
}

void SetStyle(PluginObject node, uint8_t bit, bool value)
{
    if (TreeViewNodeRecord* record = NodeRecord(node))
        record->StyleBits = static_cast<uint8_t>(value ? record->StyleBits | bit : record->StyleBits & ~bit);
}

// The n-th sub-item (column n, from 1); nil when there is none.
TreeViewSubItem* SubItem(PluginObject node, int32_t column)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record || column < 1)
        return nullptr;
    // Column 1 is the head, so the loop advances column - 1 times. A column past the end of the
    // list yields nil.
    TreeViewSubItem* item = record->SubItemsHead;
    for (int32_t i = 1; item && i < column; ++i)
        item = item->Next;
    return item;
}

} // namespace

void TreeViewNode_DefaultConstructor(PluginObject node)
{
    if (TreeViewNodeRecord* record = NodeRecord(node))
        *record = TreeViewNodeRecord{};
}

void TreeViewNode_Destructor(PluginObject node)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    // Children the application still holds become detached trees instead of pointing here.
    const int32_t count = ChildCount(record);
    // ChildAt borrows from the children array, so children are detached before that array is
    // released below. Only children whose Parent still names this node are touched.
    for (int32_t i = 0; i < count; ++i) {
        PluginObject child = ChildAt(record, i);
        const TreeViewNodeRecord* c = NodeRecord(child);
        if (c && c->Parent == node)
            DetachSubtree(child);
    }
    Release(record->Text, UnlockString);
    Release(record->Image, UnlockObject);
    Release(record->ItemData, UnlockObject);
    Release(record->Children, UnlockObject);
    for (TreeViewSubItem* item = record->SubItemsHead; item;) {
        // Next is read before the item is deleted.
        TreeViewSubItem* next = item->Next;
        UnlockString(item->Text);
        delete item;
        item = next;
    }
    record->SubItemsHead = nullptr;
    record->SubItemsTail = nullptr;
}

void TreeViewNode_Constructor(PluginObject node, PluginString text) { TreeViewNode_SetText(node, text); }

void TreeViewNode_Constructor2(PluginObject node, PluginString text, PluginObject image)
{
    TreeViewNode_Constructor(node, text);
    TreeViewNode_SetImage(node, image);
}

void TreeViewNode_Constructor3(PluginObject node, PluginString text, PluginObject image, bool hasExpander)
{
    TreeViewNode_Constructor2(node, text, image);
    // False leaves the default of no expander rather than removing one.
    if (hasExpander)
        TreeViewNode_SetHasExpander(node, true);
}

PluginString TreeViewNode_GetText(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return nullptr;
    // The caller gets its own reference. A value that is not a node gives nil.
    LockString(record->Text);
    return record->Text;
}

void TreeViewNode_SetText(PluginObject node, PluginString text)
{
    if (TreeViewNodeRecord* record = NodeRecord(node))
        Hold(record->Text, text);
}

PluginObject TreeViewNode_GetItemData(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return nullptr;
    LockObject(record->ItemData);
    return record->ItemData;
}

void TreeViewNode_SetItemData(PluginObject node, PluginObject value)
{
    if (TreeViewNodeRecord* record = NodeRecord(node))
        Hold(record->ItemData, value);
}

PluginObject TreeViewNode_GetImage(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return nullptr;
    LockObject(record->Image);
    return record->Image;
}

void TreeViewNode_SetImage(PluginObject node, PluginObject image)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    Hold(record->Image, image);
    // A nil picture, or one whose description cannot be locked, leaves 16 by 16.
    record->ImageWidth = kNoImageSize;
    record->ImageHeight = kNoImageSize;
    PluginPictureDescription description{};
    if (image && Host::LockPictureDescription(image, &description)) {
        record->ImageWidth = static_cast<uint16_t>(description.width);
        record->ImageHeight = static_cast<uint8_t>(description.height); // the record keeps 8 bits
        Host::UnlockPictureDescription(image);
    }
}

bool TreeViewNode_GetHasExpander(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // A node has an expander exactly when it has a children array, even an empty one.
    return record && record->Children;
}

void TreeViewNode_SetHasExpander(PluginObject node, bool value)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    // Turning the expander off works only on an empty array; a node with children keeps its
    // expander.
    if (value && !record->Children)
        record->Children = Host::NewInstance("ObjectArray");
    else if (!value && record->Children && ChildCount(record) == 0)
        Release(record->Children, UnlockObject);
}

bool TreeViewNode_GetFontBold(PluginObject node) { return Style(node, kStyleBold); }
void TreeViewNode_SetFontBold(PluginObject node, bool value) { SetStyle(node, kStyleBold, value); }
bool TreeViewNode_GetFontUnderline(PluginObject node) { return Style(node, kStyleUnderline); }
void TreeViewNode_SetFontUnderline(PluginObject node, bool value) { SetStyle(node, kStyleUnderline, value); }
bool TreeViewNode_GetFontItalic(PluginObject node) { return Style(node, kStyleItalic); }
void TreeViewNode_SetFontItalic(PluginObject node, bool value) { SetStyle(node, kStyleItalic, value); }

PluginObject TreeViewNode_GetNode(PluginObject node, int32_t index)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // The caller gets the reference IArray_GetAt returns; a node without an expander gives nil.
    return record && record->Children ? IArray_GetAt(record->Children, index) : nullptr;
}

int32_t TreeViewNode_GetNodeCount(PluginObject node) { return ChildCount(NodeRecord(node)); }

bool TreeViewNode_GetExpanded(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    return record && record->ExpandedFlag;
}

int32_t TreeViewNode_GetDepth(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // Level - 1: a top-level node (2) gives 1, the hidden root 0 and a detached node -1; a value
    // that is not a node gives 0.
    return record ? record->Level - 1 : 0;
}

bool TreeViewNode_GetSelected(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    return record && record->SelectedFlag;
}

int32_t TreeViewNode_GetIndex(PluginObject node)
{
    const TreeViewNodeRecord* record = NodeRecord(node);
    // The node's row in its owner's screen, or -1 when it has no owner.
    return record && record->Owner ? TreeView_IndexOfNode(record->Owner, node) : -1;
}

void TreeViewNode_AddSubItem(PluginObject node, PluginString text)
{
    TreeViewNodeRecord* record = NodeRecord(node);
    if (!record)
        return;
    LockString(text);
    // The new item takes the next column: with two sub-items, it becomes column 3.
    auto* item = new TreeViewSubItem{text, nullptr};
    if (record->SubItemsTail)
        record->SubItemsTail->Next = item;
    else
        record->SubItemsHead = item;
    record->SubItemsTail = item;
}

PluginString TreeViewNode_GetItemText(PluginObject node, int32_t columnIndex)
{
    // Column 0 is the node's own text; a negative column finds no sub-item and gives nil.
    if (columnIndex == 0)
        return TreeViewNode_GetText(node);
    const TreeViewSubItem* item = SubItem(node, columnIndex);
    if (!item)
        return nullptr;
    LockString(item->Text);
    return item->Text;
}

void TreeViewNode_SetItemText(PluginObject node, int32_t columnIndex, PluginString text)
{
    if (columnIndex == 0)
        TreeViewNode_SetText(node, text);
    else if (TreeViewSubItem* item = SubItem(node, columnIndex))
        Hold(item->Text, text);
}
