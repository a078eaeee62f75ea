#pragma once
#include "FileInformation.h"
#include "RepositoryLocation.h"
#include "RunVerdict.h"
#include "WorkingCopyOpening.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// Reads what `svn info --xml` answers, and svn's dates.
namespace InfoParser {

// The URL and the repository's top of the first item of `svn info --xml`, empty where the answer
// names none. The answer of a run that failed gives svn's messages as the failure and no URLs.
RepositoryLocation ReadLocation(const QString& output, RunVerdict verdict);

// The answer of `svn info --xml --depth immediates` over a working-copy folder and then its
// repository's top: the location from the first item, and of each target the entries inside it,
// as a listing names them (folders with "/"), in svn's listing order. A target's own item begins
// its listing; the items after it whose URLs lie directly inside it are its entries. The location
// stays empty when the first target gave no item.
WorkingCopyOpening ReadOpening(const QString& output, RunVerdict verdict);

// The paths, as svn gives them, of the items of `svn info --xml` whose tree conflict's victim is a
// folder (what svn's status describes as "local dir ..."); read as far as the answer goes.
QStringList TreeConflictFolders(const QString& output, RunVerdict verdict);

// The information of one item from `svn info --xml`: its URL, revision and kind, and the revision,
// author and date of its last change. Every value is data, whatever its lines hold (an author, a
// lock's owner or comment, a changelist's name). A run that failed (an item svn cannot describe,
// an error) gives a record with its empty values, and so does every field svn names none of: an
// item scheduled for addition has no last change, and svn gives its revision as a text.
std::shared_ptr<FileInformation> Parse(const QString& output, RunVerdict verdict);

// A date as svn prints it, to the second. The plain form "2006-09-14 10:11:12 +0200 (Thu, 14 Sep
// 2006)" is local time as printed (the offset and the words after it are not read); the XML form
// "2006-09-14T08:11:12.123456Z" is in UTC and gives that moment in the system's zone, the moment
// the plain form prints. Missing numbers read as 0; a text whose numbers make no valid date and
// time gives a null QDateTime.
QDateTime ConvertDate(const QString& text);

}
