/*
 * Sends each address to the replaceable opener held in one function-local static, or to
 * QDesktopServices when that opener is empty.
 */
#include "OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}
}

void OpenUrl(const QString& address)
{
    if (Opener()) {
        Opener()(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }
