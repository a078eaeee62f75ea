#include "engine/StatusItem.h"

#include <gtest/gtest.h>

TEST(StatusItem, ReadsFlagsAndPathOfOneLine)
{
    struct Case {
        QString line;
        QString fullFileName;
        int status;
        bool lockToken;
        bool directory;
    };
    const Case cases[] = {
        {"M       /wc/a.c", "/wc/a.c", StatusItem::Modified, false, false},
        {" M      /wc/a.c", "/wc/a.c", StatusItem::Modified, false, false},
        {" M      /wc/dir/", "/wc/dir/", StatusItem::Normal, false, true},
        {"~M      /wc/a.c", "/wc/a.c", StatusItem::Normal, false, false},
        {"R       /wc/a.c", "/wc/a.c", StatusItem::Replaced, false, false},
        {"RM      x", "x", StatusItem::Replaced, false, false},
        {"     K  /wc/a.c", "/wc/a.c", StatusItem::Normal, true, false},
        {"M    K  /wc/a.c", "/wc/a.c", StatusItem::Modified, true, false},
        {"     O  /wc/a.c", "/wc/a.c", StatusItem::Normal, false, false},
        {"?       a b.txt", "a b.txt", StatusItem::NotVersioned, false, false},
        {"A  +    x", "x", StatusItem::Added, false, false},
        {"D       x", "x", StatusItem::Deleted, false, false},
        {"I       x.o", "x.o", StatusItem::Ignored, false, false},
        {"!       x", "x", StatusItem::Missing, false, false},
        // Conflicts of contents, properties and the tree all show as conflicts, whatever else
        // the line says.
        {"C       x", "x", StatusItem::Conflicted, false, false},
        {" C      x", "x", StatusItem::Conflicted, false, false},
        {"MC      x", "x", StatusItem::Conflicted, false, false},
        {"A  +  C x", "x", StatusItem::Conflicted, false, false},
        {"!     C x", "x", StatusItem::Conflicted, false, false},
        {"D     C x", "x", StatusItem::Conflicted, false, false},
        {"R     C x", "x", StatusItem::Conflicted, false, false},
        {"", "", StatusItem::Normal, false, false},
        {"M    K", "", StatusItem::Modified, true, false},
    };
    for (const auto& c : cases) {
        const StatusItem item(c.line);
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(item.StatusLine, c.line);
        EXPECT_EQ(item.FullFileName, c.fullFileName);
        EXPECT_EQ(item.Status, c.status);
        EXPECT_EQ(item.HasLockToken, c.lockToken);
        EXPECT_EQ(item.IsDirectory(), c.directory);
    }
}

TEST(StatusItem, NewItemIsEmpty)
{
    const StatusItem item;
    EXPECT_EQ(item.FullFileName, QString());
    EXPECT_EQ(item.Status, StatusItem::Normal);
    EXPECT_FALSE(item.HasLockToken);
}
