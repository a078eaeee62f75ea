#pragma once
#include "RunVerdict.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Schedules working-copy items for addition or deletion in as few svn runs as svn allows: the first
// run takes every item, in the given order; when svn refuses an item in a way that ends its run,
// the items it had not handled run again without the refused one, so that one refusal keeps no
// other item from being scheduled.
//
// What svn 1.14 does with several targets:
// - add works through them in their order, each with its own notification line ("A  path", a
//   binary file "A  (bin)  path"). A target that is under version control already or not found
//   is skipped with a warning that names it ("svn: warning: W150002: 'path' is already under
//   version control", "W155010: 'path' not found") and the run goes on, failing at its end. Any
//   other refusal ends the run at that target, those before it added: a folder not under version
//   control ("E150000: Can't find parent directory's node while trying to add 'path'"), a control
//   character in the name ("E160005: ... in path 'a\001b'", the character written as "\" and
//   three octal digits). An item inside a folder that svn refused cannot be added either.
// - delete looks at every target before it changes any: one refusal ("E195006: 'path' has local
//   modifications", "E200005: 'path' is not under version control") refuses the whole run.
// - a refusal of the working copy itself (locked by another svn, an unfinished operation) names no
//   target; every later run would be refused alike, so none follows.
//
// What svn writes of the items it handled arrives in pieces as svn writes it (Read, for the count
// of the items handled); the run's whole answer, svn's messages with it, then decides what the
// next run takes (RunEnded, NextRun). Line ends are CR.
class SchedulingRuns {
public:
    enum class Operation { Add, Delete };

    SchedulingRuns(Operation operation, const QStringList& paths);

    // The paths that the next run takes, in their order; empty when none is left or svn refused
    // the whole last run.
    QStringList NextRun() const;
    // A piece of what the current run writes of the paths it handled, as it arrives. Answers
    // whether Handled grew.
    bool Read(QStringView piece);
    // The current run has ended with `verdict`; `answer` is all that it printed, its messages
    // among it.
    void RunEnded(QStringView answer, RunVerdict verdict);
    // How many of the paths are done with: scheduled, skipped by svn with a warning, or refused.
    int Handled() const { return m_Handled; }

private:
    void ReadLine(QStringView line);
    // The paths that a message line names within quotes, as indexes.
    QList<int> NamedIn(QStringView line) const;
    int IndexOf(const QString& path) const;
    void MarkHandled(int index);
    // Marks the pending paths that lie inside the folder at `index`.
    void MarkContentHandled(int index);

    Operation m_Operation;
    QStringList m_Paths;
    QHash<QString, int> m_Index; // each path, cleaned as svn prints it, to its position
    QList<bool> m_Done;
    QList<int> m_Pending; // the positions the next run takes
    QString m_Partial;    // what the current run wrote after its last line end
    QList<int> m_Refused; // paths that the current run's error lines name
    int m_Handled = 0;
};
