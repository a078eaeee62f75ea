#include "StatusParser.h"

#include "SvnOutput.h"
#include "XmlScanner.h"

#include <utility>

namespace StatusParser {

namespace {
constexpr qsizetype FlagCount = 7;
constexpr qsizetype LockColumn = 5;
constexpr qsizetype TreeConflictColumn = 6;

// The first column: svn's letter for the item's state (its "item" attribute).
QChar ItemFlag(QStringView item)
{
    static const std::pair<QStringView, QChar> letters[] = {
        {u"modified", u'M'},   {u"unversioned", u'?'}, {u"added", u'A'},      {u"deleted", u'D'},
        {u"conflicted", u'C'}, {u"missing", u'!'},     {u"ignored", u'I'},    {u"replaced", u'R'},
        {u"obstructed", u'~'}, {u"external", u'X'},    {u"incomplete", u'!'},
    };
    for (const auto& [name, letter] : letters) {
        if (item == name)
            return letter;
    }
    return u' '; // normal, none
}

// The second column: the state of the item's properties.
QChar PropertiesFlag(QStringView properties)
{
    if (properties == u"modified")
        return u'M';
    return properties == u"conflicted" ? u'C' : u' ';
}

// The sixth column. Without the repository asked, a lock held here is "K". With it (-u) svn
// compares the lock held here with the repository's: "K" for the same token, "T" for another
// (stolen), "B" when the repository has none (broken), "O" for a lock held elsewhere.
QChar LockFlag(Query query, const QString& here, const QString& repository)
{
    if (query == Query::WorkingCopy || repository.isEmpty())
        return here.isEmpty() ? u' ' : (query == Query::WorkingCopy ? u'K' : u'B');
    if (here.isEmpty())
        return u'O';
    return here == repository ? u'K' : u'T';
}

QChar FlagIf(const XmlScanner& xml, QStringView attribute, QChar flag)
{
    return xml.RawAttribute(attribute) == u"true" ? flag : u' ';
}

// Adds an item per <entry> of the document; false when the document cannot be read.
bool ReadEntries(QStringView document, Query query, StatusCollection& collection)
{
    enum class Part { Other, WorkingCopy, Repository };
    XmlScanner xml(document);
    Part part = Part::Other;
    bool inEntry = false;
    QString path;
    QString flags(FlagCount, u' ');
    QString lockHere;
    QString lockInRepository;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        if (token == XmlScanner::Invalid)
            return false;
        const QStringView name = xml.Name();
        if (token == XmlScanner::StartElement) {
            if (name == u"entry") {
                inEntry = true;
                path = xml.Attribute(u"path");
                flags.fill(u' ');
                lockHere.clear();
                lockInRepository.clear();
            } else if (inEntry && name == u"wc-status") {
                part = Part::WorkingCopy;
                flags[0] = ItemFlag(xml.RawAttribute(u"item"));
                flags[1] = PropertiesFlag(xml.RawAttribute(u"props"));
                flags[2] = FlagIf(xml, u"wc-locked", u'L');
                flags[3] = FlagIf(xml, u"copied", u'+');
                flags[4] = xml.RawAttribute(u"switched") == u"true" ? u'S' : FlagIf(xml, u"file-external", u'X');
                flags[TreeConflictColumn] = FlagIf(xml, u"tree-conflicted", u'C');
            } else if (inEntry && name == u"repos-status") {
                part = Part::Repository;
            } else if (name == u"commit") {
                xml.SkipElement(); // the last change: revision, author and date
            } else if (inEntry && name == u"token" && part != Part::Other) {
                (part == Part::WorkingCopy ? lockHere : lockInRepository) = xml.ElementText();
            }
        } else if (token == XmlScanner::EndElement) {
            if (name == u"wc-status" || name == u"repos-status") {
                part = Part::Other;
            } else if (name == u"entry" && inEntry) {
                inEntry = false;
                flags[LockColumn] = LockFlag(query, lockHere, lockInRepository);
                QString line;
                line.reserve(FlagCount + 1 + path.size());
                line += flags;
                line += u' ';
                line += path;
                collection.Add(std::make_shared<StatusItem>(line, path), path);
            }
        }
    }
    return true;
}

std::shared_ptr<StatusCollection> Failed(const QString& message)
{
    auto collection = std::make_shared<StatusCollection>();
    collection->HasError = true;
    collection->ErrorMessage = message;
    return collection;
}
}

std::shared_ptr<StatusCollection> Parse(const QString& output, Query query, RunVerdict verdict)
{
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    if (answer.HasError || !answer.Messages.isEmpty())
        return Failed(answer.ErrorText(output));
    auto collection = std::make_shared<StatusCollection>();
    if (answer.Document.isEmpty())
        return collection;
    // svn prints no entry in fewer characters: the keys never need rehashing.
    constexpr qsizetype kShortestEntry = 64;
    collection->Reserve(static_cast<int>(answer.Document.size() / kShortestEntry));
    if (!ReadEntries(answer.Document, query, *collection))
        return Failed(answer.ErrorText(output));
    return collection;
}

QStringList TreeConflictVictims(const StatusCollection& collection)
{
    QStringList victims;
    for (int i = 0; i < collection.Count(); ++i) {
        const StatusItem& item = *collection.Item(i);
        if (item.StatusLine.size() > TreeConflictColumn && item.StatusLine[TreeConflictColumn] == u'C')
            victims.append(item.FullFileName);
    }
    return victims;
}

}
