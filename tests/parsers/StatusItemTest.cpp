/*
 * Tests StatusItem's constructor on one line of svn's plain status: seven flag columns, a blank,
 * and then the path from column nine. Each case checks that the line is kept as StatusLine and
 * that the path fills FullFileName and FileName. It also checks Status read from the flag columns,
 * HasLockToken from the sixth column, and IsDirectory from a trailing slash.
 */
#include "engine/StatusItem.h"

#include <gtest/gtest.h>

TEST(StatusItem, ReadsFlagsAndPathOfOneLine)
{
    struct Case {
        QString line;
        QString fullFileName;
        int status;
        bool lockToken;
        QString fileName;
        bool directory;
    };
    // The first column wins over the second, as in "RM" giving Replaced. A properties-only "M"
    // gives Modified for a file but Normal for a path ending in "/", which has an empty FileName.
    // "~M" gives Normal. "K" in the sixth column sets the lock token, but "O" does not. A "C" in
    // column one, two or seven gives Conflicted whatever else the line says. An empty line, or one
    // with no path, leaves the path empty.
    const Case cases[] = {
        {"M       /wc/a.c", "/wc/a.c", StatusItem::Modified, false, "a.c", false},
        {" M      /wc/a.c", "/wc/a.c", StatusItem::Modified, false, "a.c", false},
        {" M      /wc/dir/", "/wc/dir/", StatusItem::Normal, false, "", true},
        {"~M      /wc/a.c", "/wc/a.c", StatusItem::Normal, false, "a.c", false},
        {"R       /wc/a.c", "/wc/a.c", StatusItem::Replaced, false, "a.c", false},
        {"RM      x", "x", StatusItem::Replaced, false, "x", false},
        {"     K  /wc/a.c", "/wc/a.c", StatusItem::Normal, true, "a.c", false},
        {"M    K  /wc/a.c", "/wc/a.c", StatusItem::Modified, true, "a.c", false},
        {"     O  /wc/a.c", "/wc/a.c", StatusItem::Normal, false, "a.c", false},
        {"?       a b.txt", "a b.txt", StatusItem::NotVersioned, false, "a b.txt", false},
        {"A  +    x", "x", StatusItem::Added, false, "x", false},
        {"D       x", "x", StatusItem::Deleted, false, "x", false},
        {"I       x.o", "x.o", StatusItem::Ignored, false, "x.o", false},
        {"!       x", "x", StatusItem::Missing, false, "x", false},
        // Conflicts of contents, properties and the tree all show as conflicts, whatever else
        // the line says.
        {"C       x", "x", StatusItem::Conflicted, false, "x", false},
        {" C      x", "x", StatusItem::Conflicted, false, "x", false},
        {"MC      x", "x", StatusItem::Conflicted, false, "x", false},
        {"A  +  C x", "x", StatusItem::Conflicted, false, "x", false},
        {"!     C x", "x", StatusItem::Conflicted, false, "x", false},
        {"D     C x", "x", StatusItem::Conflicted, false, "x", false},
        {"R     C x", "x", StatusItem::Conflicted, false, "x", false},
        {"", "", StatusItem::Normal, false, "", false},
        {"M    K", "", StatusItem::Modified, true, "", false},
    };
    for (const auto& c : cases) {
        const StatusItem item(c.line);
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(item.StatusLine, c.line);
        EXPECT_EQ(item.FullFileName, c.fullFileName);
        EXPECT_EQ(item.Status, c.status);
        EXPECT_EQ(item.HasLockToken, c.lockToken);
        EXPECT_EQ(item.FileName(), c.fileName);
        EXPECT_EQ(item.IsDirectory(), c.directory);
    }
}

TEST(StatusItem, NewItemIsEmpty)
{
    // A default-constructed item has an empty path, Normal status and no lock token.
    const StatusItem item;
    EXPECT_EQ(item.FullFileName, QString());
    EXPECT_EQ(item.Status, StatusItem::Normal);
    EXPECT_FALSE(item.HasLockToken);
}
