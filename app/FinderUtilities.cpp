/*
 * Passes an existing item's absolute path to the file-manager reveal; a missing item answers false
 * without asking.
 */
#include "FinderUtilities.h"

#include "framework/system/FileManager.h"

#include <QFileInfo>

namespace Utilities {

bool RevealInFinder(const FolderItem& item, QObject* context, std::function<void()> notShown)
{
    if (!item.Exists())
        return false;
    RevealInFileManager(QFileInfo(item.ShellPath()).absoluteFilePath(), context, std::move(notShown));
    return true;
}

}
