#pragma once
#include <QStringView>

// Telling svn's own lines from those of another program of the run. The runner merges what every
// program of a run prints on the terminal, so the lines of ssh on svn's tunnel (a banner, a host's
// key, the question it waits on) stand between svn's. svn's own lines have fixed forms: its
// messages, the headings it prints before it connects for a target or an external, the start of an
// XML answer, and what update, switch, check-out and commit report (svn 1.14's item, result and
// summary lines). The runner takes the lines printed since svn's last own line for the question
// that a run stopped at, and the command-output window drops the rows read from them: both ask
// here, so the two always agree. Letter case is ignored, as the command-output parser reads svn's
// lines.
namespace SvnOwnLines {

// Whether svn printed `line` itself.
bool IsOwnLine(QStringView line);

// An item line of update, switch or check-out: action letters and blanks in the first four
// columns, at least one letter among them, then a blank and the path.
bool IsUpdateItemLine(QStringView line);

// Where one of svn's messages ("svn: ...") begins in a line: at its start, or after the progress
// dots that svn prints without a line end ("Transmitting file data .", or dots alone that came
// later); -1 when the line holds none.
qsizetype MessageStart(QStringView line);

} // namespace SvnOwnLines
