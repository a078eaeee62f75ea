/*
 * Turns the answers of svn lock and unlock into a LockResult kind and its values. The verdict
 * picks the branch: a run that succeeded is matched against the success line, while a failed lock
 * is matched against svn's held-lock and newer-version messages and otherwise falls back to svn's
 * messages without their prefix. Each pattern is compiled once as a function-local static and must
 * match a whole line.
 */
#include "LockResultParser.h"

#include "RunnerMessage.h"
#include "SvnOutput.h"

#include <QRegularExpression>

namespace LockResultParser {

namespace {
QString Quoted(const QString& text) { return u'\'' + text + u'\''; }

// The first line of the answer that the pattern matches as a whole.
QRegularExpressionMatch FindLine(const QString& result, const QRegularExpression& pattern)
{
    // Lines are tried in output order, so the first matching line wins; no match gives an empty
    // match whose hasMatch is false.
    for (QStringView line : SvnOutput::Lines(result)) {
        QRegularExpressionMatch match = pattern.match(line.toString());
        if (match.hasMatch())
            return match;
    }
    return {};
}

// svn's message prefix: "svn: ", then, on clients that print them, "warning: " and a message code.
constexpr auto MessagePrefix = "^svn: (?:warning: )?(?:[EW]\\d+: )?";

const QRegularExpression& Locked()
{
    // The greedy captures, with the quote and period pinned to the line end, keep apostrophes
    // inside names: "'it's.txt' locked by user 'bob'." gives it's.txt and bob.
    static const QRegularExpression pattern(QStringLiteral("^'(.+)' locked by user '(.+)'\\.$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& AlreadyLocked()
{
    static const QRegularExpression pattern(
        QLatin1String(MessagePrefix) +
            QStringLiteral("Path '(.+)' is already locked by user '(.+)' in filesystem '(.+)'$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& NewerVersion()
{
    static const QRegularExpression pattern(QLatin1String(MessagePrefix) +
                                                QStringLiteral("Lock failed: newer version of '(.+)' exists$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& Unlocked()
{
    static const QRegularExpression pattern(QStringLiteral("^'(.+)' unlocked\\.$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// svn's messages of an error answer without their prefix and code, one per line; else the whole
// answer (the runner's words), or the runner's words for a failure without a message.
QString ErrorMessages(const QString& result)
{
    // The match length says how much to cut, so "svn: E1: Oops" keeps "Oops".
    static const QRegularExpression prefix(QLatin1String(MessagePrefix), QRegularExpression::CaseInsensitiveOption);
    QStringList messages;
    for (QStringView line : SvnOutput::Lines(result)) {
        QString text = line.toString();
        QRegularExpressionMatch match = prefix.match(text);
        if (match.hasMatch())
            messages.append(text.mid(match.capturedLength()));
    }
    // When any line carries svn's prefix, lines without it are dropped.
    return messages.isEmpty() ? RunnerMessage::OrFailedWithoutMessage(result) : messages.join(u'\n');
}
}

LockResult ReadLock(const QString& result, RunVerdict verdict)
{
    using Kind = LockResult::Kind;
    if (verdict == RunVerdict::Succeeded) {
        const QRegularExpressionMatch locked = FindLine(result, Locked());
        if (locked.hasMatch())
            return {Kind::Locked, {Quoted(locked.captured(1)), Quoted(locked.captured(2))}};
        // A succeeded lock without the locked line stays Other and carries the whole text.
        return {Kind::Other, {result}};
    }
    // A held lock is tested before a newer version; only when neither matches does the answer
    // become Error.
    const QRegularExpressionMatch already = FindLine(result, AlreadyLocked());
    if (already.hasMatch())
        return {Kind::AlreadyLocked,
                {Quoted(already.captured(1)), Quoted(already.captured(2)), Quoted(already.captured(3))}};
    const QRegularExpressionMatch newer = FindLine(result, NewerVersion());
    if (newer.hasMatch())
        return {Kind::NewerVersion, {Quoted(newer.captured(1))}};
    return {Kind::Error, {ErrorMessages(result)}};
}

LockResult ReadUnlock(const QString& result, RunVerdict verdict)
{
    // A failed unlock is never matched, so its text stays Other as it is.
    const QRegularExpressionMatch unlocked =
        verdict == RunVerdict::Succeeded ? FindLine(result, Unlocked()) : QRegularExpressionMatch();
    if (unlocked.hasMatch())
        return {LockResult::Kind::Unlocked, {Quoted(unlocked.captured(1))}};
    return {LockResult::Kind::Other, {result}};
}

}
