/*
 * Reads svn list --xml into one list of entries per <list> element. ParseListings separates the
 * XML from svn's messages, and ReadListings walks the lists. It hands each <entry> start to
 * ReadEntry, which reads on to that entry's end tag and so leaves the scanner just past it.
 */
#include "ListParser.h"

#include "SvnOutput.h"
#include "XmlScanner.h"

namespace ListParser {

bool ReadEntry(XmlScanner& xml, Entry& entry)
{
    entry = {};
    // The scanner must stand on the <entry> start tag, because its kind attribute is read before
    // moving on.
    const bool folder = xml.Attribute(u"kind") == u"dir";
    bool inCommit = false;
    for (XmlScanner::Token token = xml.Next();; token = xml.Next()) {
        // A document that ends inside an entry is a fault, not a partial entry.
        if (token == XmlScanner::Invalid || token == XmlScanner::EndOfDocument)
            return false;
        if (token == XmlScanner::StartElement) {
            if (xml.Name() == u"name") {
                entry.Name = xml.ElementText();
            } else if (xml.Name() == u"commit") {
                entry.Revision = xml.Attribute(u"revision");
                inCommit = true;
            } else if (inCommit && xml.Name() == u"author") {
                entry.Author = xml.ElementText();
            }
        } else if (token == XmlScanner::EndElement) {
            if (xml.Name() == u"commit") {
                inCommit = false;
            } else if (xml.Name() == u"entry") {
                if (folder)
                    entry.Name += u'/';
                return true;
            }
        }
    }
}

namespace {
// The entries of each <list> element read to its end, in document order; false when the reading
// stopped at a fault of the document (the lists before it are kept).
bool ReadListings(QStringView document, std::vector<std::vector<Entry>>& folders)
{
    XmlScanner xml(document);
    std::vector<Entry> entries;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        if (token == XmlScanner::Invalid)
            return false;
        if (token == XmlScanner::StartElement) {
            if (xml.Name() == u"list") {
                // Entries read outside any <list> are dropped here, and those after the last
                // list's end are never stored.
                entries.clear();
            } else if (xml.Name() == u"entry") {
                Entry entry;
                if (!ReadEntry(xml, entry))
                    return false;
                entries.push_back(std::move(entry));
            }
        } else if (token == XmlScanner::EndElement && xml.Name() == u"list") {
            folders.push_back(std::move(entries));
            entries.clear();
        }
    }
    return true;
}
}

Listings ParseListings(const QString& output, RunVerdict verdict)
{
    Listings listings;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    const bool readable = ReadListings(answer.Document, listings.Folders);
    // Either a failed run or a fault in the XML marks the listings as failed; the folders read
    // before a fault stay.
    listings.HasError = answer.HasError || !readable;
    listings.Failure = answer.ErrorText(output);
    return listings;
}

}
