#pragma once
#include "framework/files/FolderItem.h"

namespace Utilities {

// Shows `item` selected in the desktop's file manager. Answers false when the item does not exist
// or the request could not be made.
bool RevealInFinder(const FolderItem& item);

}
