/*
 * Drives CommandOutputParser over svn's commit, update and check-out output and compares its rows,
 * closing message and up-to-date answer against tables and recorded runs. Each run goes through
 * Read, which feeds the pieces, calls Finish with how the run ended and then reads the accessors.
 * ReadCutEverywhere repeats Read with the output split at every position and one character at a
 * time, so every case also checks that partial lines survive across Feed calls. The last test
 * passes a RunEnd to show how a failed or interrupted run replaces or fills in the message.
 */
#include "engine/CommandOutputParser.h"
#include "RecordedOutput.h"

#include <gtest/gtest.h>

#include <ostream>

using Mode = CommandOutputParser::Mode;
using Row = CommandOutputRow;
using RowKind = CommandOutputRow::Kind;
using Message = CommandOutputMessage;
using MessageKind = CommandOutputMessage::Kind;

// GoogleTest calls a PrintTo for the type to show a failing row as its kind number, word and file
// instead of raw bytes.
inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << "(" << int(row.Action) << " " << row.Word.toStdString() << " | " << row.File.toStdString() << ")";
}

// The same for a message: its kind number, text and summary, so a mismatch in any of the three
// shows in the failure.
inline void PrintTo(const Message& message, std::ostream* out)
{
    *out << "(" << int(message.What) << " " << message.Text.toStdString() << " | " << message.Summary.toStdString()
         << ")";
}

namespace {

// Everything one parse yields, gathered so that the cut-anywhere check can compare whole readings
// at once while the tables compare field by field.
struct Outcome {
    QList<Row> rows;
    Message message;
    bool upToDate = false;
    QString upToDateRevision;

    // The defaulted comparison walks the members in order, so two outcomes match only when rows,
    // message, flag and revision all agree; it relies on == for Row and Message.
    bool operator==(const Outcome& other) const = default;
};

// The call order is fixed: every piece goes through Feed, then Finish receives the run's end, and
// only then are the results read.
Outcome Read(Mode mode, const QStringList& pieces, const RunEnd& end = {})
{
    CommandOutputParser parser(mode);
    for (const QString& piece : pieces)
        parser.Feed(piece);
    parser.Finish(end);
    return {parser.Rows(), parser.Message(), parser.UpToDate(), parser.UpToDateRevision()};
}

// Reads the output whole, then cut at every offset into two pieces and into single characters:
// every reading must give the same outcome, which is answered.
Outcome ReadCutEverywhere(Mode mode, const QString& output, const RunEnd& end = {})
{
    // The whole reading is the reference every split reading must equal, and it is what the caller
    // checks against its expectations.
    const Outcome whole = Read(mode, {output}, end);
    // The cut runs up to and including the size, so empty first and last pieces are fed too: for
    // "ab" the splits are ("", "ab"), ("a", "b") and ("ab", ""); a CR LF pair split across two
    // pieces is among them.
    for (qsizetype cut = 0; cut <= output.size(); ++cut)
        EXPECT_EQ(Read(mode, {output.left(cut), output.mid(cut)}, end), whole) << "cut at " << cut;
    QStringList characters;
    for (QChar c : output)
        characters.append(QString(c));
    // The smallest possible feeds check that no state is lost between calls, such as a CR arriving
    // apart from its LF.
    EXPECT_EQ(Read(mode, characters, end), whole) << "one character at a time";
    return whole;
}

// Item rows carry an empty word; of these two helpers, only Word builds rows of kind ClientWord,
// which hold the commit word svn printed.
Row Item(RowKind kind, const QString& file) { return {kind, QString(), file}; }
// The word keeps the whole column text, such as "Adding  (bin)", with the file name after it.
Row Word(const QString& word, const QString& file) { return {RowKind::ClientWord, word, file}; }

// One row of the table; left out of a brace list, message and upToDateRevision start empty, so
// most cases list only what they expect to see.
struct Case {
    const char* name;
    Mode mode;
    QString output;
    QList<Row> rows;
    Message message;
    QString upToDateRevision = {}; // set: the parser reports the item up to date at this revision
};

} // namespace

