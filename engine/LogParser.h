#pragma once
#include "RunEnd.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// One revision of `svn log -v --xml` output.
class LogEntry {
public:
    QString Revision; // the number alone ("6")
    QString Author;   // "(no author)" when the revision has none
    QString Date;     // local date and time joined by "  -  "; "(no date)" when the revision has none
    // The changed paths as svn's plain log prints them ("   A /trunk/b.txt (from /trunk/a.txt:3)").
    QStringList ChangedPaths;
    // The log message, every line followed by "\n".
    QString Message;
};

// Reads the output of `svn log -v --xml` as the runner hands it over, in pieces cut anywhere: the
// unfinished last line waits for the next piece (or Finish), so the entries never depend on where
// the output was cut. Line ends may be CR, LF or CR LF.
//
// svn's plain log cannot be read unambiguously: an author is printed as it is, line breaks and "|"
// included, so its lines may pose as headers, separators or svn's messages. The XML holds every
// value as data. svn prints each revision as one <logentry> element, whole; an entry is listed
// once its end tag has been read (one cut off by the run's end is not). Lines outside the entries
// (svn's warnings and errors, what the runner adds) are kept apart from the entries; the
// document's own lines are not kept.
class LogParser {
public:
    void Feed(const QString& piece);
    // The output has ended: handles a last line without a line end.
    void Finish();

    // The entries read, in output order.
    const std::vector<std::shared_ptr<LogEntry>>& Entries() const { return m_Entries; }

    // What to tell the user of the run once it has ended as `end` tells (after Finish): svn's
    // messages when the run failed, empty when it did what was asked. A run failed when its verdict
    // says so (an exit status other than 0, or the runner's end of the run) or it printed an error
    // line ("svn: E...") outside the entries; a line of an entry's message is data, whatever it
    // begins with. Without a message of svn the lines printed outside the entries are told. A run
    // that the runner ended at a question is told by the runner's words alone: the lines outside
    // the entries are then the question, which the words tell.
    QString Failure(const RunEnd& end) const;

    // The date column for svn's XML date ("2026-01-02T03:04:05.123456Z", in UTC, read as
    // InfoParser::ConvertDate reads it): the local date and time joined by "  -  ". A text that is
    // no date stays as it is.
    static QString FormatDate(const QString& date);

private:
    void Read(bool finished);
    void ReadEntry(QStringView text);
    void KeepOutside(const QString& line);

    std::vector<std::shared_ptr<LogEntry>> m_Entries;
    QString m_Buffer;          // the output not read yet, from a line's start
    qsizetype m_Read = 0;      // how far the buffer has been read
    bool m_InEntry = false;    // the buffer's next line begins an entry whose end tag has not come yet
    qsizetype m_EndSearch = 0; // where to look on for the entry's end tag
    QStringList m_Outside;     // the lines outside every entry, blank ones aside
};
