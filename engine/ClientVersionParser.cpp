/*
 * Skips svn message lines and turns the first version that any other line begins with into one
 * ordered number.
 */
#include "ClientVersionParser.h"

#include "SvnOutput.h"

#include <QRegularExpression>

namespace ClientVersionParser {

double Number(int major, int minor, int patch) { return major + minor / 1000.0 + patch / 1000000.0; }

double Parse(const QString& output, RunVerdict verdict)
{
    if (verdict == RunVerdict::Failed)
        return 0;
    static const QRegularExpression version(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    for (QStringView line : SvnOutput::Lines(output)) {
        if (SvnOutput::IsMessage(line))
            continue;
        const qsizetype longForm = line.indexOf(u", version ");
        if (longForm >= 0)
            line = line.sliced(longForm + 10);
        const QRegularExpressionMatch match = version.match(line.toString());
        if (match.hasMatch())
            return Number(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    }
    return 0;
}

}
