/*
 * Tests Utilities::DeleteDirectory on a temporary tree with a "victim" folder to delete and an
 * "outside" folder that must survive. The tree includes a name with a backslash and names that
 * begin with a byte-order mark. Some tests add symbolic links that point out of the victim, a
 * dangling link, or a link passed as the item itself. When a FileFailure is passed in, it receives
 * the reason and the path where deletion stopped. The last test makes one folder read-only and,
 * under the superuser, runs the check in a child process with an ordinary user id.
 */
#include "app/PathUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// exists() follows links and is false for a dangling one, so isSymLink is also checked to find
// such links.
bool Present(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// A byte-order mark at the start of a name is a character of the name like any other.
const QString Mark(QChar(QChar::ByteOrderMark));

class DeleteDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Temp.isValid());
        MakeTree();
    }
    void MakeTree()
    {
        // The resulting tree: victim/file.txt, victim/sub/deeper/a\b.txt, a marked folder holding
        // a marked file inside victim, and outside/keep/precious.txt. On this platform the
        // backslash is an ordinary character of a name.
        ASSERT_TRUE(QDir(m_Temp.path()).mkpath("victim/sub/deeper"));
        ASSERT_TRUE(QDir(m_Temp.path()).mkpath("victim/" + Mark + "marked"));
        ASSERT_TRUE(QDir(m_Temp.path()).mkpath("outside/keep"));
        WriteFile(Path("victim/file.txt"));
        WriteFile(Path("victim/sub/deeper/a\\b.txt"));
        WriteFile(Path("victim/" + Mark + "marked/" + Mark + "inner.txt"));
        WriteFile(Path("outside/keep/precious.txt"));
    }
    QString Path(const QString& relative) const { return m_Temp.filePath(relative); }

    QTemporaryDir m_Temp;
};

}

TEST_F(DeleteDirectoryTest, DeletesAFolderWithEverythingInIt)
{
    ASSERT_TRUE(Present(Path("victim/" + Mark + "marked/" + Mark + "inner.txt")));
    FileFailure failure;
    EXPECT_TRUE(Utilities::DeleteDirectory(FolderItem(Path("victim")), &failure));
    EXPECT_EQ(failure.What, FileFailure::Reason::None);
    EXPECT_FALSE(Present(Path("victim")));
    EXPECT_TRUE(Present(Path("outside/keep/precious.txt")));
}

TEST_F(DeleteDirectoryTest, DeletesASingleFileAndToleratesAMissingItem)
{
    // A plain file is deleted as well, and a path that does not exist still counts as success.
    EXPECT_TRUE(Utilities::DeleteDirectory(FolderItem(Path("victim/file.txt"))));
    EXPECT_FALSE(Present(Path("victim/file.txt")));
    EXPECT_TRUE(Present(Path("victim/sub")));
    EXPECT_TRUE(Utilities::DeleteDirectory(FolderItem(Path("nothing-here"))));
}

TEST_F(DeleteDirectoryTest, DeletesLinksWithoutFollowingThemOutOfTheFolder)
{
    ASSERT_TRUE(QFile::link(Path("outside"), Path("victim/sub/link-to-outside")));
    ASSERT_TRUE(QFile::link(Path("outside/keep/precious.txt"), Path("victim/link-to-file")));
    // "gone" never exists, so this link dangles.
    ASSERT_TRUE(QFile::link(Path("gone"), Path("victim/dangling")));

    EXPECT_TRUE(Utilities::DeleteDirectory(FolderItem(Path("victim"))));
    EXPECT_FALSE(Present(Path("victim")));
    EXPECT_TRUE(Present(Path("outside/keep/precious.txt")));
}

TEST_F(DeleteDirectoryTest, ALinkGivenAsTheItemIsRemovedItself)
{
    ASSERT_TRUE(QFile::link(Path("outside"), Path("link")));
    // With or without a trailing slash, the link goes and the folder it points to stays.
    EXPECT_TRUE(Utilities::DeleteDirectory(FolderItem(Path("link") + "/")));
    EXPECT_FALSE(Present(Path("link")));
    EXPECT_TRUE(Present(Path("outside/keep/precious.txt")));
}

TEST_F(DeleteDirectoryTest, RefusesNamesThatAreNoEntry)
{
    FileFailure failure;
    // A path ending in ".." names no entry of its own and is refused with nothing deleted.
    EXPECT_FALSE(Utilities::DeleteDirectory(FolderItem(Path("victim/sub/..")), &failure));
    EXPECT_EQ(failure.What, FileFailure::Reason::Refused);
    EXPECT_TRUE(Present(Path("victim/sub/deeper/a\\b.txt")));
    EXPECT_TRUE(Present(Path("victim/file.txt")));
}

// An entry that cannot be deleted (it sits in a read-only folder) stops the deletion with a report
// naming it, instead of trying again and again. The superuser may delete anything, so the check
// runs in a child process as an ordinary user when the tests run as the superuser.
TEST_F(DeleteDirectoryTest, StopsAndReportsAtAnEntryThatCannotBeDeleted)
{
    struct Case {
        const char* name;
        QString locked; // the read-only folder
        QString entry;  // what it holds
    };
    const Case cases[] = {
        {"a name with a backslash", Path("victim/sub/deeper"), "a\\b.txt"},
        {"names that begin with a byte-order mark", Path("victim/" + Mark + "marked"), Mark + "inner.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly built tree, because the previous case may have deleted
        // part of it.
        QDir(Path("victim")).removeRecursively();
        MakeTree();
        const QString held = c.locked + "/" + c.entry;
        const auto check = [&] {
            FileFailure failure;
            const bool deleted = Utilities::DeleteDirectory(FolderItem(Path("victim")), &failure);
            // Passes only when the deletion fails, the report names exactly the held entry, and
            // that entry is still on disk.
            return !deleted && failure.Path == held && Present(held);
        };
        if (::geteuid() != 0) {
            // Mode 0555 takes write permission away, so entries in this folder cannot be removed.
            // The folder is then set back to 0755 so the temporary folder can be deleted
            // afterwards.
            ASSERT_EQ(::chmod(QFile::encodeName(c.locked).constData(), 0555), 0);
            EXPECT_TRUE(check());
            ::chmod(QFile::encodeName(c.locked).constData(), 0755);
            continue;
        }
        const uid_t nobody = 65534;
        // The superuser path: the temporary root gets mode 0755 so the other user can reach into
        // it, and every entry under victim is given to that user so only the read-only folder
        // blocks the deletion.
        ASSERT_EQ(::chmod(QFile::encodeName(m_Temp.path()).constData(), 0755), 0);
        QStringList owned{Path("victim")};
        for (QDirIterator it(Path("victim"), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            owned << it.next();
        for (const QString& path : owned)
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0) << path.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(c.locked).constData(), 0555), 0);
        // EXPECT_EXIT runs the block in a child process. The group is dropped before the user,
        // because after setuid the child may no longer change its group. Exit code 2 means the ids
        // could not be dropped, and 1 means the check failed.
        EXPECT_EXIT(
            {
                if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                    ::_exit(2);
                ::_exit(check() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        // Back in the parent, the held entry must still exist after the child's attempt.
        EXPECT_TRUE(Present(held));
    }
}
