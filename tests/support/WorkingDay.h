#pragma once
// A user's working day with the whole program, against svnserve on 127.0.0.1 with a user name and
// a password, on names with blanks, quotes, "@" and letters beyond ASCII. The program is started
// twice through its own application object (settings, svn client check, main window, menu bar) and
// driven through its toolbar, menus and windows; only the modal message boxes and questions, the
// folder chooser, the file manager and the outside comparison tools are answered by the walk.
//
// Shared by the GUI test (which checks Failures) and the benchmark (which times it). Needs the host
// application and ARBORLET_PATH; sets HOME and XDG_CONFIG_HOME to private folders while it runs.
#include <QString>
#include <QStringList>

namespace WorkingDay {

struct Options {
    // The folder of the svn client the program falls back on when its setting names none; ""
    // keeps the program's own fallback. The benchmark puts a timing wrapper there.
    QString ClientFolder;
    // Where a picture of the main window on its working copy is saved; "" saves none.
    QString ScreenshotPath;
};

struct Report {
    // One line per check that failed, with its step; empty when the day went as it should.
    QStringList Failures;
    // The steps walked, in order.
    QStringList Steps;
    // Time of the walk from the first start of the program to the end of the second, in
    // milliseconds, and the part of it the walk spent in svn runs of its own that check the
    // program's work against the server and the working copies.
    qint64 ElapsedMs = 0;
    qint64 CheckMs = 0;
};

Report Walk(const Options& options = {});

} // namespace WorkingDay
