// The queries of SubVersionShell that parse what svn prints into records or callbacks.
#include "ClientVersionParser.h"
#include "InfoParser.h"
#include "ListParser.h"
#include "ListingReader.h"
#include "PropertyCollection.h"
#include "PropertyListParser.h"
#include "StatusCollection.h"
#include "StatusParser.h"
#include "SubVersionShell.h"
#include "framework/files/FolderItem.h"

std::shared_ptr<StatusCollection> SubVersionShell::Status(const QString& path, bool withUpdates, bool notRecursive,
                                                          bool noIgnore, const LocalRoot& root,
                                                          const std::function<void()>& meanwhile)
{
    const QString output = RunCommandIntoFile(
        [&](const FolderItem& destination) {
            return StatusCommand(path, withUpdates, notRecursive, noIgnore, root, destination);
        },
        meanwhile);
    const auto collection = StatusParser::Parse(
        output, withUpdates ? StatusParser::Query::WithUpdates : StatusParser::Query::WorkingCopy, m_LastRun);
    // svn's XML status tells no kinds; an item in tree conflict may be gone from disk, and then svn's
    // information on the conflict is all that tells a folder.
    if (const QStringList victims = StatusParser::TreeConflictVictims(*collection); !victims.isEmpty()) {
        const QString information = RunCommand(InfoXmlCommand(victims));
        for (const QString& folder : InfoParser::TreeConflictFolders(information, m_LastRun)) {
            if (const auto item = collection->Item(folder))
                item->ReportedAsFolder = true;
        }
    }
    return collection;
}

// svn prints its warnings and errors on the same terminal as the XML, so they may stand between
// its lines; the parser takes them out (SvnOutput::SplitXml) and reports the errors.
std::shared_ptr<PropertyCollection> SubVersionShell::PropList(const QString& path, const LocalRoot& root)
{
    const QString output = RunCommand(PropListCommand(path, root));
    return PropertyListParser::Parse(output, m_LastRun);
}

QString SubVersionShell::List(const QString& url, int revision, bool recursive, bool verbose, const LocalRoot& root)
{
    return RunCommand(ListCommand(url, revision, recursive, verbose, root));
}

// The listing as XML: full names and authors whatever they hold, no entry for the folder itself.
// The XML always carries each entry's revision and author, and svn refuses -v beside --xml, so the
// verbose flag has nothing left to ask for.
bool SubVersionShell::List(const QString& url, int revision, bool recursive, bool /*verbose*/, const LocalRoot& root,
                           IRepositoryListener& listener, const std::function<void()>& meanwhile)
{
    ListingReader reader(listener);
    const QString output = RunListing(QStringList{url}, revision, recursive, root, meanwhile,
                                      [&reader](QStringView written) { reader.Read(written); });
    return reader.Finish(output, m_LastRun);
}

ListParser::Listings SubVersionShell::ListFolders(const QStringList& urls, int revision, const LocalRoot& root)
{
    const QString output = RunListing(urls, revision, false, root);
    return ListParser::ParseListings(output, m_LastRun);
}

// The XML goes into a private file and svn's messages come first; the parsers read both.
QString SubVersionShell::RunListing(const QStringList& urls, int revision, bool recursive, const LocalRoot& root,
                                    const std::function<void()>& meanwhile, const WhileWriting& whileWriting)
{
    return RunCommandIntoFile(
        [&](const FolderItem& destination) { return ListXmlCommand(urls, revision, recursive, root, destination); },
        meanwhile, whileWriting);
}

double SubVersionShell::GetClientToolsVersion()
{
    if (m_ClientToolVersion == 0) {
        const QString output = RunCommand(VersionCommand());
        m_ClientToolVersion = ClientVersionParser::Parse(output, m_LastRun);
    }
    return m_ClientToolVersion;
}
