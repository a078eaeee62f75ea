#include "SchedulingRuns.h"

#include "SvnOutput.h"

#include <QDir>

namespace {

// A notification line of add or delete: the action's letter, blanks (or "(bin)" between them) up
// to the tenth column, then the path.
constexpr int kNotifiedPathColumn = 10;

const QString kWarning = QStringLiteral("svn: warning: ");
const QString kMessage = QStringLiteral("svn: ");

bool IsNotification(QStringView line)
{
    return line.size() > kNotifiedPathColumn && (line[0] == u'A' || line[0] == u'D') && line[1] == u' ';
}

// svn writes a control character of a path that it refuses as "\" and three octal digits.
QString WithControlCharacters(QStringView escaped)
{
    QString text;
    text.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == u'\\' && i + 3 < escaped.size()) {
            bool digits = false;
            const int code = escaped.mid(i + 1, 3).toInt(&digits, 8);
            if (digits && (code < 0x20 || code == 0x7f)) {
                text += QChar(code);
                i += 3;
                continue;
            }
        }
        text += escaped[i];
    }
    return text;
}

} // namespace

SchedulingRuns::SchedulingRuns(Operation operation, const QStringList& paths)
    : m_Operation(operation), m_Paths(paths), m_Done(paths.size(), false)
{
    m_Index.reserve(paths.size());
    m_Pending.reserve(paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        m_Index.insert(QDir::cleanPath(paths[i]), i);
        m_Pending.append(i);
    }
}

QStringList SchedulingRuns::NextRun() const
{
    QStringList next;
    next.reserve(m_Pending.size());
    for (int index : m_Pending)
        next.append(m_Paths[index]);
    return next;
}

bool SchedulingRuns::Read(QStringView piece)
{
    const int handled = m_Handled;
    qsizetype start = 0;
    for (qsizetype end = piece.indexOf(u'\r'); end >= 0; end = piece.indexOf(u'\r', start)) {
        if (m_Partial.isEmpty()) {
            ReadLine(piece.mid(start, end - start));
        } else {
            m_Partial += piece.mid(start, end - start);
            ReadLine(m_Partial);
            m_Partial.clear();
        }
        start = end + 1;
    }
    m_Partial += piece.mid(start);
    return m_Handled != handled;
}

void SchedulingRuns::ReadLine(QStringView line)
{
    if (line.startsWith(kWarning)) {
        // svn skipped the path and went on.
        for (int index : NamedIn(line))
            MarkHandled(index);
    } else if (line.startsWith(kMessage)) {
        m_Refused += NamedIn(line);
    } else if (IsNotification(line)) {
        if (const int index = IndexOf(line.mid(kNotifiedPathColumn).toString()); index >= 0)
            MarkHandled(index);
    }
}

void SchedulingRuns::RunEnded(QStringView answer, RunVerdict verdict)
{
    // The answer holds every line again; a path is counted once.
    m_Partial.clear();
    for (const QStringView line : SvnOutput::Lines(answer))
        ReadLine(line);
    if (verdict == RunVerdict::Succeeded) {
        // svn handled every path, some without a word (one inside a folder it deleted).
        for (int index : m_Pending)
            MarkHandled(index);
        m_Pending.clear();
    } else {
        for (int index : m_Refused) {
            MarkHandled(index);
            if (m_Operation == Operation::Add)
                MarkContentHandled(index);
        }
        QList<int> rest;
        for (int index : m_Pending)
            if (!m_Done[index])
                rest.append(index);
        // A run that handled nothing and refused no path was refused as a whole.
        m_Pending = rest.size() == m_Pending.size() ? QList<int>() : rest;
    }
    m_Refused.clear();
}

QList<int> SchedulingRuns::NamedIn(QStringView line) const
{
    QList<qsizetype> quotes;
    for (qsizetype at = line.indexOf(u'\''); at >= 0; at = line.indexOf(u'\'', at + 1))
        quotes.append(at);
    // A name may hold a quote itself: every quoted stretch is tried.
    QList<int> named;
    for (qsizetype open = 0; open < quotes.size(); ++open) {
        for (qsizetype close = open + 1; close < quotes.size(); ++close) {
            const QStringView quoted = line.mid(quotes[open] + 1, quotes[close] - quotes[open] - 1);
            int index = IndexOf(quoted.toString());
            if (index < 0 && quoted.contains(u'\\'))
                index = IndexOf(WithControlCharacters(quoted));
            if (index >= 0)
                named.append(index);
        }
    }
    return named;
}

int SchedulingRuns::IndexOf(const QString& path) const { return m_Index.value(QDir::cleanPath(path), -1); }

void SchedulingRuns::MarkHandled(int index)
{
    if (m_Done[index])
        return;
    m_Done[index] = true;
    ++m_Handled;
}

void SchedulingRuns::MarkContentHandled(int index)
{
    const QString folder = QDir::cleanPath(m_Paths[index]) + u'/';
    for (int pending : m_Pending)
        if (QDir::cleanPath(m_Paths[pending]).startsWith(folder))
            MarkHandled(pending);
}
