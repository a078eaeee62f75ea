#include "CommandOutputParser.h"

#include <iterator>

namespace {

constexpr auto kNoCase = Qt::CaseInsensitive;
const QString kSvn = QStringLiteral("svn:");
// "svn:" and the character after it (normally a blank).
constexpr qsizetype kSvnPrefix = 5;
// Commit lines: svn's word for the action fills characters 1 to 15, the path follows.
constexpr qsizetype kCommitWordWidth = 15;

bool StartsWith(QStringView line, QStringView prefix) { return line.startsWith(prefix, kNoCase); }

// The text after the first "svn:" and its following character; when that holds "svn:" again, the
// text after that one.
QString ErrorMessage(const QString& block)
{
    QString message = block.mid(block.indexOf(kSvn, 0, kNoCase) + kSvnPrefix);
    qsizetype again = message.indexOf(kSvn, 0, kNoCase);
    if (again >= 0)
        message = message.mid(again + kSvnPrefix);
    return message;
}

// The text between the first and the second single quote ("" when there are fewer than two).
QString FirstQuoted(const QString& text)
{
    qsizetype open = text.indexOf(u'\'');
    qsizetype close = open < 0 ? -1 : text.indexOf(u'\'', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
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

// An update item line: action letters and blanks in the first four columns, then a blank. Lines
// such as "Updating 'P':" or "Summary of conflicts:" are not item lines.
bool IsUpdateItemLine(QStringView line)
{
    static const QString columns[] = {QStringLiteral(" ADUCGER"), QStringLiteral(" UCG"), QStringLiteral(" B"),
                                      QStringLiteral(" C"), QStringLiteral(" ")};
    if (line.size() <= qsizetype(std::size(columns)))
        return false;
    for (qsizetype i = 0; i < qsizetype(std::size(columns)); ++i) {
        if (!columns[i].contains(line[i], kNoCase))
            return false;
    }
    return true;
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
        start = i + 1;
    }
    m_Unfinished += piece.sliced(start);
}

void CommandOutputParser::Finish()
{
    QString line = std::exchange(m_Unfinished, QString());
    ReadLine(line);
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
    if (line.contains(kSvn, kNoCase)) {
        ReadErrorLine(line);
        return;
    }
    m_ErrorBlock.clear();
    if (m_Mode == Mode::Commit)
        ReadCommitLine(line);
    else
        ReadUpdateLine(line);
}

void CommandOutputParser::ReadErrorLine(QStringView line)
{
    if (!m_ErrorBlock.isEmpty())
        m_ErrorBlock += u'\r';
    m_ErrorBlock += line;
    QString message = ErrorMessage(m_ErrorBlock);
    if (message.contains(QLatin1String("Cannot verify lock"), kNoCase))
        m_Message = {CommandOutputMessage::Kind::LockError, FirstQuoted(message)};
    else
        m_Message = {CommandOutputMessage::Kind::Error, message};
}

void CommandOutputParser::ReadUpdateLine(QStringView line)
{
    using Kind = CommandOutputRow::Kind;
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
        static const QString restored = QStringLiteral("Restored");
        if (StartsWith(line, restored)) {
            AddRow(Kind::Restored, LastElement(line.sliced(restored.size()).toString().remove(u'\'')));
            return;
        }
    }
    if (!IsUpdateItemLine(line))
        return;
    static const struct {
        QChar letter;
        Kind action;
    } actions[] = {{u'A', Kind::Added},
                   {u'D', Kind::Deleted},
                   {u'U', Kind::Updated},
                   {u'C', Kind::Conflict},
                   {u'G', Kind::Merged}};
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
    m_Message = {what, text};
    if (m_Mode == Mode::Update)
        m_RowsClosed = true;
}
