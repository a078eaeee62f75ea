/*
 * Asks for a folder through a replaceable function kept in a function-local static, or through
 * Qt's folder dialog while that function is empty.
 */
#include "FolderChooser.h"

#include <QFileDialog>

namespace {
FolderChooser& Chooser()
{
    static FolderChooser chooser;
    return chooser;
}
}

FolderItem ChooseFolder(QWidget* parent, const QString& title)
{
    if (Chooser())
        return Chooser()(parent, title);
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    // Qt answers an empty path on cancel, which becomes an invalid item.
    return folder.isEmpty() ? FolderItem() : FolderItem(folder);
}

void SetFolderChooser(FolderChooser chooser) { Chooser() = std::move(chooser); }
