#include "Utf8Text.h"

#include <QStringDecoder>

namespace {
QStringDecoder Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}
} // namespace

QString Utf8Text::Decode(QByteArrayView bytes) { return Decoder().decode(bytes); }

void Utf8Text::AppendDecoded(QString& text, QByteArrayView bytes)
{
    const qsizetype start = text.size();
    // UTF-8 never takes fewer bytes than UTF-16 takes code units: room for as many units as bytes.
    text.resize(start + bytes.size());
    const QChar* end = Decoder().appendToBuffer(text.data() + start, bytes);
    text.truncate(end - text.constData());
}
