#include "CommandOutputParser.h"

#include "RunnerMessage.h"
#include "SvnOwnLines.h"

#include <utility>

namespace {

constexpr auto kNoCase = Qt::CaseInsensitive;
// "svn: ", which begins each of svn's message lines.
constexpr qsizetype kSvnPrefix = 5;
// Commit lines: svn's word for the action fills characters 1 to 15, the path follows.
constexpr qsizetype kCommitWordWidth = 15;

bool StartsWith(QStringView line, QStringView prefix) { return line.startsWith(prefix, kNoCase); }

// The message of consecutive message lines: the first one's text after "svn: "; when more follow,
// the second one's text after "svn: " and the lines after it as they are.
QString ErrorMessage(const QStringList& lines)
{
    QStringList shown = lines.size() > 1 ? lines.mid(1) : lines;
    shown.first().remove(0, kSvnPrefix);
    return shown.join(u'\r');
}

// The text between the first and the second single quote ("" when there are fewer than two).
QString FirstQuoted(const QString& text)
{
    qsizetype open = text.indexOf(u'\'');
    qsizetype close = open < 0 ? -1 : text.indexOf(u'\'', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// The path svn quotes in a line such as "Skipped 'P' -- Node remains in conflict": the text between
// the first and the last single quote (a name may hold quotes of its own; svn's reason after the
// path holds none). Without two quotes, the text after the first one.
QStringView QuotedPath(QStringView line)
{
    const qsizetype open = line.indexOf(u'\'');
    if (open < 0)
        return {};
    const qsizetype close = line.lastIndexOf(u'\'');
    return close > open ? line.sliced(open + 1, close - open - 1) : line.sliced(open + 1);
}

// The line without `prefix` and without its last character (the full stop), leading blanks removed.
QString RevisionAfter(QStringView line, qsizetype prefixLength)
{
    QStringView rest = line.sliced(prefixLength);
    if (!rest.isEmpty())
        rest.chop(1);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.sliced(1);
    return rest.toString();
}

// The first line of a new section of update output; rows are read again from there on.
bool BeginsSection(QStringView line)
{
    return StartsWith(line, u"Fetching external item") || StartsWith(line, u"Updating '");
}

} // namespace

CommandOutputParser::CommandOutputParser(Mode mode) : m_Mode(mode) {}

void CommandOutputParser::Feed(QStringView piece)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece[i] != u'\r' && piece[i] != u'\n')
            continue;
        m_Unfinished += piece.sliced(start, i - start);
        QString line = std::exchange(m_Unfinished, QString());
        ReadLine(line);
        if (SvnOwnLines::IsOwnLine(line))
            m_RowsBeforeQuestion = m_Rows.size();
        start = i + 1;
    }
    m_Unfinished += piece.sliced(start);
}

void CommandOutputParser::Finish(const RunEnd& end)
{
    QString line = std::exchange(m_Unfinished, QString());
    if (end.StoppedAtQuestion()) {
        // The question is told by the runner's words, once, and is no item.
        m_Rows.resize(m_RowsBeforeQuestion);
        SetMessage(CommandOutputMessage::Kind::Error, end.RunnerMessage);
        return;
    }
    ReadLine(line);
    if (end.Failed() && !m_MessageRead)
        SetMessage(CommandOutputMessage::Kind::Error, RunnerMessage::FailedWithoutMessage());
}

QString CommandOutputParser::LastElement(QStringView path)
{
    while (!path.isEmpty() && path.front() == u' ')
        path = path.sliced(1);
    if (path.endsWith(u'/'))
        path.chop(1);
    qsizetype slash = path.lastIndexOf(u'/');
    return (slash < 0 ? path : path.sliced(slash + 1)).toString();
}

void CommandOutputParser::ReadLine(QStringView line)
{
    if (m_UpToDate || line.isEmpty())
        return;
    if (const qsizetype message = SvnOwnLines::MessageStart(line); message >= 0) {
        ReadErrorLine(line.sliced(message));
        return;
    }
    m_ErrorLines.clear();
    if (m_Mode == Mode::Commit)
        ReadCommitLine(line);
    else
        ReadUpdateLine(line);
}

