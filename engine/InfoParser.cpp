/*
 * Reads the XML that svn info prints, and svn's date text, into the engine's records. Each reader
 * first lets SvnOutput::SplitXml separate the XML document from svn's messages, then walks it
 * token by token with XmlScanner. It tracks whether it is inside <repository> or <commit>, so a
 * <root>, <author> or <date> is taken only where it belongs. ReadOpening also turns the flat
 * sequence of items into one sorted listing per target.
 */
#include "InfoParser.h"

#include "RepositoryUrl.h"
#include "SvnOutput.h"
#include "XmlScanner.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace InfoParser {

namespace {
// The decimal number at the start of a text; 0 when there is none.
int LeadingNumber(QStringView text)
{
    qsizetype digits = 0;
    // Only ASCII digits count, although QChar::isDigit also accepts the digits of other scripts.
    while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    // A run of digits too long for an int makes toInt fail, and that also reads as 0.
    return digits == 0 ? 0 : text.first(digits).toInt();
}

// A number of the date text at fixed characters, counted from 1.
int DateField(QStringView text, qsizetype first, qsizetype length)
{
    if (text.size() < first)
        return 0;
    // In "2006-09-14 10:11:12", first 6 and length 2 slice "09" and give 9. The min clamps the
    // slice at the text's end, so in "2006-09-1" the day reads as 1.
    return LeadingNumber(text.sliced(first - 1).first(std::min(length, text.size() - first + 1)));
}

// The name of the item at `url` when it lies directly inside the folder at `folderUrl` (both as
// svn prints them, percent-encoded); empty otherwise.
QString NameInside(const QString& url, const QString& folderUrl)
{
    // The "/" right after the prefix keeps ".../trunk2" from counting as inside ".../trunk". The
    // size test leaves at least one character of name.
    if (folderUrl.isEmpty() || url.size() <= folderUrl.size() + 1 || !url.startsWith(folderUrl) ||
        url.at(folderUrl.size()) != QLatin1Char('/'))
        return {};
    const QString name = url.mid(folderUrl.size() + 1);
    return name.contains(QLatin1Char('/')) ? QString() : RepositoryUrl::Decoded(name);
}

// svn lists a folder's entries by their names' UTF-8 bytes.
void SortAsListed(std::vector<ListParser::Entry>& entries)
{
    auto key = [](const ListParser::Entry& entry) {
        // The trailing "/" that marks a folder is dropped, so a folder sorts by its own name;
        // comparing bytes puts "B" before "a".
        return (entry.Name.endsWith(QLatin1Char('/')) ? entry.Name.chopped(1) : entry.Name).toUtf8();
    };
    std::sort(entries.begin(), entries.end(),
              [&](const ListParser::Entry& a, const ListParser::Entry& b) { return key(a) < key(b); });
}
}

RepositoryLocation ReadLocation(const QString& output, RunVerdict verdict)
{
    RepositoryLocation location;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    if (answer.HasError) {
        location.Failure = answer.ErrorText(output);
        return location;
    }
    XmlScanner xml(answer.Document);
    bool inRepository = false;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument && token != XmlScanner::Invalid;
         token = xml.Next()) {
        // Only the first <entry> is read.
        if (token == XmlScanner::EndElement && xml.Name() == u"entry")
            break;
        if (token == XmlScanner::EndElement && xml.Name() == u"repository")
            inRepository = false;
        if (token != XmlScanner::StartElement)
            continue;
        if (xml.Name() == u"repository")
            inRepository = true;
        else if (xml.Name() == u"url" && location.Url.isEmpty())
            location.Url = xml.ElementText();
        else if (inRepository && xml.Name() == u"root")
            location.RootUrl = xml.ElementText();
    }
    return location;
}

