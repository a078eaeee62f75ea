#include "FinderUtilities.h"

#include "framework/system/FileManager.h"

#include <QFileInfo>

namespace Utilities {

bool RevealInFinder(const FolderItem& item)
{
    if (!item.Exists())
        return false;
    return RevealInFileManager(QFileInfo(item.ShellPath()).absoluteFilePath());
}

}
