#pragma once
#include "RunEnd.h"

#include <QByteArray>
#include <QString>

// What became of a fetch in which svn wrote a file's bytes straight into a file: read from svn's
// messages (its only output) and the exit status of the run, never from the file.
namespace FetchedFile {

struct Outcome {
    enum class Kind {
        Fetched,  // the file holds the item's content
        NotFound, // the item does not exist at that revision (or the revision does not exist)
        Failed    // any other failure; Message holds svn's error text or the runner's words
    };
    Kind What = Kind::Fetched;
    QString Message; // svn's messages, joined by CR
};

// `output` is what the run printed (svn's messages, line ends as CR); `end` how the run ended. A
// run fails when it printed an error line ("svn: E...", or the command interpreter's "sh: ..."
// when the file cannot be written) or its verdict says so (an exit status other than 0, the
// runner's end). A failure whose messages carry W160013/E160013 (path not found), E195012 (no
// location in that revision), E160006 (no such revision), E155010 (not in the working copy) or
// E195002 (an item added to the working copy and never committed) is NotFound. A run that the
// runner ended at a question is told by the runner's words alone; a failure without a message by
// the runner's words for that.
Outcome Judge(const QString& output, const RunEnd& end);

// `content` with every line end (CR LF, CR or LF) replaced by `separator`. A content holding a NUL
// byte is binary and comes back unchanged, and so does any content when `separator` is empty.
QByteArray WithLineEnds(const QByteArray& content, const QByteArray& separator);

} // namespace FetchedFile
