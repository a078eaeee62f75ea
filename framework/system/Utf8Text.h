#pragma once
#include <QByteArrayView>
#include <QString>

namespace Utf8Text {

// UTF-8 bytes read from the disk or from svn (names, output, values) as text that keeps every
// character: a byte-order mark at the start is a character of the text, as a file name may begin
// with one, where Qt's own decoding (QString::fromUtf8, QFile::decodeName) takes it for a signature
// and drops it. Bytes that are no UTF-8 become U+FFFD, as in Qt's decoding. QFile::encodeName and
// QString::toUtf8 give the bytes of such a text back.
QString Decode(QByteArrayView bytes);
// Decodes the bytes as Decode does straight onto the end of `text`, with no text of their own in
// between (an answer of megabytes grows in place).
void AppendDecoded(QString& text, QByteArrayView bytes);

} // namespace Utf8Text