WorkingCopyOpening ReadOpening(const QString& output, RunVerdict verdict)
{
    WorkingCopyOpening opening;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    // The error flag and text are set here, yet the document is still read, so the items before a
    // failure are kept.
    opening.Listings.HasError = answer.HasError;
    opening.Listings.Failure = answer.ErrorText(output);
    std::vector<std::vector<ListParser::Entry>>& folders = opening.Listings.Folders;
    QString folderUrl;
    // Each item once read: a target's own item begins a folder; the others are its entries.
    auto place = [&](const QString& url, const QString& root, bool folder, ListParser::Entry entry) {
        // folderUrl stays empty until the first target is placed, so NameInside fails at first and
        // folders.back() is reached only once a listing exists.
        if (const QString name = NameInside(url, folderUrl); !name.isEmpty()) {
            entry.Name = folder ? name + QLatin1Char('/') : name;
            folders.back().push_back(std::move(entry));
            return;
        }
        // Only the very first item gives the location; each later item that is not a child starts
        // a new target's listing.
        if (folders.empty())
            opening.Location = {url, root, QString()};
        folderUrl = url;
        folders.emplace_back();
    };
    XmlScanner xml(answer.Document);
    QString url;
    QString root;
    bool folder = false;
    ListParser::Entry entry;
    bool inRepository = false;
    bool inCommit = false;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        // Unlike the other readers, this one reports a fault in the document through HasError,
        // keeping the listings read so far.
        if (token == XmlScanner::Invalid) {
            opening.Listings.HasError = true;
            break;
        }
        if (token == XmlScanner::StartElement) {
            if (xml.Name() == u"entry") {
                // Cleared for each entry, so a previous item's URL, root, revision or author never
                // carries over to an item that lacks them.
                url.clear();
                root.clear();
                entry = {};
                folder = xml.Attribute(u"kind") == u"dir";
            } else if (xml.Name() == u"url") {
                url = xml.ElementText();
            } else if (xml.Name() == u"repository") {
                inRepository = true;
            } else if (inRepository && xml.Name() == u"root") {
                root = xml.ElementText();
            } else if (xml.Name() == u"commit") {
                entry.Revision = xml.Attribute(u"revision");
                inCommit = true;
            } else if (inCommit && xml.Name() == u"author") {
                entry.Author = xml.ElementText();
            }
        } else if (token == XmlScanner::EndElement) {
            if (xml.Name() == u"repository")
                inRepository = false;
            else if (xml.Name() == u"commit")
                inCommit = false;
            else if (xml.Name() == u"entry")
                place(url, root, folder, std::move(entry));
        }
    }
    // Entries go in by document order; sorting makes each listing follow svn's listing order.
    for (std::vector<ListParser::Entry>& entries : folders)
        SortAsListed(entries);
    return opening;
}

QStringList TreeConflictFolders(const QString& output, RunVerdict verdict)
{
    QStringList folders;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    XmlScanner xml(answer.Document);
    QString path;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument && token != XmlScanner::Invalid;
         token = xml.Next()) {
        if (token != XmlScanner::StartElement)
            continue;
        // Each tree conflict is credited to the path of the <entry> started last.
        if (xml.Name() == u"entry")
            path = xml.Attribute(u"path");
        else if (xml.Name() == u"tree-conflict" && xml.Attribute(u"kind") == u"dir")
            folders.append(path);
    }
    return folders;
}

std::shared_ptr<FileInformation> Parse(const QString& output, RunVerdict verdict)
{
    auto info = std::make_shared<FileInformation>();
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    // A failed answer gives the default record: empty URL and author, revisions 0, a null date,
    // not a directory.
    if (answer.HasError)
        return info;
    XmlScanner xml(answer.Document);
    bool inCommit = false;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument && token != XmlScanner::Invalid;
         token = xml.Next()) {
        if (token == XmlScanner::EndElement && xml.Name() == u"entry")
            break;
        if (token == XmlScanner::EndElement && xml.Name() == u"commit")
            inCommit = false;
        if (token != XmlScanner::StartElement)
            continue;
        const QStringView name = xml.Name();
        if (name == u"entry") {
            // A revision that is not a number reads as 0 through LeadingNumber.
            info->CurrentRevision = LeadingNumber(xml.RawAttribute(u"revision"));
            // Any kind other than "file", a missing attribute included, counts as a directory.
            info->IsDirectory = xml.RawAttribute(u"kind") != u"file";
        } else if (name == u"url" && info->URL.isEmpty()) {
            info->URL = xml.ElementText();
        } else if (name == u"commit") {
            info->LastChangedRevision = LeadingNumber(xml.RawAttribute(u"revision"));
            inCommit = true;
        } else if (inCommit && name == u"author") {
            info->LastChangedAuthor = xml.ElementText();
        } else if (inCommit && name == u"date") {
            info->LastChangedDate = ConvertDate(xml.ElementText());
        }
    }
    return info;
}

QDateTime ConvertDate(const QString& text)
{
    const QStringView date = QStringView(text).trimmed();
    // Both forms have fixed positions: the year at characters 1 to 4, then month, day, hour,
    // minutes and seconds two characters each.
    const QDate day(DateField(date, 1, 4), DateField(date, 6, 2), DateField(date, 9, 2));
    const QTime time(DateField(date, 12, 2), DateField(date, 15, 2), DateField(date, 18, 2));
    // Missing fields read as 0, so a truncated text such as "2006-09" gets day 0 and a null
    // result.
    if (!day.isValid() || !time.isValid())
        return {};
    // The XML form: "T" between date and time, then the fraction of the second and "Z".
    constexpr qsizetype kLength = 19;
    // Character 11 is "T" in the XML form and a blank in the plain one. "2006-09-14T08:11:12" has
    // no more than 19 characters, so it stays local.
    const bool universal = date.size() > kLength && date[10] == u'T' && date.endsWith(u'Z');
    if (!universal)
        return QDateTime(day, time, Qt::LocalTime);
    // The system's zone read once: asking the C library for each date reads its zone file anew,
    // and the log reads thousands. The moment carries the zone's offset then, which the local
    // clock shows.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime utc(day, time, Qt::UTC);
    // The offset is the zone's at that moment: 08:11:12 UTC in a zone at +02:00 gives 10:11:12
    // +02:00.
    return utc.toOffsetFromUtc(zone.offsetFromUtc(utc));
}

}
