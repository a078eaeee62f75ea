/*
 * Judges a fetch from the lines the run printed and from how it ended, and rewrites the line ends
 * of fetched bytes. Judge gathers the non-blank lines, any one of which can mark the run as
 * failed, and only on failure joins them into the message and picks NotFound or Failed by the
 * codes found.
 */
#include "FetchedFile.h"

#include "RunnerMessage.h"
#include "SvnOutput.h"

#include <QRegularExpression>

namespace FetchedFile {

Outcome Judge(const QString& output, const RunEnd& end)
{
    if (end.StoppedAtQuestion())
        return {Outcome::Kind::Failed, end.RunnerMessage};
    // The word boundary before the letter and the colon after the digits keep a code from matching
    // inside a longer run of letters or digits.
    static const QRegularExpression notFound(QStringLiteral(R"(\b[EW](160013|195012|160006|155010|195002):)"));
    QStringList messages;
    bool failed = end.Failed();
    for (QStringView line : SvnOutput::Lines(output)) {
        if (line.trimmed().isEmpty())
            continue;
        messages.append(line.toString());
        // One error line anywhere marks the run as failed, even when its exit status was 0.
        failed = failed || SvnOutput::IsError(line) || line.startsWith(QLatin1String("sh:"));
    }
    if (!failed)
        return {};
    Outcome outcome;
    outcome.Message = RunnerMessage::OrFailedWithoutMessage(messages.join(QLatin1Char('\r')));
    outcome.What = notFound.match(output).hasMatch() ? Outcome::Kind::NotFound : Outcome::Kind::Failed;
    return outcome;
}

QByteArray WithLineEnds(const QByteArray& content, const QByteArray& separator)
{
    if (separator.isEmpty() || content.contains('\0'))
        return content;
    QByteArray converted;
    converted.reserve(content.size());
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c == '\r') {
            converted += separator;
            // CR LF is one line end, so "a\r\nb" gives one separator, not two.
            if (i + 1 < content.size() && content.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            converted += separator;
        } else {
            converted += c;
        }
    }
    return converted;
}

} // namespace FetchedFile
