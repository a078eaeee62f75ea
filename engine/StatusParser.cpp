#include "StatusParser.h"

#include "SvnOutput.h"

#include <utility>
#include <vector>

namespace StatusParser {

namespace {
constexpr qsizetype FlagCount = 7;
constexpr qsizetype RevisionWidth = 8;
constexpr qsizetype AuthorWidth = 12;

// Whether `c` is one of the letters svn 1.14 prints in a flag column (0 to 6); a switch, since
// this runs for every character of every line's flags.
bool IsFlag(qsizetype column, char16_t c)
{
    if (c == u' ')
        return true;
    switch (column) {
    case 0: // item
        switch (c) {
        case u'A':
        case u'C':
        case u'D':
        case u'I':
        case u'M':
        case u'R':
        case u'X':
        case u'?':
        case u'!':
        case u'~':
            return true;
        default:
            return false;
        }
    case 1: // properties
        return c == u'C' || c == u'M';
    case 2: // working-copy lock
        return c == u'L';
    case 3: // copied with history
        return c == u'+';
    case 4: // switched, file external
        return c == u'S' || c == u'X';
    case 5: // repository lock
        return c == u'K' || c == u'O' || c == u'T' || c == u'B';
    default: // tree conflict
        return c == u'C';
    }
}

bool IsStatusLine(QStringView line)
{
    if (line.size() <= FlagCount + 1 || line[FlagCount] != u' ')
        return false;
    for (qsizetype column = 0; column < FlagCount; ++column) {
        if (!IsFlag(column, line[column].unicode()))
            return false;
    }
    return true;
}

// svn notes the other end of a move on a line of its own: blank flags, then "> moved ...".
bool IsMoveNote(QStringView line)
{
    for (qsizetype column = 0; column <= FlagCount; ++column) {
        if (line[column] != u' ')
            return false;
    }
    return line.sliced(FlagCount + 1).startsWith(u"> ");
}

// svn describes an item's tree conflict on a line of its own below the item's status line (after
// its move notes): blanks, ">", blanks, then "local <kind> <change>, incoming ...". The kind of
// the local side is "dir" for a folder.
bool DescribesALocalFolder(QStringView line)
{
    const QStringView details = line.trimmed();
    return details.startsWith(u'>') && details.sliced(1).trimmed().startsWith(u"local dir ");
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

// The lines of the output as [start, end) ranges, split at CR, LF or CR LF; a last line without a
// line end counts. The runner ends every line with CR alone, and then the line ends are found with
// Qt's vectorised search instead of a test of every character.
std::vector<std::pair<qsizetype, qsizetype>> LineRanges(QStringView output)
{
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    const qsizetype size = output.size();
    qsizetype start = 0;
    if (!output.contains(u'\n')) {
        while (start < size) {
            qsizetype end = output.indexOf(u'\r', start);
            if (end < 0)
                end = size;
            lines.emplace_back(start, end);
            start = end + 1;
        }
        return lines;
    }
    const char16_t* const data = output.utf16();
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        lines.emplace_back(start, end);
        if (end + 1 < size && data[end] == u'\r' && data[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::shared_ptr<StatusCollection> Failed(const QString& output)
{
    auto collection = std::make_shared<StatusCollection>();
    collection->HasError = true;
    collection->ErrorMessage = output;
    return collection;
}
}

std::shared_ptr<StatusCollection> Parse(const QString& output, Format format, RunVerdict verdict)
{
    if (verdict == RunVerdict::Failed || SvnOutput::IsMessage(output))
        return Failed(output);
    const std::vector<std::pair<qsizetype, qsizetype>> lines = LineRanges(output);
    auto collection = std::make_shared<StatusCollection>();
    // At most one item per line: the keys never need rehashing.
    collection->Reserve(static_cast<int>(lines.size()));
    StatusItem* described = nullptr; // the item whose details may follow
    for (const auto& [start, end] : lines) {
        const QStringView line = QStringView(output).sliced(start, end - start);
        if (!IsStatusLine(line)) {
            if (SvnOutput::IsError(line))
                return Failed(output);
            if (described && DescribesALocalFolder(line))
                described->ReportedAsFolder = true;
            continue;
        }
        if (IsMoveNote(line))
            continue;
        const qsizetype pathStart = PathStart(line, format);
        if (pathStart >= line.size())
            continue;
        auto item = std::make_shared<StatusItem>(line.toString(), line.sliced(pathStart).toString());
        described = item.get();
        const QString key = item->FullFileName;
        collection->Add(std::move(item), key);
    }
    return collection;
}

}
