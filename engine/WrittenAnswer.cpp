#include "WrittenAnswer.h"

WrittenAnswer::WrittenAnswer(QFile& file, const QString& entryHead)
    : m_Written(file), m_Entry(entryHead), m_TextStart(entryHead.size())
{}

void WrittenAnswer::ReadWritten() { m_Written.AppendWritten(m_Entry); }

void WrittenAnswer::ReadRest()
{
    m_Written.AppendRest(m_Entry);
    // The entry grew as svn wrote; the log keeps it without room to spare (given back in place).
    m_Entry.squeeze();
}
