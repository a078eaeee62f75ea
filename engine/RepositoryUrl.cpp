/*
 * Percent-decodes repository URLs into UTF-8 text and re-escapes only literal percent signs for
 * svn. A decoded "%" therefore goes back to svn as "%25", and svn escapes the rest itself.
 */
#include "RepositoryUrl.h"
#include "framework/system/Utf8Text.h"

#include <QByteArray>

namespace RepositoryUrl {

namespace {
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

QString Decoded(const QString& url)
{
    if (!url.contains(QLatin1Char('%')))
        return url;
    const QByteArray bytes = url.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A "%" needs two characters after it, and the bound keeps the read of bytes[i + 2] inside
        // the array. Example: in "a%2" the "%" sits at 1, 1 + 2 is not below 3, so it is copied
        // literally.
        const int high = bytes[i] == '%' && i + 2 < bytes.size() ? HexValue(bytes[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(bytes[i + 2]) : -1;
        if (low >= 0) {
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return Utf8Text::Decode(decoded);
}

QString ForSvn(const QString& decodedUrl)
{
    QString url = decodedUrl;
    url.replace(QLatin1Char('%'), QLatin1String("%25"));
    return url;
}

}
