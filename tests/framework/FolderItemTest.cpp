/*
 * Tests FolderItem on real files inside a QTemporaryDir, which is removed when it leaves scope.
 * The tests cover listing children in name order, whether an item is visible or writeable, and
 * copy, move and delete across a symbolic link. WriteFile creates each file with content and
 * permissions; NamesOf reduces a child list to names for comparison.
 */
#include "framework/files/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The helper returns void because a failed ASSERT_TRUE returns only from the helper; the calling
// test goes on.
void WriteFile(const QString& path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();
    // Permissions are set after writing, so a file meant to be read-only can still get its content
    // first.
    file.setPermissions(permissions);
}

QStringList NamesOf(const std::vector<FolderItem>& items)
{
    QStringList names;
    for (const FolderItem& item : items)
        names << item.Name();
    return names;
}
} // namespace

TEST(FolderItem, ChildrenInNameOrderWithHiddenItemsAndLinks)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The names differ only by case, begin with a dot or a dash, or hold a blank.
    for (const char* name : {"b.txt", "B.txt", "a.txt", ".svn", "Zeta", "-dash", "name with blank"})
        WriteFile(root + u'/' + QString::fromLatin1(name));
    QDir(root).mkdir(QStringLiteral("c folder"));
    // The link points nowhere, but it must still be listed as a child.
    QFile::link(QStringLiteral("/nonexistent"), root + QStringLiteral("/dangling"));

    const std::vector<FolderItem> children = FolderItem(root).Children();
    // Order ignores case except to break ties: B.txt comes before b.txt, and Zeta comes last,
    // after "name with blank". The hidden .svn is listed too.
    EXPECT_EQ(
        NamesOf(children),
        (QStringList{"-dash", ".svn", "a.txt", "B.txt", "b.txt", "c folder", "dangling", "name with blank", "Zeta"}));
    // ShellPath gives the full path, so a name beginning with a dash never starts the argument.
    EXPECT_EQ(children.front().ShellPath(), root + QStringLiteral("/-dash"));
    // A missing path gives an empty list as well, with no failure.
    EXPECT_TRUE(FolderItem(root + QStringLiteral("/a.txt")).Children().empty()) << "a file has no children";
    EXPECT_TRUE(FolderItem(root + QStringLiteral("/missing")).Children().empty());
}

TEST(FolderItem, VisibleAndWriteable)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    WriteFile(root + QStringLiteral("/plain"));
    // Read-only for owner, group and others alike.
    WriteFile(root + QStringLiteral("/readonly"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    WriteFile(root + QStringLiteral("/.hidden"));

    EXPECT_TRUE(FolderItem(root + QStringLiteral("/plain")).Visible());
    EXPECT_FALSE(FolderItem(root + QStringLiteral("/.hidden")).Visible());
    // A default-constructed FolderItem counts as not visible.
    EXPECT_FALSE(FolderItem().Visible());

    EXPECT_TRUE(FolderItem(root + QStringLiteral("/plain")).IsWriteable());
    EXPECT_FALSE(FolderItem(root + QStringLiteral("/readonly")).IsWriteable()) << "also when the tests run as root";
    EXPECT_FALSE(FolderItem(root + QStringLiteral("/missing")).IsWriteable());
    // The temporary folder itself counts as writeable.
    EXPECT_TRUE(FolderItem(root).IsWriteable());
}

TEST(FolderItem, CopyMoveAndDeleteNeverFollowLinks)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir(root).mkpath(QStringLiteral("outside"));
    WriteFile(root + QStringLiteral("/outside/keep.txt"));
    QDir(root).mkpath(QStringLiteral("tree/sub"));
    WriteFile(root + QStringLiteral("/tree/sub/file.txt"));
    // The tree holds a link to a folder outside it; the checks below show whether the link or its
    // target was handled.
    QFile::link(root + QStringLiteral("/outside"), root + QStringLiteral("/tree/link"));
    const FolderItem tree(root + QStringLiteral("/tree"));

    const FolderItem copy(root + QStringLiteral("/copy"));
    FileFailure failure;
    // When a call fails, FileFailure's Path names the item it stopped at.
    ASSERT_TRUE(tree.CopyTo(copy, &failure)) << failure.Path.toStdString();
    // The copy holds the link itself, not a copy of the outside folder's contents.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/copy/link")).isSymLink());
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/copy/sub/file.txt")));

    const FolderItem moved(root + QStringLiteral("/moved"));
    ASSERT_TRUE(copy.MoveTo(moved, &failure)) << failure.Path.toStdString();
    EXPECT_FALSE(copy.Exists());
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/moved/sub/file.txt")));
    // MoveTo returns false rather than overwriting or merging into an existing folder.
    EXPECT_FALSE(moved.MoveTo(tree, &failure)) << "the destination exists";

    ASSERT_TRUE(moved.Delete(&failure)) << failure.Path.toStdString();
    ASSERT_TRUE(tree.Delete(&failure)) << failure.Path.toStdString();
    EXPECT_FALSE(tree.Exists());
    EXPECT_FALSE(moved.Exists());
    // Deleting two trees that each hold the link removed only the links.
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/outside/keep.txt"))) << "the linked folder was followed";
}
