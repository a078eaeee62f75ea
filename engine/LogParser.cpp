#include "LogParser.h"

#include "InfoParser.h"
#include "SvnOutput.h"
#include "XmlScanner.h"

#include <QDateTime>

#include <algorithm>

namespace {

// An entry is read as a document of its own.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\"?>\n");
const QString kStartTag = QStringLiteral("<logentry");
const QString kEndTag = QStringLiteral("</logentry>");

// Lines of the output as a document of their own, read for the entry in them.
QString AsDocument(QStringView lines)
{
    QString document;
    document.reserve(kDeclaration.size() + lines.size());
    document += kDeclaration;
    document += lines;
    return document;
}

// Where the next entry's start tag begins a line at or after `from`, a line's start; -1 for none.
qsizetype EntryStart(QStringView buffer, qsizetype from)
{
    for (qsizetype found = buffer.indexOf(kStartTag, from); found >= 0; found = buffer.indexOf(kStartTag, found + 1)) {
        if (found == from || buffer[found - 1] == u'\r' || buffer[found - 1] == u'\n')
            return found;
    }
    return -1;
}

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
    QString line = QStringLiteral("   ");
    line += xml.RawAttribute(u"action");
    line += QLatin1Char(' ');
    QString source;
    if (!xml.RawAttribute(u"copyfrom-path").isEmpty())
        source = QStringLiteral(" (from ") + xml.Attribute(u"copyfrom-path") + QLatin1Char(':') +
            xml.Attribute(u"copyfrom-rev") + QLatin1Char(')');
    line += xml.ElementText();
    line += source;
    return line;
}

} // namespace

void LogParser::Feed(const QString& piece)
{
    m_Buffer += piece;
    Read(false);
}

void LogParser::Finish()
{
    Read(true);
    // An entry cut off by the run's end is not listed; the messages after its last line tell why.
    if (m_InEntry) {
        const QString rest = AsDocument(QStringView(m_Buffer).sliced(m_Read));
        for (const QString& message : SvnOutput::SplitXml(rest, RunVerdict::Failed).Messages)
            KeepOutside(message);
    }
    m_Buffer.clear();
    m_Read = 0;
    m_InEntry = false;
}

// svn begins each entry's start tag on a line of its own and ends the entry with its end tag.
// Inside an entry a '<' of a value is always escaped, so the end tag found is markup. Outside the
// entries the buffer is read in whole lines only, and an entry once its end tag has come, so where
// the output was cut never matters; what has been read is dropped once per piece.
void LogParser::Read(bool finished)
{
    const QStringView buffer(m_Buffer);
    for (;;) {
        if (!m_InEntry) {
            const qsizetype entry = EntryStart(buffer, m_Read);
            qsizetype linesEnd = entry;
            if (entry < 0) {
                linesEnd = buffer.size();
                if (!finished) {
                    while (linesEnd > m_Read && buffer[linesEnd - 1] != u'\r' && buffer[linesEnd - 1] != u'\n')
                        --linesEnd;
                }
            }
            for (const QStringView line : SvnOutput::Lines(buffer.sliced(m_Read, linesEnd - m_Read))) {
                if (!IsDocumentLine(line))
                    KeepOutside(line.toString());
            }
            m_Read = linesEnd;
            if (entry < 0)
                break;
            m_InEntry = true;
            m_EndSearch = m_Read;
        }
        const qsizetype end = buffer.indexOf(kEndTag, m_EndSearch);
        if (end < 0) {
            // The end tag may be cut: look again where its first character may lie.
            m_EndSearch = std::max(m_Read, buffer.size() - kEndTag.size() + 1);
            break;
        }
        ReadEntry(buffer.sliced(m_Read, end + kEndTag.size() - m_Read));
        m_Read = end + kEndTag.size();
        m_InEntry = false;
    }
    m_Buffer.remove(0, m_Read);
    if (m_InEntry)
        m_EndSearch -= m_Read;
    m_Read = 0;
}

void LogParser::ReadEntry(QStringView text)
{
    // svn's messages are taken out of an entry that holds any (they come between its lines).
    SvnOutput::XmlAnswer answer;
    if (SvnOutput::HasMessageLine(text)) {
        answer = SvnOutput::SplitXml(AsDocument(text), RunVerdict::Succeeded);
        for (const QString& message : answer.Messages)
            KeepOutside(message);
        text = answer.Document;
    }
    auto entry = std::make_shared<LogEntry>();
    entry->Author = QStringLiteral("(no author)");
    entry->Date = QStringLiteral("(no date)");
    QString message;
    XmlScanner xml(text);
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
    message += QLatin1Char('\n');
    entry->Message = std::move(message);
    m_Entries.push_back(std::move(entry));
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

QString LogParser::FormatDate(const QString& date)
{
    const QDateTime local = InfoParser::ConvertDate(date);
    if (!local.isValid())
        return date;
    // Written digit by digit: a format string costs more than the rest of reading an entry.
    const auto digits = [](QChar* at, int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            at[i] = QChar(u'0' + value % 10);
    };
    QString text(QStringLiteral("0000-00-00  -  00:00:00"));
    QChar* out = text.data();
    const QDate day = local.date();
    const QTime time = local.time();
    digits(out, day.year(), 4);
    digits(out + 5, day.month(), 2);
    digits(out + 8, day.day(), 2);
    digits(out + 15, time.hour(), 2);
    digits(out + 18, time.minute(), 2);
    digits(out + 21, time.second(), 2);
    return text;
}
