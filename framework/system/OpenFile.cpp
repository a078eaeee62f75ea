/*
 * Opens a file through a replaceable opener kept in a function-local static, or hands its
 * local-file URL to QDesktopServices.
 */
#include "OpenFile.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
FileOpener& Opener()
{
    static FileOpener opener;
    return opener;
}
}

bool OpenFile(const QString& path)
{
    if (Opener())
        return Opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetFileOpener(FileOpener opener) { Opener() = std::move(opener); }
