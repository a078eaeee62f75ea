#pragma once
#include "framework/files/FolderItem.h"

#include <QString>

// What the folder tree and the file grid tell the main window's commands about their selection.
// With several items selected, every answer is that of the first one.
class ISubVersionListCtrlInterface {
public:
    // Answers of SelectedType.
    enum SelectionType { OtherType = -1, ConflictType = 0, IgnoredType = 1, NonVersionedType = 2 };

    virtual ~ISubVersionListCtrlInterface() = default;

    virtual bool HasSelection() = 0;
    // The selection's repository path ("" where the list knows none).
    virtual QString GetSelectionSeverPath() = 0;
    // The selection's local shell path.
    virtual QString GetSelectionClientPath() = 0;
    // One of SelectionType: what the list shows of the selected item's state.
    virtual int SelectedType() = 0;
    // The selected item; an invalid item when nothing is selected.
    virtual FolderItem GetSelectedFolderItem() = 0;
    // The selected item is a folder; false when nothing is selected.
    virtual bool IsFolder() = 0;

protected:
    ISubVersionListCtrlInterface() = default;
    ISubVersionListCtrlInterface(const ISubVersionListCtrlInterface&) = default;
    ISubVersionListCtrlInterface& operator=(const ISubVersionListCtrlInterface&) = default;
};