void CommandOutputParser::ReadErrorLine(QStringView line)
{
    m_MessageRead = true;
    m_InSummary = false;
    m_ErrorLines.append(line.toString());
    QString message = ErrorMessage(m_ErrorLines);
    if (message.contains(QLatin1String("Cannot verify lock"), kNoCase))
        SetMessage(CommandOutputMessage::Kind::LockError, FirstQuoted(message));
    else
        SetMessage(CommandOutputMessage::Kind::Error, message);
}

// "Summary of conflicts:" and the count lines after it, each indented by two blanks.
bool CommandOutputParser::ReadSummaryLine(QStringView line)
{
    QString& summary = m_Message.Summary;
    if (m_InSummary && line.startsWith(u"  ")) {
        summary += u'\r' + line.toString();
        return true;
    }
    m_InSummary = StartsWith(line, u"Summary of conflicts:");
    if (m_InSummary)
        summary = line.toString();
    return m_InSummary;
}

void CommandOutputParser::ReadUpdateLine(QStringView line)
{
    using Kind = CommandOutputRow::Kind;
    if (ReadSummaryLine(line))
        return;
    if (BeginsSection(line))
        m_RowsClosed = false;
    if (line.size() > 1 && line[1] != u' ') {
        if (StartsWith(line, u"Checked")) {
            SetResult(CommandOutputMessage::Kind::CheckedOut, line.toString());
            return;
        }
        static const QString atRevision = QStringLiteral("At revision");
        if (StartsWith(line, atRevision)) {
            QString revision = RevisionAfter(line, atRevision.size());
            if (m_Rows.isEmpty()) {
                m_UpToDate = true;
                m_UpToDateRevision = revision;
            } else {
                SetResult(CommandOutputMessage::Kind::AtRevision, revision);
            }
            return;
        }
        static const QString updated = QStringLiteral("Updated to revision ");
        if (StartsWith(line, updated)) {
            SetResult(CommandOutputMessage::Kind::UpdatedToRevision, RevisionAfter(line, updated.size()));
            return;
        }
        if (StartsWith(line, u"Restored")) {
            AddRow(Kind::Restored, LastElement(QuotedPath(line)));
            return;
        }
        if (StartsWith(line, u"Skipped")) {
            AddRow(Kind::Skipped, LastElement(QuotedPath(line)));
            return;
        }
    }
    if (!SvnOwnLines::IsUpdateItemLine(line))
        return;
    // A conflict of the contents, the properties or the tree (svn's columns 1, 2 and 4).
    if (line[0].toUpper() == u'C' || line[1].toUpper() == u'C' || line[3].toUpper() == u'C') {
        AddRow(Kind::Conflict, LastElement(line.sliced(2)));
        return;
    }
    static const struct {
        QChar letter;
        Kind action;
    } actions[] = {{u'A', Kind::Added}, {u'D', Kind::Deleted}, {u'U', Kind::Updated}, {u'G', Kind::Merged}};
    const QChar letter = line.front().toUpper();
    for (const auto& entry : actions) {
        if (entry.letter == letter) {
            AddRow(entry.action, LastElement(line.sliced(2)));
            return;
        }
    }
}

void CommandOutputParser::ReadCommitLine(QStringView line)
{
    if (line.startsWith(u'.') || StartsWith(line, u"Committing transaction"))
        return;
    static const QString committed = QStringLiteral("Committed revision");
    if (StartsWith(line, committed)) {
        SetResult(CommandOutputMessage::Kind::CommittedRevision, line.sliced(committed.size()).toString());
        return;
    }
    if (StartsWith(line, u"Transmitting file data")) {
        AddRow(CommandOutputRow::Kind::Transmitting, QString());
        return;
    }
    QString word = line.left(kCommitWordWidth).toString();
    while (word.endsWith(u' '))
        word.chop(1);
    AddRow(CommandOutputRow::Kind::ClientWord, LastElement(line.mid(kCommitWordWidth)), word);
}

void CommandOutputParser::AddRow(CommandOutputRow::Kind action, const QString& file, const QString& word)
{
    if (m_Mode == Mode::Update && m_RowsClosed)
        return;
    m_Rows.append({action, word, file});
}

void CommandOutputParser::SetResult(CommandOutputMessage::Kind what, const QString& text)
{
    SetMessage(what, text);
    if (m_Mode == Mode::Update)
        m_RowsClosed = true;
}

void CommandOutputParser::SetMessage(CommandOutputMessage::Kind what, const QString& text)
{
    m_Message.What = what;
    m_Message.Text = text;
}
