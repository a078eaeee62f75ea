#pragma once
#include "RunVerdict.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reading what svn printed. The runner hands over standard and error output merged as they came
// from the pseudo-terminal, every line end as one CR, so svn's own messages ("svn: E...: ...",
// "svn: warning: W...: ...") may stand between the lines of any output, also inside an XML
// document. The parsers take those messages out here and never read them as data.
namespace SvnOutput {

// The lines of an output, split at CR, LF or CR LF. A final line without a line end counts;
// the empty piece after a final line end does not.
QList<QStringView> Lines(QStringView output);

// A message line of svn itself: begins with "svn: ". "svn:" anywhere else (an svnserve URL
// "svn://...", a name, a value) is data. The runner's own words (RunnerMessage) are none.
bool IsMessage(QStringView line);
// Whether any line of the output is one of svn's messages.
bool HasMessageLine(QStringView output);
// A message that reports a failure, i.e. any message but a warning.
bool IsError(QStringView line);
// What to tell the user of a failed run in one line: svn's first message, which names the cause
// ("... is not a working copy", "... run 'cleanup'"; what follows only sums up), or the whole
// output on one line when it holds no message, or the runner's words for a run that failed
// without a message when the output is empty.
QString FirstMessage(QStringView output);
// What to tell the user of a failed run: svn's message lines, or, when it printed none (the
// runner's own words, the command interpreter's), the whole output; without the last line end.
// An empty output gets the runner's words for a run that failed without a message.
QString FailureText(QStringView output);
// svn could not reach the repository or log in to it, so asking again elsewhere on the same
// server fails the same way. svn says so with E170013 "Unable to connect to a repository", and
// the cause on its next message line decides: a refused, lost or timed-out connection, a host not
// found, credentials refused, a certificate not trusted, an ssh tunnel that ended, no repository
// there. Over http svn wraps a path that the server's rules refuse in E170013 too ("Access to
// '...' forbidden"): that cause, like svnserve's "Authorization failed", refuses one path only,
// and another may be readable. The runner's answer for a failed login and for a run that waited
// for input (an ssh that asks on the terminal gets no answer) count as out of reach
// (RunnerMessage::IsOutOfReach).
bool IsUnreachable(QStringView output);

// An XML answer (`--xml`) with svn's messages taken out.
struct XmlAnswer {
    QString Document;      // from "<?xml" to the end of the output, without message lines
    QStringList Messages;  // svn's message lines, in order
    bool HasError = false; // the run failed, or the output holds no XML document
    // What to show the user: the message lines, or the whole output when there are none (for an
    // error with an empty output, the runner's words for a run that failed without a message).
    QString ErrorText(QStringView output) const;
};

// Splits an XML answer of a run with the given verdict: it is an error when the run failed, or
// when its output is no XML document at all. A line inside the text of an element that holds free
// text over several lines (a property value, a lock's owner or comment, an author, a log message,
// a changelist's name) is always document text, whatever it begins with.
XmlAnswer SplitXml(const QString& output, RunVerdict verdict);

}
