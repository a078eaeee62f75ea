#pragma once
#include "mainwindow/RowData.h"

#include <QString>
#include <memory>

// The status picture of a grid row, beside the item's name. A row's state is read from this value,
// never from the picture object it stands for.
enum class StatusPicture {
    None,
    Folder,
    Document,
    DocumentModified,
    DocumentNonVersioned,
    FolderNonVersioned,
    DocumentConflict,
    DocumentIgnored,
    FolderIgnored
};

// The picture of the lock column.
enum class LockPicture {
    None,
    Lock,  // the item is read-only
    Unlock // this working copy holds the item's lock
};

// One row of the file grid: the name with its status picture, the status text, the lock picture
// and the record of the item.
struct GridRow {
    StatusPicture Picture = StatusPicture::None;
    QString Name;
    QString StatusText;
    LockPicture Lock = LockPicture::None;
    std::shared_ptr<RowData> Data;
};