TEST(CommandOutputParser, ReadsTheOutputTable)
{
    // "Sending" has 7 characters, so leftJustified(15) adds 8 blanks and the path starts at column
    // 15, as in "Adding         /wc/a" below.
    const QString word = QStringLiteral("Sending");
    // Among the expectations: the file is the last path component, so "/wc/new/" gives "new" and
    // "plain" stays "plain". A committed revision keeps the text after "Committed revision" ("
    // 7."), while update results keep the bare number ("12"). A change in the properties column
    // alone gives no row, a C in any column gives Conflict, and E and R give none. Rows after a
    // result line are dropped until a new section heading. In a block of several svn: lines, the
    // message starts at the second.
    const Case cases[] = {
        {"commit item, transmitting, result",
         Mode::Commit,
         word.leftJustified(15) + "/wc/dir/file.c\rTransmitting file data .\rCommitted revision 7.\r",
         {Word(word, "file.c"), Item(RowKind::Transmitting, "")},
         {MessageKind::CommittedRevision, " 7."}},
        {"commit dots from a later piece",
         Mode::Commit,
         "..\rCommitted revision 7.\r",
         {},
         {MessageKind::CommittedRevision, " 7."}},
        {"commit transaction line",
         Mode::Commit,
         "Adding         /wc/a\rCommitting transaction...\r",
         {Word("Adding", "a")},
         {}},
        {"commit binary item", Mode::Commit, "Adding  (bin)  /wc/p.png\r", {Word("Adding  (bin)", "p.png")}, {}},
        {"up to date", Mode::Update, "At revision 12.\r", {}, {}, "12"},
        {"up to date after the updating line", Mode::Update, "Updating '/wc':\rAt revision 12.\r", {}, {}, "12"},
        {"updated",
         Mode::Update,
         "U    /wc/a.txt\rUpdated to revision 12.\r",
         {Item(RowKind::Updated, "a.txt")},
         {MessageKind::UpdatedToRevision, "12"}},
        {"at revision after a row",
         Mode::Update,
         "A    /wc/b\rAt revision 12.\r",
         {Item(RowKind::Added, "b")},
         {MessageKind::AtRevision, "12"}},
        {"row after the result line",
         Mode::Update,
         "Updated to revision 12.\rA    /wc/b.txt\r",
         {},
         {MessageKind::UpdatedToRevision, "12"}},
        {"rows again in a new section",
         Mode::Update,
         "A    /wc/a\rChecked out external at revision 3.\r\rFetching external item into '/wc/x':\r"
         "A    /wc/x/b\rChecked out revision 5.\r",
         {Item(RowKind::Added, "a"), Item(RowKind::Added, "b")},
         {MessageKind::CheckedOut, "Checked out revision 5."}},
        {"restored", Mode::Update, "Restored '/wc/dir/b.txt'\r", {Item(RowKind::Restored, "b.txt")}, {}},
        {"path ending in a slash", Mode::Update, "A    /wc/new/\r", {Item(RowKind::Added, "new")}, {}},
        {"path without a slash", Mode::Update, "D    plain\r", {Item(RowKind::Deleted, "plain")}, {}},
        {"properties alone", Mode::Update, " U   /wc/c.txt\r", {}, {}},
        {"text and properties", Mode::Update, "UU   /wc/c.txt\r", {Item(RowKind::Updated, "c.txt")}, {}},
        {"merged and conflict",
         Mode::Update,
         "G    /wc/m\rC    /wc/c\r",
         {Item(RowKind::Merged, "m"), Item(RowKind::Conflict, "c")},
         {}},
        {"existed and replaced give no row", Mode::Update, "E    /wc/e\rR    /wc/r\r", {}, {}},
        {"conflicts of the tree, the properties and both",
         Mode::Update,
         "   C /wc/exe.sh\r C   /wc/p.txt\rC  C /wc/both\rUC   /wc/u.txt\r",
         {Item(RowKind::Conflict, "exe.sh"), Item(RowKind::Conflict, "p.txt"), Item(RowKind::Conflict, "both"),
          Item(RowKind::Conflict, "u.txt")},
         {}},
        // Changes svn put below a folder in a tree conflict reach only its base, not the files.
        {"changes below a tree conflict give no row", Mode::Update, "   A /wc/newdir/x\r   U /wc/newdir/y\r", {}, {}},
        {"skipped items make the update no up-to-date one",
         Mode::Update,
         "Updating '/wc':\rSkipped '/wc/it's.txt' -- Node remains in conflict\rSkipped missing target: '/wc/gone'\r"
         "Skipped '/wc/plain'\rAt revision 4.\r",
         {Item(RowKind::Skipped, "it's.txt"), Item(RowKind::Skipped, "gone"), Item(RowKind::Skipped, "plain")},
         {MessageKind::AtRevision, "4"}},
        {"restored name with a quote",
         Mode::Update,
         "Restored '/wc/it's.txt'\r",
         {Item(RowKind::Restored, "it's.txt")},
         {}},
        {"summary of conflicts after the result",
         Mode::Update,
         "C    /wc/a\rUpdated to revision 3.\rSummary of conflicts:\r  Text conflicts: 1\r  Tree conflicts: 1\r",
         {Item(RowKind::Conflict, "a")},
         {MessageKind::UpdatedToRevision, "3", "Summary of conflicts:\r  Text conflicts: 1\r  Tree conflicts: 1"}},
        {"summary kept under a later error",
         Mode::Update,
         "Skipped '/wc/a'\rSummary of conflicts:\r  Skipped paths: 1\rsvn: E1: failed\r  indented\r",
         {Item(RowKind::Skipped, "a")},
         {MessageKind::Error, "E1: failed", "Summary of conflicts:\r  Skipped paths: 1"}},
        {"check-out",
         Mode::Update,
         "A    /wc/trunk/a.txt\rChecked out revision 3.\r",
         {Item(RowKind::Added, "a.txt")},
         {MessageKind::CheckedOut, "Checked out revision 3."}},
        {"lock refused",
         Mode::Commit,
         "svn: E195022: Commit failed (details follow):\r"
         "svn: E160037: Cannot verify lock on path '/trunk/a.txt'; no matching lock-token available\r",
         {},
         {MessageKind::LockError, "/trunk/a.txt"}},
        // svn's messages begin a line; "svn:" elsewhere (a name, an svnserve URL) is data.
        {"svn: inside an item line", Mode::Update, "A    /wc/svn://x\r", {Item(RowKind::Added, "x")}, {}},
        {"svn: inside names of an update",
         Mode::Update,
         "Updating '/wc/svn:x':\rU    /wc/svn:x/a\rUpdated to revision 2.\r",
         {Item(RowKind::Updated, "a")},
         {MessageKind::UpdatedToRevision, "2"}},
        {"an svnserve URL in the first line of an error",
         Mode::Update,
         "Updating '/wc':\rsvn: E170013: Unable to connect to a repository at URL 'svn://127.0.0.1:1/trunk'\r"
         "svn: E000111: Can't connect to host '127.0.0.1': Connection refused\r",
         {},
         {MessageKind::Error, "E000111: Can't connect to host '127.0.0.1': Connection refused"}},
        {"an svnserve URL in a lone error line",
         Mode::Commit,
         "svn: E170001: Authorization failed for 'svn://h/r'\r",
         {},
         {MessageKind::Error, "E170001: Authorization failed for 'svn://h/r'"}},
        {"an error block keeps its later lines",
         Mode::Update,
         "svn: E1: one\rsvn: E2: two\rsvn: E3: three\r",
         {},
         {MessageKind::Error, "E2: two\rsvn: E3: three"}},
        {"a new error block",
         Mode::Update,
         "svn: E1: one\rU    /wc/a\rsvn: warning: W2: two\r",
         {Item(RowKind::Updated, "a")},
         {MessageKind::Error, "warning: W2: two"}},
        {"letters ignore case",
         Mode::Update,
         "u    /wc/a\rupdated TO revision 4.\r",
         {Item(RowKind::Updated, "a")},
         {MessageKind::UpdatedToRevision, "4"}},
        {"CR LF and blank lines", Mode::Update, "\r\nU    /wc/a\r\n\r\n", {Item(RowKind::Updated, "a")}, {}},
        {"empty output", Mode::Commit, "", {}, {}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's name to every failure raised in this loop body, including
        // those inside ReadCutEverywhere.
        SCOPED_TRACE(c.name);
        const Outcome outcome = ReadCutEverywhere(c.mode, c.output);
        EXPECT_EQ(outcome.rows, c.rows);
        EXPECT_EQ(outcome.message, c.message);
        // The revision defaults to a null QString, so only cases that name one, such as "12",
        // expect the up-to-date flag.
        EXPECT_EQ(outcome.upToDate, !c.upToDateRevision.isNull());
        EXPECT_EQ(outcome.upToDateRevision, c.upToDateRevision);
    }
}

TEST(CommandOutputParser, ReadsRecordedOutputsCutAnywhere)
{
    // Each recording that RecordedOutput loads by name goes through the same split-everywhere
    // check before its rows and message are compared.
    const Outcome incoming = ReadCutEverywhere(Mode::Update, RecordedOutput("update-incoming"));
    EXPECT_EQ(incoming.rows,
              (QList<Row>{Item(RowKind::Restored, "gone.txt"), Item(RowKind::Deleted, "old.txt"),
                          Item(RowKind::Merged, "merge.txt"), Item(RowKind::Updated, "a.txt"),
                          Item(RowKind::Conflict, "b.txt"), Item(RowKind::Added, "new.txt"),
                          Item(RowKind::Added, "newdir"), Item(RowKind::Added, "x.txt")}));
    // A conflict summary after the result becomes the message's third field, with its lines joined
    // by CR and its final line end dropped, while the revision stays "3".
    EXPECT_EQ(incoming.message,
              (Message{MessageKind::UpdatedToRevision, "3", "Summary of conflicts:\r  Text conflicts: 1"}));

    // svn's search for the tree conflict's details writes its progress with bare CRs.
    const Outcome treeConflict = ReadCutEverywhere(Mode::Update, RecordedOutput("update-tree-conflict"));
    // Conflicts in the tree or property columns also give Conflict rows, and the progress written
    // with bare CRs gives none.
    EXPECT_EQ(treeConflict.rows,
              (QList<Row>{Item(RowKind::Conflict, "exe.sh"), Item(RowKind::Conflict, "prop.txt"),
                          Item(RowKind::Updated, "keep.txt"), Item(RowKind::Conflict, "it's.txt")}));
    EXPECT_EQ(treeConflict.message,
              (Message{MessageKind::UpdatedToRevision, "9",
                       "Summary of conflicts:\r  Text conflicts: 1\r  Property conflicts: 1\r  Tree conflicts: 1"}));

    const Outcome skipped = ReadCutEverywhere(Mode::Update, RecordedOutput("update-skipped"));
    // A skipped item keeps an "At revision" run from counting as up to date, unlike the up-to-date
    // recording below.
    EXPECT_FALSE(skipped.upToDate);
    EXPECT_EQ(skipped.rows, QList<Row>{Item(RowKind::Skipped, "it's.txt")});
    EXPECT_EQ(skipped.message, (Message{MessageKind::AtRevision, "10", "Summary of conflicts:\r  Skipped paths: 1"}));

    const Outcome upToDate = ReadCutEverywhere(Mode::Update, RecordedOutput("update-up-to-date"));
    EXPECT_TRUE(upToDate.upToDate);
    EXPECT_EQ(upToDate.upToDateRevision, "3");

    const Outcome notWorkingCopy = ReadCutEverywhere(Mode::Update, RecordedOutput("update-not-a-working-copy"));
    // svn names the target it left alone before its error.
    EXPECT_EQ(notWorkingCopy.rows, QList<Row>{Item(RowKind::Skipped, "config")});
    // Only the error text after the "svn: " prefix is kept as the message.
    EXPECT_EQ(notWorkingCopy.message, (Message{MessageKind::Error, "E155007: None of the targets are working copies"}));

    // Switch output is read in Update mode and gives the same row kinds and result message as an
    // update.
    const Outcome switched = ReadCutEverywhere(Mode::Update, RecordedOutput("switch"));
    EXPECT_EQ(switched.rows,
              (QList<Row>{Item(RowKind::Updated, "a.txt"), Item(RowKind::Deleted, "prop.txt"),
                          Item(RowKind::Added, "branch.txt")}));
    EXPECT_EQ(switched.message, (Message{MessageKind::UpdatedToRevision, "5"}));

    const Outcome checkout = ReadCutEverywhere(Mode::Update, RecordedOutput("checkout"));
    // Only the count and the last row are checked, which pins the listing's length without
    // spelling out all ten rows.
    EXPECT_EQ(checkout.rows.size(), 10);
    EXPECT_EQ(checkout.rows.last(), Item(RowKind::Added, "prop.txt"));
    EXPECT_EQ(checkout.message, (Message{MessageKind::CheckedOut, "Checked out revision 3."}));

    const Outcome commit = ReadCutEverywhere(Mode::Commit, RecordedOutput("commit"));
    EXPECT_EQ(commit.rows,
              (QList<Row>{Word("Adding", "added.txt"), Word("Sending", "b.txt"), Word("Deleting", "c.txt"),
                          Word("Sending", "merge.txt"), Item(RowKind::Transmitting, "")}));
    // The committed revision's text keeps its leading blank and period, " 6.", just as the table's
    // " 7." does.
    EXPECT_EQ(commit.message, (Message{MessageKind::CommittedRevision, " 6."}));

    // The refusal's message lines follow "Transmitting file data ." on its own line; the first
    // quoted text after the header line is the local path of the file.
    const Outcome refused = ReadCutEverywhere(Mode::Commit, RecordedOutput("commit-lock-refused"));
    EXPECT_EQ(refused.rows, QList<Row>{Word("Sending", "a.txt")});
    EXPECT_EQ(refused.message.What, MessageKind::LockError);
    // Only the end of the path is compared; on failure the whole text is printed.
    EXPECT_TRUE(refused.message.Text.endsWith("/wc/a.txt")) << refused.message.Text.toStdString();
}

// The end of the run as the runner tells it: a run it ended at a question on the terminal shows its
// words, and the lines of the question since svn's last line of its own give no rows, while the rows
// svn printed before it stay; a run that failed without a message of svn says so.
TEST(CommandOutputParser, ReadsTheEndOfTheRun)
{
    // The runner's words after a stop at a question; each question case expects them as the whole
    // message, whatever svn or the host printed before.
    const QString asked = QStringLiteral("The command was stopped because it waited for input: Are you sure? yes");
    const RunEnd question{RunVerdict::Failed, asked};
    // A failed verdict without text: unless svn printed a message, the parser fills in "The
    // command failed without a message".
    const RunEnd failed{RunVerdict::Failed, {}};
    const QString sending = QStringLiteral("Sending        /wc/a.txt\r");
    struct EndCase {
        const char* name;
        Mode mode;
        QString output;
        RunEnd end;
        QList<Row> rows;
        Message message;
    };
    // Lines since svn's last own line (host banners, key warnings, password prompts) give no rows,
    // even a prompt that could pass for a commit row. Rows already read stay, including those
    // before an external's heading. A question's words replace even an earlier svn warning. A
    // plain failure keeps svn's own warning as the error, or else gets the fallback text. A
    // successful run leaves the message empty.
    const EndCase cases[] = {
        {"ssh's lines and its question, before svn printed anything",
         Mode::Commit,
         "The authenticity of host 'h' can't be established.\rKey fingerprint is SHA256:x.\rAre you sure? ",
         question,
         {},
         {MessageKind::Error, asked}},
        {"a password prompt as long as a commit word",
         Mode::Commit,
         "carol@10.0.0.1's password: ",
         question,
         {},
         {MessageKind::Error, asked}},
        {"svn's message before the question",
         Mode::Commit,
         "svn: warning: W1: w\rBanner of the host\rPassword: ",
         question,
         {},
         {MessageKind::Error, asked}},
        {"rows before an external's heading stay",
         Mode::Update,
         "A    /wc/a\rFetching external item into '/wc/ext':\rWelcome to the host\rPassword: ",
         question,
         {Item(RowKind::Added, "a")},
         {MessageKind::Error, asked}},
        {"an update's rows before a question without a heading stay",
         Mode::Update,
         "Updating '/wc':\rA    /wc/x.txt\rA    /wc/y.txt\r U   /wc\r"
         "The authenticity of host 'h' can't be established.\rAre you sure? ",
         question,
         {Item(RowKind::Added, "x.txt"), Item(RowKind::Added, "y.txt")},
         {MessageKind::Error, asked}},
        {"a check-out's rows before a question stay",
         Mode::Update,
         "A    /co/a.txt\rA    /co/sub\r U   /co\rPassword: ",
         question,
         {Item(RowKind::Added, "a.txt"), Item(RowKind::Added, "sub")},
         {MessageKind::Error, asked}},
        {"a commit's rows before a question stay, the host's lines go",
         Mode::Commit,
         "Sending        /wc/a.txt\rBanner of the host\rPassword: ",
         question,
         {Word("Sending", "a.txt")},
         {MessageKind::Error, asked}},
        {"svn's login prompt",
         Mode::Commit,
         "Authentication realm: <svn://h> r\rPassword for 'ann': ",
         RunEnd{RunVerdict::Failed, "Login failed"},
         {},
         {MessageKind::Error, "Login failed"}},
        {"failed without a message",
         Mode::Commit,
         "",
         failed,
         {},
         {MessageKind::Error, "The command failed without a message"}},
        {"failed after rows without a message",
         Mode::Commit,
         sending,
         failed,
         {Word("Sending", "a.txt")},
         {MessageKind::Error, "The command failed without a message"}},
        {"failed with svn's warning alone",
         Mode::Update,
         "svn: warning: W1: w\r",
         failed,
         {},
         {MessageKind::Error, "warning: W1: w"}},
        {"succeeded without a message", Mode::Commit, sending, {}, {Word("Sending", "a.txt")}, {}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is also split everywhere, so a prompt left without a final CR must give the
        // same result however it arrives.
        const Outcome outcome = ReadCutEverywhere(c.mode, c.output, c.end);
        EXPECT_EQ(outcome.rows, c.rows);
        EXPECT_EQ(outcome.message, c.message);
    }
}
