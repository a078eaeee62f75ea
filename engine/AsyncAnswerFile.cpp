/*
 * Hands out what svn writes to the temporary file and what it writes to the terminal, each in
 * whole lines only. The file's lines come through WrittenText, and the terminal's unfinished tail
 * waits in m_TerminalLine until a later line end or Rest.
 */
#include "AsyncAnswerFile.h"

#include <utility>

AsyncAnswerFile::AsyncAnswerFile() : m_Written(m_File) { m_File.open(); }

QString AsyncAnswerFile::ReadWritten()
{
    QString lines;
    m_Written.AppendWritten(lines);
    return lines;
}

QString AsyncAnswerFile::TerminalLines(const QString& piece)
{
    // end is one past the last CR, so 0 means the piece ends no line.
    const qsizetype end = piece.lastIndexOf(QLatin1Char('\r')) + 1;
    if (end == 0) {
        m_TerminalLine += piece;
        return {};
    }
    QString lines = std::exchange(m_TerminalLine, piece.sliced(end));
    lines += QStringView(piece).first(end);
    return lines;
}

QString AsyncAnswerFile::Rest(const QString& terminalRest)
{
    QString rest;
    m_Written.AppendRest(rest);
    QString terminal = std::exchange(m_TerminalLine, QString()) + terminalRest;
    // The CR keeps the file's last line apart from the terminal's rest.
    if (!rest.isEmpty() && !rest.endsWith(QLatin1Char('\r')) && !terminal.isEmpty())
        rest += QLatin1Char('\r');
    return rest + terminal;
}
