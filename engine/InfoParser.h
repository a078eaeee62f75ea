#pragma once
#include "FileInformation.h"
#include "RepositoryLocation.h"
#include "RunVerdict.h"
#include "WorkingCopyOpening.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// Reads the output of `svn info` for one item.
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

// The fields of the labels "URL:", "Revision:", "Last Changed Author:", "Last Changed Rev:",
// "Last Changed Date:" and "Node Kind:" at the start of a line (letter case ignored), each value
// taken after the label and its blank; a later line with the same label wins. Reading stops at the
// lock comment, so its free text cannot pose as a field. An output without these lines (an error)
// gives a record with its empty values.
std::shared_ptr<FileInformation> Parse(const QString& output);

// svn's date text "2006-09-14 10:11:12 +0200 (Thu, 14 Sep 2006)": the date and time as printed,
// taken as local time; the offset and the words after it are not read. A text whose numbers make
// no valid date and time gives a null QDateTime.
QDateTime ConvertDate(const QString& text);

}
