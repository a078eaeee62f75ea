#pragma once
#include "RunVerdict.h"
#include "StatusCollection.h"

#include <QString>
#include <QStringList>
#include <memory>

// Turns the output of `svn status --xml` into a StatusCollection. svn's plain status cannot be
// read unambiguously: a changelist's name is printed as it is, line breaks included, so its lines
// may pose as status lines or as svn's messages. The XML holds every name as data.
namespace StatusParser {

// What the status asked, which decides what a lock held here means: with the repository asked too
// (-u), a lock that the repository no longer knows by this token is broken or stolen.
enum class Query { WorkingCopy, WithUpdates };

// The answer of a run that failed, whose XML cannot be read, or in which svn printed any message
// (svn only warns that a target is no working copy and still ends with status 0) gives an empty
// collection with HasError set and svn's messages as ErrorMessage, never the document around them
// (SvnOutput::XmlAnswer::ErrorText: the whole output only when svn printed no message). Otherwise every entry becomes
// one item, keyed by its path as svn gives it, in document order (the items of each changelist
// after the others), its flags laid out as svn's plain status prints them (StatusItem).
std::shared_ptr<StatusCollection> Parse(const QString& output, Query query, RunVerdict verdict);

// The paths of the items in tree conflict. svn's XML status does not tell an item's kind, and a
// tree conflict's victim may be gone from disk: `svn info --xml` of these paths names it.
QStringList TreeConflictVictims(const StatusCollection& collection);

}
