#include "SvnOutput.h"

#include "RunnerMessage.h"

namespace SvnOutput {

QList<QStringView> Lines(QStringView output)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype size = output.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = output[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(output.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && output[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(output.sliced(start));
    return lines;
}

bool IsMessage(QStringView line) { return line.startsWith(u"svn: ", Qt::CaseInsensitive); }

bool IsError(QStringView line)
{
    return IsMessage(line) && !line.sliced(4).trimmed().startsWith(u"warning:", Qt::CaseInsensitive);
}

QString FirstMessage(QStringView output)
{
    for (QStringView line : Lines(output)) {
        if (IsMessage(line))
            return line.trimmed().toString();
    }
    return RunnerMessage::OrFailedWithoutMessage(output.toString().simplified());
}

namespace {

// The code of a message's text ("E170013" of "E170013: Unable to connect ..."); empty for a
// message without one.
QStringView ErrorCode(QStringView text)
{
    constexpr qsizetype kLength = 7;
    if (text.size() <= kLength || text[0] != u'E' || text[kLength] != u':')
        return {};
    for (qsizetype i = 1; i < kLength; ++i) {
        if (!text[i].isDigit())
            return {};
    }
    return text.first(kLength);
}

// A cause of "Unable to connect" that refuses the one path asked for, where another may be
// readable: over http the server's rules forbid it (E175013 "Access to '...' forbidden"), or the
// repository's rules do not let it be read (E2200xx). Every other cause (a connection refused,
// reset or timed out, a host not found, a login refused, a certificate not trusted, an ssh tunnel
// that ended, a repository not found) is met again on every path of the same server.
bool RefusesOnePath(QStringView code) { return code == u"E175013" || code.startsWith(u"E2200"); }

} // namespace

QString FailureText(QStringView output)
{
    QStringList messages;
    for (QStringView line : Lines(output)) {
        if (IsMessage(line))
            messages.append(line.toString());
    }
    return messages.isEmpty() ? RunnerMessage::OrFailedWithoutMessage(output) : messages.join(u'\r');
}

bool IsUnreachable(QStringView output)
{
    if (RunnerMessage::IsOutOfReach(output))
        return true;
    bool unableToConnect = false;
    for (QStringView line : Lines(output)) {
        if (!IsError(line))
            continue;
        const QStringView text = line.sliced(4).trimmed();
        const QStringView code = ErrorCode(text);
        if (unableToConnect)
            return !RefusesOnePath(code);
        unableToConnect = code == u"E170013";
    }
    // No cause given: svn's "Unable to connect" stands for itself.
    return unableToConnect;
}

QString XmlAnswer::ErrorText(QStringView output) const
{
    if (!Messages.isEmpty())
        return Messages.join(u'\r') + u'\r';
    if (HasError && output.trimmed().isEmpty())
        return RunnerMessage::FailedWithoutMessage();
    return output.toString();
}

namespace {
// The elements of svn's XML answers whose text is free text that may run over several lines: a
// property's value, a lock's owner and comment, a revision's author and log message, and the
// changelist of an item of `svn info`. svn prints them without attributes, a property with its
// name. (`svn status` names a changelist in an attribute of an element around its entries, which
// holds no text.)
struct TextElement {
    QStringView name;
    bool withAttributes;
};
constexpr TextElement kTextElements[] = {{u"property", true}, {u"comment", false}, {u"owner", false},
                                         {u"author", false},  {u"msg", false},     {u"changelist", false}};

// Where the last start or end tag of a text element in `line` leaves us: inside its text (1),
// outside it (0), or as before (-1). A '<' in text is always escaped, so a tag found is markup.
int TextStateAfter(QStringView line)
{
    qsizetype pos = line.size();
    while ((pos = line.lastIndexOf(u'<', pos - 1)) >= 0) {
        QStringView tag = line.sliced(pos + 1);
        const bool closing = tag.startsWith(u'/');
        if (closing)
            tag = tag.sliced(1);
        for (const TextElement& element : kTextElements) {
            if (!tag.startsWith(element.name))
                continue;
            const QStringView after = tag.sliced(element.name.size());
            const bool endsTag = !after.isEmpty() && after[0] == u'>';
            const bool nameEnds = after.isEmpty() || endsTag || after[0] == u' ' || after[0] == u'\t';
            if (!nameEnds || (!closing && !endsTag && !element.withAttributes))
                continue;
            if (closing)
                return 0;
            // <element .../> has no text.
            const qsizetype end = after.indexOf(u'>');
            return end > 0 && after[end - 1] == u'/' ? 0 : 1;
        }
        if (pos == 0)
            break;
    }
    return -1;
}
}

// The search for the colon of "svn: " runs over the whole text at once, which is fast on the long
// answers that hold none.
bool HasMessageLine(QStringView output)
{
    constexpr qsizetype kWord = 3; // "svn" before the colon
    for (qsizetype colon = output.indexOf(u':'); colon >= 0; colon = output.indexOf(u':', colon + 1)) {
        const qsizetype start = colon - kWord;
        if (start >= 0 && (start == 0 || output[start - 1] == u'\r' || output[start - 1] == u'\n') &&
            IsMessage(output.sliced(start)))
            return true;
    }
    return false;
}

XmlAnswer SplitXml(const QString& output, RunVerdict verdict)
{
    XmlAnswer answer;
    answer.HasError = verdict == RunVerdict::Failed;
    if (!HasMessageLine(output)) {
        // The common case, and the one of long listings: the document as it stands.
        const qsizetype start = output.indexOf(u"<?xml");
        if (start >= 0)
            answer.Document = start == 0 ? output : output.sliced(start);
        else
            answer.HasError = answer.HasError || !QStringView(output).trimmed().isEmpty();
        return answer;
    }
    bool inDocument = false;
    bool inText = false;
    answer.Document.reserve(output.size());
    for (QStringView line : Lines(output)) {
        if (!inText && IsMessage(line)) {
            answer.Messages.append(line.toString());
            continue;
        }
        if (!inDocument) {
            const qsizetype start = line.indexOf(u"<?xml");
            if (start < 0)
                continue;
            inDocument = true;
            line = line.sliced(start);
        }
        answer.Document.append(line);
        answer.Document.append(u'\n');
        const int state = TextStateAfter(line);
        if (state >= 0)
            inText = state == 1;
    }
    if (!inDocument && !QStringView(output).trimmed().isEmpty())
        answer.HasError = true;
    return answer;
}

}
