#include "WrittenAnswer.h"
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
        if (*in == u'\r' && in + 1 < end && in[1] == u'\n')
            ++in;
        *out++ = *in == u'\n' ? QChar(u'\r') : *in;
    }
    text.truncate(out - text.constData());
}

} // namespace

WrittenAnswer::WrittenAnswer(QFile& file, const QString& entryHead)
    : m_File(file), m_Entry(entryHead), m_TextStart(entryHead.size())
{}

void WrittenAnswer::ReadWritten()
{
    m_Unread += m_File.readAll();
    const qsizetype lastEnd = m_Unread.lastIndexOf('\n');
    if (lastEnd < 0)
        return;
    Append(QByteArrayView(m_Unread).first(lastEnd + 1));
    m_Unread.remove(0, lastEnd + 1);
}

void WrittenAnswer::ReadRest()
{
    ReadWritten();
    Append(m_Unread);
    m_Unread.clear();
    // The entry grew as svn wrote; the log keeps it without room to spare (given back in place).
    m_Entry.squeeze();
}

void WrittenAnswer::Append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype start = m_Entry.size();
    Utf8Text::AppendDecoded(m_Entry, bytes);
    ToCrLineEnds(m_Entry, start);
}
