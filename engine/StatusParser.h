#pragma once
#include "RunVerdict.h"
#include "StatusCollection.h"

#include <QString>
#include <memory>

// Turns the output of `svn status` into a StatusCollection.
namespace StatusParser {

// The column layout, which follows the options of the status command.
enum class Format {
    Plain,       // flags, a blank, the path
    WithUpdates, // -u: flags, out-of-date mark, working revision, the path
    Verbose,     // -v (with or without -u): as -u, then last changed revision and author
};

// The output of a run that failed, that begins with one of svn's messages (svn warns that a
// target is no working copy and still ends with status 0) or that holds an error line of svn
// anywhere gives an empty collection with HasError set and the whole output as ErrorMessage.
// Otherwise every status line becomes one item; everything else svn prints (conflict details, move
// notes, changelist and externals headings, the summary, "Status against revision:", warnings,
// blank lines) is skipped; only the details of a tree conflict are read for the kind they give the
// item (StatusItem::ReportedAsFolder).
std::shared_ptr<StatusCollection> Parse(const QString& output, Format format, RunVerdict verdict);

}
