#pragma once
#include "RunEnd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One row of the command-output window: what happened to which item.
struct CommandOutputRow {
    enum class Kind {
        Added,
        Deleted,
        Updated,
        Conflict,
        Merged,
        Restored,
        Skipped,      // update: svn left the item alone ("Skipped 'P' -- Node remains in conflict")
        Transmitting, // commit: "Transmitting file data"
        ClientWord    // commit: an item line, with svn's own word for what it did in Word
    };
    Kind Action = Kind::ClientWord;
    QString Word; // ClientWord only
    QString File; // the last element of the item's path ("" for Transmitting)

    bool operator==(const CommandOutputRow& other) const = default;
};

// The message line of the command-output window: the last error, message or result line read.
struct CommandOutputMessage {
    enum class Kind {
        None,
        Error,             // Text: svn's message without its leading "svn: ", or the runner's words
        LockError,         // Text: the path of a commit refused for want of a lock
        CheckedOut,        // Text: the whole line ("Checked out revision 5.")
        AtRevision,        // Text: the revision number
        UpdatedToRevision, // Text: the revision number
        CommittedRevision  // Text: the line after "Committed revision" (" 7.")
    };
    Kind What = Kind::None;
    QString Text;
    // svn's summary of an update's conflicts and skipped items, its lines as svn printed them
    // joined by CR ("Summary of conflicts:\r  Tree conflicts: 3"); it stays whatever is read after it.
    QString Summary = {};

    // A result line (rather than an error) was read last.
    bool IsResult() const { return What != Kind::None && What != Kind::Error && What != Kind::LockError; }
    bool operator==(const CommandOutputMessage& other) const = default;
};

// Reads the output of svn update, switch and check-out (update mode) or commit (commit mode) as the
// runner hands it over, in pieces cut anywhere. Text is read in whole lines: the unfinished last
// line of a piece waits for the next one (or for Finish), so the result never depends on where
// the output was cut. Text comparisons ignore letter case.
//
// - A line that begins with "svn: ", also after the progress dots that svn prints without a line
//   end ("Transmitting file data .svn: E..."), is one of svn's messages and adds no row; "svn:"
//   anywhere else (a name, an svnserve URL "svn://...") is data. Consecutive message lines form one message: the
//   text of the first after its "svn: " or, when more lines follow, the text of the second after its
//   "svn: " and the lines after it as they are (so the header line of a multi-line error, such as
//   "Commit failed (details follow):", is passed over). A message holding "Cannot verify lock"
//   becomes a LockError with the text between its first two single quotes.
// - Update mode: an item line has action letters and blanks in its first four columns and a blank
//   in the fifth; a "C" in the first (contents), second (properties) or fourth (tree) column gives
//   a Conflict row; otherwise "A", "D", "U" and "G" in the first column give a row, any other (a
//   change of properties alone) none. "Restored 'P'" and "Skipped 'P' ..." give a row (the path is
//   the text between the first and the last single quote). "Checked...", "At revision N." and
//   "Updated to revision N." are result lines; the rows after a result line are not read until
//   the next section of the output ("Fetching external item...", "Updating '...':").
//   "At revision N." before any row means the item was up to date: the parser reports it and
//   reads nothing more. "Summary of conflicts:" and the indented count lines after it become the
//   message's Summary.
// - Commit mode: "Committed revision N." is the result; "Transmitting file data" gives a row;
//   lines of dots and "Committing transaction..." give none; any other line is an item line with
//   svn's word in characters 1 to 15 and the path from character 16.
// - The end of the run: a run that the runner ended at a question on the terminal (ssh asking for
//   a password or whether to trust a host) gets the runner's words as its message, and what was
//   printed since svn's last line of its own (SvnOwnLines, the rule by which the runner finds the
//   question: a message, a heading, an item, result or summary line) is that question: its lines
//   give no rows, also those read before the end, while the rows of svn's lines before it stay. A
//   run that failed without a message of svn gets the runner's words for that.
class CommandOutputParser {
public:
    enum class Mode { Update, Commit };

    explicit CommandOutputParser(Mode mode);

    // Reads the lines that `piece` completes.
    void Feed(QStringView piece);
    // The run has ended as `end` tells: reads its unfinished last line, or leaves out the question
    // the run stopped at.
    void Finish(const RunEnd& end);

    // Every row read so far, in output order.
    const QList<CommandOutputRow>& Rows() const { return m_Rows; }
    const CommandOutputMessage& Message() const { return m_Message; }
    // "At revision N." came before any row; UpToDateRevision is N.
    bool UpToDate() const { return m_UpToDate; }
    QString UpToDateRevision() const { return m_UpToDateRevision; }

    // The last element of a path: without leading blanks, the piece after the last "/", or the
    // one before it when the path ends in "/".
    static QString LastElement(QStringView path);

private:
    void ReadLine(QStringView line);
    void ReadErrorLine(QStringView line);
    void ReadUpdateLine(QStringView line);
    void ReadCommitLine(QStringView line);
    void AddRow(CommandOutputRow::Kind action, const QString& file, const QString& word = QString());
    void SetResult(CommandOutputMessage::Kind what, const QString& text);
    void SetMessage(CommandOutputMessage::Kind what, const QString& text);
    bool ReadSummaryLine(QStringView line);

    Mode m_Mode;
    QString m_Unfinished;               // the text after the last line end
    QStringList m_ErrorLines;           // svn's message lines read since the last other line
    bool m_MessageRead = false;         // svn printed a message line
    qsizetype m_RowsBeforeQuestion = 0; // the rows read up to svn's last line of its own (SvnOwnLines)
    bool m_RowsClosed = false;          // a result line was read: rows wait for the next section
    bool m_InSummary = false;           // the last line read belongs to the summary of conflicts
    bool m_UpToDate = false;
    QString m_UpToDateRevision;
    QList<CommandOutputRow> m_Rows;
    CommandOutputMessage m_Message;
};
