#include "LogParser.h"

#include "SvnOutput.h"
#include "XmlScanner.h"

#include <QDateTime>

#include <algorithm>

namespace {

// An entry is read as a document of its own.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\"?>\n");

// A line of the document around the entries: its declaration and the start and end of <log>.
bool IsDocumentLine(QStringView line)
{
    const QStringView text = line.trimmed();
    return text.startsWith(u"<?xml") || text == u"<log>" || text == u"</log>";
}

// At a <path> start tag: the changed path as svn's plain log prints it, the action letter, the path
// and its copy source.
QString ReadChangedPath(XmlScanner& xml)
{
    QString line = QStringLiteral("   ") + xml.Attribute(u"action") + QLatin1Char(' ');
    const QString source = xml.Attribute(u"copyfrom-path");
    const QString sourceRevision = xml.Attribute(u"copyfrom-rev");
    line += xml.ElementText();
    if (!source.isEmpty())
        line += QStringLiteral(" (from ") + source + QLatin1Char(':') + sourceRevision + QLatin1Char(')');
    return line;
}

// The number of `length` digits at `start`; -1 when they are no digits.
int Number(QStringView text, qsizetype start, qsizetype length)
{
    bool ok = false;
    const int value = text.sliced(start, length).toInt(&ok);
    return ok ? value : -1;
}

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

// svn begins each entry's start tag on a line of its own. Inside an entry a '<' of a value is
// always escaped, so the entry's end tag found on a line is markup.
void LogParser::HandleLine(const QString& line)
{
    if (m_Entry.isEmpty()) {
        if (!line.startsWith(QLatin1String("<logentry"))) {
            if (!IsDocumentLine(line))
                KeepOutside(line);
            return;
        }
        m_Entry = kDeclaration;
    }
    m_Entry += line;
    m_Entry += QLatin1Char('\n');
    if (line.contains(QLatin1String("</logentry>")))
        ReadEntry();
}

void LogParser::ReadEntry()
{
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(m_Entry, RunVerdict::Succeeded);
    m_Entry.clear();
    for (const QString& message : answer.Messages)
        KeepOutside(message);
    auto entry = std::make_shared<LogEntry>();
    entry->Author = QStringLiteral("(no author)");
    entry->Date = QStringLiteral("(no date)");
    QString message;
    XmlScanner xml(answer.Document);
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        if (token == XmlScanner::Invalid)
            return;
        if (token != XmlScanner::StartElement)
            continue;
        const QStringView name = xml.Name();
        if (name == u"logentry") {
            entry->Revision = xml.Attribute(u"revision");
        } else if (name == u"author") {
            entry->Author = xml.ElementText();
        } else if (name == u"date") {
            entry->Date = FormatDate(xml.ElementText());
        } else if (name == u"path") {
            entry->ChangedPaths.append(ReadChangedPath(xml));
        } else if (name == u"msg") {
            message = xml.ElementText();
        }
    }
    // Every line followed by "\n"; as svn's plain log does, an empty message (or none) is one empty line.
    entry->Message = message + QLatin1Char('\n');
    m_Entries.push_back(std::move(entry));
}

void LogParser::KeepOutside(const QString& line)
{
    if (!line.trimmed().isEmpty())
        m_Outside.append(line);
}

QString LogParser::Failure(int exitStatus) const
{
    const bool failed = exitStatus != 0 ||
        std::any_of(m_Outside.begin(), m_Outside.end(), [](const QString& line) { return SvnOutput::IsError(line); });
    if (!failed)
        return {};
    if (m_Outside.isEmpty())
        return QStringLiteral("svn: The command failed without a message");
    return SvnOutput::FailureText(m_Outside.join(QLatin1Char('\r')));
}

QString LogParser::FormatDate(const QString& date)
{
    // "YYYY-MM-DDTHH:MM:SS", then the fraction of the second and "Z".
    constexpr qsizetype kLength = 19;
    if (date.size() <= kLength || date.at(10) != QLatin1Char('T') || !date.endsWith(QLatin1Char('Z')))
        return date;
    const QDate day(Number(date, 0, 4), Number(date, 5, 2), Number(date, 8, 2));
    const QTime time(Number(date, 11, 2), Number(date, 14, 2), Number(date, 17, 2));
    if (!day.isValid() || !time.isValid())
        return date;
    return QDateTime(day, time, Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd  -  HH:mm:ss"));
}
