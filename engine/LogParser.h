#pragma once
#include "RunEnd.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One revision of `svn log -v` output.
class LogEntry {
public:
    QString Revision; // the number alone ("6")
    QString Author;   // "(no author)" when the revision has none
    QString Date;     // date and time joined by "  -  "; "(no date)" when the revision has none
    // The changed-path lines exactly as svn printed them ("   A /trunk/b.txt (from /trunk/a.txt:3)").
    QStringList ChangedPaths;
    // The log message, every line followed by "\n".
    QString Message;
};

// Reads the output of `svn log -v` as the runner hands it over, in pieces cut anywhere: the
// unfinished last line waits for the next piece (or Finish), so the entries never depend on
// where the output was cut. Line ends may be CR, LF or CR LF.
//
// An entry begins at a line of 72 hyphens; the next line that begins with "r" is its header
// "rN | author | date | M lines" (the entry is listed from then on); "Changed paths:" opens the
// changed paths, which end at a blank line; then comes the message. The message is exactly the
// header's M lines long, so a message line of hyphens is message text, not a new entry. A header
// without a line count takes every line up to the next separator. Lines outside an entry (svn's
// warnings and errors, before the first separator or after an entry's last line) are kept apart
// from the entries.
class LogParser {
public:
    void Feed(const QString& piece);
    // The output has ended: handles a last line without a line end.
    void Finish();

    // The entries whose header has been read, in output order. An entry keeps filling as more
    // of its lines arrive.
    const std::vector<std::shared_ptr<LogEntry>>& Entries() const { return m_Entries; }

    // What to tell the user of the run once it has ended as `end` tells (after Finish): svn's
    // messages when the run failed, empty when it did what was asked. A run failed when its verdict
    // says so (an exit status other than 0, or the runner's end of the run) or it printed an error
    // line ("svn: E...") outside the entries; a line of an entry's message is data, whatever it
    // begins with. Without a message of svn the lines printed outside the entries are told. A run
    // that the runner ended at a question is told by the runner's words alone: the lines outside
    // the entries are then the question, which the words tell.
    QString Failure(const RunEnd& end) const;

    // The date column: the first two words of svn's date field joined by "  -  " (date and
    // time; the zone and the weekday are dropped); a field without a time stays as it is.
    static QString FormatDate(const QString& field);

private:
    enum class State { Outside, AfterSeparator, AfterHeader, ChangedPaths, Message };

    void HandleLine(const QString& line);
    void ReadHeader(const QString& line);
    void KeepOutside(const QString& line);

    std::vector<std::shared_ptr<LogEntry>> m_Entries;
    std::shared_ptr<LogEntry> m_Current;
    State m_State = State::Outside;
    int m_MessageLinesLeft = -1; // -1: the header gave no count
    QStringList m_Outside;       // the lines outside every entry, blank ones aside
    QString m_Unfinished;
    bool m_LastWasCr = false; // the previous piece ended in CR: an LF at the start completes a CR LF
};
