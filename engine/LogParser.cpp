#include "LogParser.h"

#include "SvnOutput.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kSeparator(72, QLatin1Char('-'));

// The message length from the header's last field ("3 lines", "1 line"); -1 when there is none.
int MessageLineCount(const QStringList& fields)
{
    static const QRegularExpression count(QStringLiteral(R"(^\s*(\d+)\s+lines?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (fields.size() < 4)
        return -1;
    const QRegularExpressionMatch match = count.match(fields.last());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool IsNoValue(const QString& field) { return field.startsWith(QLatin1Char('(')) && field.endsWith(QLatin1Char(')')); }

} // namespace

void LogParser::Feed(const QString& piece)
{
    qsizetype start = 0;
    if (m_LastWasCr && piece.startsWith(QLatin1Char('\n')))
        start = 1;
    m_LastWasCr = false;
    for (qsizetype i = start; i < piece.size(); ++i) {
        const QChar c = piece.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        m_Unfinished += QStringView(piece).mid(start, i - start);
        HandleLine(m_Unfinished);
        m_Unfinished.clear();
        if (c == QLatin1Char('\r')) {
            if (i + 1 == piece.size())
                m_LastWasCr = true;
            else if (piece.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
        start = i + 1;
    }
    m_Unfinished += QStringView(piece).mid(start);
}

void LogParser::Finish()
{
    if (!m_Unfinished.isEmpty())
        HandleLine(m_Unfinished);
    m_Unfinished.clear();
    m_LastWasCr = false;
}

void LogParser::HandleLine(const QString& line)
{
    const bool countedMessage = m_State == State::Message && m_MessageLinesLeft > 0;
    if (!countedMessage && line == kSeparator) {
        m_Current = std::make_shared<LogEntry>();
        m_State = State::AfterSeparator;
        return;
    }
    switch (m_State) {
    case State::Outside:
        KeepOutside(line);
        break;
    case State::AfterSeparator:
        if (line.startsWith(QLatin1Char('r'), Qt::CaseInsensitive)) {
            ReadHeader(line);
            m_State = State::AfterHeader;
        } else {
            KeepOutside(line);
        }
        break;
    case State::AfterHeader:
        if (line.startsWith(QLatin1String("Changed paths:"), Qt::CaseInsensitive))
            m_State = State::ChangedPaths;
        else if (line.trimmed().isEmpty() && m_MessageLinesLeft >= 0)
            m_State = m_MessageLinesLeft > 0 ? State::Message : State::Outside; // no paths shown
        else
            KeepOutside(line);
        break;
    case State::ChangedPaths:
        if (!line.trimmed().isEmpty())
            m_Current->ChangedPaths.append(line);
        else
            m_State = m_MessageLinesLeft == 0 ? State::Outside : State::Message;
        break;
    case State::Message:
        m_Current->Message += line + QLatin1Char('\n');
        if (m_MessageLinesLeft > 0 && --m_MessageLinesLeft == 0)
            m_State = State::Outside;
        break;
    }
}

void LogParser::KeepOutside(const QString& line)
{
    if (!line.trimmed().isEmpty())
        m_Outside.append(line);
}

QString LogParser::Failure(const RunEnd& end) const
{
    if (end.StoppedAtQuestion())
        return end.RunnerMessage;
    const bool failed = end.Failed() ||
        std::any_of(m_Outside.begin(), m_Outside.end(), [](const QString& line) { return SvnOutput::IsError(line); });
    if (!failed)
        return {};
    return SvnOutput::FailureText(m_Outside.join(QLatin1Char('\r')));
}

void LogParser::ReadHeader(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    m_Current->Revision = fields.value(0).mid(1).trimmed();
    m_Current->Author = fields.value(1).trimmed();
    m_Current->Date = FormatDate(fields.value(2).trimmed());
    m_MessageLinesLeft = MessageLineCount(fields);
    m_Entries.push_back(m_Current);
}

QString LogParser::FormatDate(const QString& field)
{
    if (IsNoValue(field))
        return field;
    const QStringList words = field.split(QLatin1Char(' '));
    return words.value(0) + QStringLiteral("  -  ") + words.value(1);
}
