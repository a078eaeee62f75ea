/*
 * Reads one svn status line: its flag columns decide the item's Status and lock flag, and the path
 * follows the flags unless given separately.
 */
#include "StatusItem.h"

namespace {
// Zero-based start of the path, so a line of eight characters or fewer gives an empty name.
constexpr qsizetype PlainPathStart = 8;

// Columns count from 1. A column past the line's end reads as a blank, so a short line keeps the
// defaults instead of failing; column 7 of a 5-character line gives ' '.
QChar Column(const QString& line, int column) { return column <= line.size() ? line.at(column - 1) : QChar(u' '); }
}

StatusItem::StatusItem(const QString& statusLine)
    : StatusItem(statusLine, statusLine.size() > PlainPathStart ? statusLine.mid(PlainPathStart) : QString())
{}

StatusItem::StatusItem(const QString& statusLine, const QString& fullFileName)
    : FullFileName(fullFileName), StatusLine(statusLine)
{
    ReadFlags();
}

void StatusItem::ReadFlags()
{
    const QChar item = Column(StatusLine, 1);
    const QChar properties = Column(StatusLine, 2);
    const QChar treeConflict = Column(StatusLine, 7);
    // A conflict of contents (column 1), of properties (column 2) or of the tree (column 7)
    // needs the user's attention before anything else the item shows.
    if (item == u'C' || properties == u'C' || treeConflict == u'C')
        Status = Conflicted;
    else if (item == u'A')
        Status = Added;
    else if (item == u'D')
        Status = Deleted;
    else if (item == u'M')
        Status = Modified;
    else if (item == u'R')
        Status = Replaced;
    else if (item == u'I')
        Status = Ignored;
    else if (item == u'?')
        Status = NotVersioned;
    else if (item == u'!')
        Status = Missing;
    else if (item != u'~' && properties == u'M' && !IsDirectory())
        Status = Modified;
    // Column 6 'K' sets the lock flag independently of Status.
    HasLockToken = Column(StatusLine, 6) == u'K';
}

// With no slash, lastIndexOf gives -1 and the whole name is returned; a name ending in "/" gives
// an empty file name.
QString StatusItem::FileName() const { return FullFileName.mid(FullFileName.lastIndexOf(u'/') + 1); }

bool StatusItem::IsDirectory() const { return FullFileName.endsWith(u'/'); }

bool StatusItem::IsObstructed() const { return Column(StatusLine, 1) == u'~'; }
