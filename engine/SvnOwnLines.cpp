#include "SvnOwnLines.h"

#include "SvnOutput.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace SvnOwnLines {

namespace {

constexpr auto kNoCase = Qt::CaseInsensitive;

// How svn 1.14 begins the lines it prints of its own in update, switch, check-out and commit,
// beside its item lines and its messages.
constexpr QStringView kOwnLineStarts[] = {
    // Headings: svn connects, or searches the repository, after them.
    u"Updating '",
    u"Fetching external item into '",
    u"Error handling externals definition for '",
    u"Redirecting to URL '",
    u"Searching tree conflict details for '",
    u"Checking r",
    // What happened to one item.
    u"Restored '",
    u"Skipped '",
    u"Skipped missing target: '",
    u"Skipped target: '",
    u"Removed external '",
    u"Left local modifications as '",
    u"Upgraded '",
    // Results of the target and of its externals.
    u"At revision ",
    u"Updated to revision ",
    u"Checked out revision ",
    u"Update complete.",
    u"Checkout complete.",
    u"External at revision ",
    u"Updated external to revision ",
    u"Checked out external at revision ",
    u"External update complete.",
    u"External checkout complete.",
    // Summaries at the end.
    u"Summary of conflicts:",
    u"  Text conflicts: ",
    u"  Property conflicts: ",
    u"  Tree conflicts: ",
    u"  Skipped paths: ",
    u"Summary of updates:",
    u"  Updated '",
    // Commit: an item with svn's word for what it does, the progress and the result.
    u"Sending        ",
    u"Sending copy of       ",
    u"Adding         ",
    u"Adding  (bin)  ",
    u"Adding copy of        ",
    u"Adding copy of (bin)  ",
    u"Deleting       ",
    u"Deleting copy of      ",
    u"Replacing      ",
    u"Replacing copy of     ",
    u"Transmitting file data ",
    u"Committing transaction...",
    u"Committed revision ",
};

// The start of an XML answer, which svn log --xml prints before it connects: its declaration and
// root element, each a line of its own.
bool IsXmlTagLine(QStringView line) { return line.startsWith(u'<') && line.endsWith(u'>'); }

} // namespace

bool IsUpdateItemLine(QStringView line)
{
    static const QString columns[] = {QStringLiteral(" ADUCGER"), QStringLiteral(" UCG"), QStringLiteral(" B"),
                                      QStringLiteral(" C"), QStringLiteral(" ")};
    constexpr qsizetype kColumns = qsizetype(std::size(columns));
    if (line.size() <= kColumns)
        return false;
    for (qsizetype i = 0; i < kColumns; ++i) {
        if (!columns[i].contains(line[i], kNoCase))
            return false;
    }
    return !line.first(kColumns).trimmed().isEmpty();
}

qsizetype MessageStart(QStringView line)
{
    static const QString transmitting = QStringLiteral("Transmitting file data ");
    qsizetype at = line.startsWith(transmitting, kNoCase) ? transmitting.size() : 0;
    while (at < line.size() && line[at] == u'.')
        ++at;
    return SvnOutput::IsMessage(line.sliced(at)) ? at : -1;
}

bool IsOwnLine(QStringView line)
{
    return MessageStart(line) >= 0 || IsUpdateItemLine(line) || IsXmlTagLine(line) ||
        std::any_of(std::begin(kOwnLineStarts), std::end(kOwnLineStarts),
                    [line](QStringView start) { return line.startsWith(start, kNoCase); });
}

} // namespace SvnOwnLines
