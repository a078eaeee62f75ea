#include "IgnoreList.h"

#include "SvnOutput.h"

namespace IgnoreList {

namespace {
// svn's warning that the property is not set on the item.
constexpr QLatin1String PropertyNotFound{"W200017"};

// The glob that matches `name` exactly.
QString PatternFor(const QString& name)
{
    QString pattern;
    pattern.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c == u'*' || c == u'?' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern;
}
} // namespace

Read FromPropGetOutput(const QString& output, RunVerdict verdict)
{
    Read read;
    if (verdict == RunVerdict::Succeeded) {
        read.value = output;
        return read;
    }
    for (const QStringView line : SvnOutput::Lines(output)) {
        if (SvnOutput::IsMessage(line) && line.contains(PropertyNotFound))
            return read;
    }
    read.ok = false;
    read.error = SvnOutput::FailureText(output);
    return read;
}

QString Extended(const QString& value, const QString& name)
{
    // svn takes every entry with its blanks: an entry is kept as it stands.
    QString result;
    for (const QStringView entry : SvnOutput::Lines(value)) {
        if (!entry.isEmpty()) {
            result += entry;
            result += QLatin1Char('\r');
        }
    }
    return result + PatternFor(name);
}

} // namespace IgnoreList
