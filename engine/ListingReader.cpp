#include "ListingReader.h"

#include "ListParser.h"
#include "SvnOutput.h"
#include "XmlScanner.h"

namespace {
constexpr QStringView kEntryStart = u"<entry";
constexpr QStringView kEntryEnd = u"</entry>";
} // namespace

ListingReader::ListingReader(IRepositoryListener& listener) : m_Listener(listener) {}

void ListingReader::Read(QStringView written)
{
    // Entries hold no entry, and their tags are the only places where these words stand (a "<" of
    // a name or an author is written as a reference).
    while (!m_Faulty) {
        const qsizetype start = written.indexOf(kEntryStart, m_Read);
        const qsizetype end = start < 0 ? -1 : written.indexOf(kEntryEnd, start);
        if (end < 0)
            return;
        const qsizetype stop = end + kEntryEnd.size();
        XmlScanner xml(written.sliced(start, stop - start));
        ListParser::Entry entry;
        m_Faulty =
            xml.Next() != XmlScanner::StartElement || xml.Name() != u"entry" || !ListParser::ReadEntry(xml, entry);
        m_Read = stop;
        if (!m_Faulty)
            m_Listener.OnAddItem(entry.Name, entry.Revision, entry.Author);
    }
}

bool ListingReader::Finish(const QString& output, RunVerdict verdict)
{
    if (verdict == RunVerdict::Succeeded && QStringView(output).trimmed().isEmpty())
        return true;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    // A listing that svn wrote to its end closes its document.
    const bool complete = QStringView(answer.Document).trimmed().endsWith(u"</lists>");
    if (!answer.HasError && !m_Faulty && complete)
        return true;
    m_Listener.OnError(answer.ErrorText(output));
    return false;
}
