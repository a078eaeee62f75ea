#pragma once
#include "framework/files/FolderItem.h"

#include <functional>

class QObject;

namespace Utilities {

// Shows `item` selected in the desktop's file manager, or else opens the folder that holds it
// (RevealInFileManager); `notShown` is called when neither could be done, as long as `context`
// lives. Answers false, and asks nothing of the desktop, when the item does not exist.
bool RevealInFinder(const FolderItem& item, QObject* context, std::function<void()> notShown);

}
