#include "StatusParser.h"

#include "SvnOutput.h"

namespace StatusParser {

namespace {
constexpr qsizetype FlagCount = 7;
constexpr qsizetype RevisionWidth = 8;
constexpr qsizetype AuthorWidth = 12;

// The letters svn 1.14 prints in each of the seven flag columns.
constexpr const char16_t* ColumnFlags[FlagCount] = {
    u" ACDIMRX?!~", // item
    u" CM",         // properties
    u" L",          // working-copy lock
    u" +",          // copied with history
    u" SX",         // switched, file external
    u" KOTB",       // repository lock
    u" C",          // tree conflict
};

bool IsStatusLine(QStringView line)
{
    if (line.size() <= FlagCount + 1 || line[FlagCount] != u' ')
        return false;
    for (qsizetype column = 0; column < FlagCount; ++column) {
        if (!QStringView(ColumnFlags[column]).contains(line[column]))
            return false;
    }
    return true;
}

// svn notes the other end of a move on a line of its own: blank flags, then "> moved ...".
bool IsMoveNote(QStringView line)
{
    return line.first(FlagCount + 1).trimmed().isEmpty() && line.sliced(FlagCount + 1).startsWith(u"> ");
}

// End of a field printed right-aligned ("%8s") or left-aligned ("%-12s") in `width` characters
// from `start`: a longer value widens the field up to the next blank.
qsizetype FieldEnd(QStringView line, qsizetype start, qsizetype width)
{
    qsizetype end = start + width;
    while (end < line.size() && line[end] != u' ')
        ++end;
    return end;
}

// Where the path starts: after the flags and a blank; with -u after the out-of-date mark, a blank,
// the working revision and three blanks; with -v after the out-of-date mark, a blank, the working
// revision, the last changed revision and the author, each followed by one blank.
qsizetype PathStart(QStringView line, Format format)
{
    if (format == Format::Plain)
        return FlagCount + 1;
    const qsizetype workingRevision = FlagCount + 3;
    const qsizetype afterWorking = FieldEnd(line, workingRevision, RevisionWidth);
    if (format == Format::WithUpdates)
        return afterWorking + 3;
    const qsizetype afterChanged = FieldEnd(line, afterWorking + 1, RevisionWidth);
    const qsizetype afterAuthor = FieldEnd(line, afterChanged + 1, AuthorWidth);
    return afterAuthor + 1;
}

bool IsErrorOutput(const QString& output, const QList<QStringView>& lines)
{
    if (SvnOutput::IsMessage(output))
        return true;
    for (QStringView line : lines) {
        if (SvnOutput::IsError(line))
            return true;
    }
    return false;
}
}

std::shared_ptr<StatusCollection> Parse(const QString& output, Format format)
{
    auto collection = std::make_shared<StatusCollection>();
    const QList<QStringView> lines = SvnOutput::Lines(output);
    if (IsErrorOutput(output, lines)) {
        collection->HasError = true;
        collection->ErrorMessage = output;
        return collection;
    }
    for (QStringView line : lines) {
        if (!IsStatusLine(line) || IsMoveNote(line))
            continue;
        const qsizetype pathStart = PathStart(line, format);
        if (pathStart >= line.size())
            continue;
        auto item = std::make_shared<StatusItem>(line.toString(), line.sliced(pathStart).toString());
        const QString key = item->FullFileName;
        collection->Add(std::move(item), key);
    }
    return collection;
}

}
