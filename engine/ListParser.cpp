#include "ListParser.h"

#include "SvnOutput.h"

#include "XmlScanner.h"
#include <vector>

namespace ListParser {

namespace {
struct Entry {
    QString name;
    QString revision;
    QString author;
};

// The entries of the listing, or false when the document is not readable.
bool ReadEntries(QStringView document, std::vector<Entry>& entries)
{
    XmlScanner xml(document);
    Entry entry;
    bool folder = false;
    bool inEntry = false;
    bool inCommit = false;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        if (token == XmlScanner::Invalid)
            return false;
        if (token == XmlScanner::StartElement) {
            if (xml.Name() == u"entry") {
                entry = {};
                folder = xml.Attribute(u"kind") == u"dir";
                inEntry = true;
            } else if (inEntry && xml.Name() == u"name") {
                entry.name = xml.ElementText();
            } else if (inEntry && xml.Name() == u"commit") {
                entry.revision = xml.Attribute(u"revision");
                inCommit = true;
            } else if (inCommit && xml.Name() == u"author") {
                entry.author = xml.ElementText();
            }
        } else if (token == XmlScanner::EndElement) {
            if (xml.Name() == u"commit") {
                inCommit = false;
            } else if (xml.Name() == u"entry") {
                if (folder)
                    entry.name += u'/';
                entries.push_back(std::move(entry));
                inEntry = false;
            }
        }
    }
    return true;
}
}

bool Parse(const QString& output, IRepositoryListener& listener)
{
    if (QStringView(output).trimmed().isEmpty())
        return true;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output);
    if (answer.HasError) {
        listener.OnError(answer.ErrorText(output));
        return false;
    }

    // Everything is read first: a listing that fails half-way reports only its error.
    std::vector<Entry> entries;
    if (!ReadEntries(answer.Document, entries)) {
        listener.OnError(answer.ErrorText(output));
        return false;
    }
    for (const Entry& entry : entries)
        listener.OnAddItem(entry.name, entry.revision, entry.author);
    return true;
}

}
