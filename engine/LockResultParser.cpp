#include "LockResultParser.h"

#include "SvnOutput.h"
#include "app/localization/Localization.h"

#include <QRegularExpression>

namespace LockResultParser {

namespace {
QString Quoted(const QString& text) { return u'\'' + text + u'\''; }

// The first line of the answer that the pattern matches as a whole.
QRegularExpressionMatch FindLine(const QString& result, const QRegularExpression& pattern)
{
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
}

QString TranslateLock(const QString& result)
{
    const qsizetype error = result.indexOf(u"svn:", 0, Qt::CaseInsensitive);
    if (error < 0) {
        const QRegularExpressionMatch locked = FindLine(result, Locked());
        if (locked.hasMatch())
            return Localization::Fill(Localization::GetLockSuccess(), Quoted(locked.captured(1)),
                                      Quoted(locked.captured(2)));
        return result;
    }
    const QRegularExpressionMatch already = FindLine(result, AlreadyLocked());
    if (already.hasMatch())
        return Localization::Fill(Localization::GetLockError1(), Quoted(already.captured(1)),
                                  Quoted(already.captured(2)), Quoted(already.captured(3)));
    const QRegularExpressionMatch newer = FindLine(result, NewerVersion());
    if (newer.hasMatch())
        return Localization::Fill(Localization::GetLockError2(), Quoted(newer.captured(1)));
    return result.mid(error + 5);
}

QString TranslateUnlock(const QString& result)
{
    const QRegularExpressionMatch unlocked = FindLine(result, Unlocked());
    if (unlocked.hasMatch())
        return Localization::Fill(Localization::ReleaseLockSuccess(), Quoted(unlocked.captured(1)));
    return result;
}

}
