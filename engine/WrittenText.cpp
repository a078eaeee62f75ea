/*
 * Decodes the UTF-8 of a file that is still being written and appends whole lines to a caller's
 * string, with every line end made one CR. Bytes after the last LF wait in m_Unread until a later
 * read finds their LF, or until AppendRest appends them as they are.
 */
#include "WrittenText.h"
#include "framework/system/Utf8Text.h"

#include <QFile>

namespace {

// Gives every line end from `from` on as one CR, in place.
void ToCrLineEnds(QString& text, qsizetype from)
{
    QChar* const begin = text.data() + from;
    const QChar* const end = text.data() + text.size();
    QChar* out = begin;
    for (const QChar* in = begin; in < end; ++in) {
        // For CR LF the CR is skipped and the LF is written as CR, so "a\r\nb" becomes "a\rb".
        if (*in == u'\r' && in + 1 < end && in[1] == u'\n')
            ++in;
        *out++ = *in == u'\n' ? QChar(u'\r') : *in;
    }
    text.truncate(out - text.constData());
}

} // namespace

WrittenText::WrittenText(QFile& file) : m_File(file) {}

void WrittenText::AppendWritten(QString& text)
{
    m_Unread += m_File.readAll();
    // The cut falls after an LF, which is never part of a multi-byte character or the CR of a CR
    // LF.
    const qsizetype lastEnd = m_Unread.lastIndexOf('\n');
    if (lastEnd < 0)
        return;
    Append(QByteArrayView(m_Unread).first(lastEnd + 1), text);
    m_Unread.remove(0, lastEnd + 1);
}

void WrittenText::AppendRest(QString& text)
{
    AppendWritten(text);
    Append(m_Unread, text);
    m_Unread.clear();
}

void WrittenText::Append(QByteArrayView bytes, QString& text)
{
    if (bytes.isEmpty())
        return;
    const qsizetype start = text.size();
    Utf8Text::AppendDecoded(text, bytes);
    ToCrLineEnds(text, start);
}
