/*
 * Tests copying, replacing and moving file trees, checking whether one item lies inside another,
 * and the wording of file failures. Each fixture test works in its own temporary folder through
 * Path and Item, which resolve names against it. Failures come back in a FileFailure holding the
 * path, a reason and, for a refused entry, the system's text. The replace and move tests use
 * PlaceUnreadableEntry to make a copy fail partway, then check that the target or source is as
 * before and no partial copy remains.
 */
#include "framework/files/CopyTree.h"
#include "app/localization/FileFailureText.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/UnreadableEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void Write(const QString& path, const QByteArray& content)
{
    // Parent folders are made first, so a nested path like "src/.hidden/b.txt" can be written in
    // one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    // "<missing>" makes an absent file differ from any expected content instead of reading as
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList Entries(const QString& folder)
{
    // Hidden and system entries are listed too, so any leftover entry makes a comparison with the
    // expected names fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class CopyTreeTest : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return m_Dir.path() + QLatin1Char('/') + relative; }
    FolderItem Item(const QString& relative) const { return FolderItem(Path(relative)); }
    QTemporaryDir m_Dir;
};

TEST_F(CopyTreeTest, CopiesFoldersWithHiddenFilesAndKeepsLinksAsLinks)
{
    Write(Path("src/a.txt"), "a");
    Write(Path("src/.hidden/b.txt"), "b");
    Write(Path("outside/secret.txt"), "s");
    // A relative link that points out of the copied tree: the copy must keep it as a link and not
    // follow it into "outside".
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside"), Path("src/link")));

    FileFailure failure;
    ASSERT_TRUE(CopyTree(Item("src"), Item("copy"), &failure)) << failure.Path.toStdString();
    EXPECT_EQ(Read(Path("copy/a.txt")), "a");
    EXPECT_EQ(Read(Path("copy/.hidden/b.txt")), "b");
    EXPECT_TRUE(QFileInfo(Path("copy/link")).isSymLink());
    // The relative target resolves from the link's own folder, so copy/../outside gives the same
    // absolute path as the original.
    EXPECT_EQ(QFileInfo(Path("copy/link")).symLinkTarget(), QFileInfo(Path("outside")).absoluteFilePath());
    // Copying again onto the now existing "copy" must fail with ExistsAlready and name the
    // destination.
    EXPECT_FALSE(CopyTree(Item("src"), Item("copy"), &failure)) << "an existing destination is never merged into";
    EXPECT_EQ(failure.What, FileFailure::Reason::ExistsAlready);
    EXPECT_EQ(failure.Path, Path("copy"));
}

TEST_F(CopyTreeTest, ReplaceKeepsTheTargetWhenTheCopyFails)
{
    Write(Path("target/keep.txt"), "precious");
    Write(Path("source/a.txt"), "new");
    // The unreadable entry sits beside a readable file, so the copy fails partway through.
    PlaceUnreadableEntry(Path("source/socket"));

    FileFailure failure;
    EXPECT_FALSE(ReplaceWithCopy(Item("source"), Item("target"), &failure));
    EXPECT_EQ(failure.What, FileFailure::Reason::Refused);
    EXPECT_EQ(failure.Path, Path("source/socket"));
    EXPECT_FALSE(failure.SystemText.isEmpty());
    EXPECT_EQ(Read(Path("target/keep.txt")), "precious");
    // Only the two original folders remain in the temporary folder.
    EXPECT_EQ(Entries(m_Dir.path()), QStringList({"source", "target"})) << "no half copy is left behind";

    // A missing source fails with Missing and leaves the target untouched.
    EXPECT_FALSE(ReplaceWithCopy(Item("missing"), Item("target"), &failure));
    EXPECT_EQ(failure.What, FileFailure::Reason::Missing);
    EXPECT_EQ(failure.Path, Path("missing"));
    EXPECT_EQ(Read(Path("target/keep.txt")), "precious");
}

TEST_F(CopyTreeTest, ReplaceTakesThePlaceOfFilesAndFolders)
{
    struct Case {
        const char* name;
        bool sourceIsFolder;
        bool targetIsFolder;
    };
    // All four pairings of file and folder for source and target.
    const Case cases[] = {{"file over file", false, false},
                          {"folder over file", true, false},
                          {"file over folder", false, true},
                          {"folder over folder", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // In the folder cases the file is written inside, so Write makes "source" or "target" a
        // folder.
        const QString source = dir.path() + (c.sourceIsFolder ? "/source/inner.txt" : "/source");
        const QString target = dir.path() + (c.targetIsFolder ? "/target/old.txt" : "/target");
        Write(source, "new");
        Write(target, "old");
        ASSERT_TRUE(ReplaceWithCopy(FolderItem(dir.path() + "/source"), FolderItem(dir.path() + "/target")));
        EXPECT_EQ(Read(c.sourceIsFolder ? dir.path() + "/target/inner.txt" : dir.path() + "/target"), "new");
        // old.txt is gone in every case, so a target folder is replaced whole, not merged into.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/target/old.txt"));
        EXPECT_EQ(Read(source), "new") << "the source stays";
        EXPECT_EQ(Entries(dir.path()), QStringList({"source", "target"}));
    }
}

TEST_F(CopyTreeTest, MoveAcrossFileSystemsDeletesTheSourceOnlyAfterTheCopy)
{
    // The second folder is only used when stat reports a different device, where a rename can't
    // move the tree and MoveTree must copy and then delete.
    QTemporaryDir other(QStringLiteral("/dev/shm/vorlane-move-XXXXXX"));
    struct stat here {
    }, there{};
    if (!other.isValid() || ::stat(QFile::encodeName(m_Dir.path()), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to move across";

    Write(other.path() + "/good/a.txt", "a");
    ASSERT_TRUE(MoveTree(FolderItem(other.path() + "/good"), Item("good")));
    EXPECT_EQ(Read(Path("good/a.txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(other.path() + "/good"));

    Write(other.path() + "/bad/a.txt", "a");
    PlaceUnreadableEntry(other.path() + "/bad/socket");
    // After the failed move the source keeps its file and the destination is never made.
    EXPECT_FALSE(MoveTree(FolderItem(other.path() + "/bad"), Item("bad")));
    EXPECT_EQ(Read(other.path() + "/bad/a.txt"), "a") << "a failed copy keeps the source";
    EXPECT_FALSE(QFileInfo::exists(Path("bad")));
}

TEST_F(CopyTreeTest, SameOrInside)
{
    Write(Path("a/b/c.txt"), "c");
    Write(Path("a2/x.txt"), "x");
    ASSERT_TRUE(QFile::link(Path("a/b"), Path("link-to-b")));
    struct Case {
        const char* item;
        const char* folder;
        bool expected;
    };
    // Containment is judged by whole path parts: "a2" is not inside "a" though its name starts
    // with "a". The link to a/b counts as inside "a", so links are resolved, and a missing item is
    // inside nothing.
    const Case cases[] = {{"a", "a", true},         {"a/b", "a", true},     {"a/b/c.txt", "a", true},
                          {"a2", "a", false},       {"a", "a/b", false},    {"link-to-b", "a", true},
                          {"a2/x.txt", "a", false}, {"missing", "a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSameOrInside(Item(c.item), Item(c.folder)), c.expected) << c.item << " in " << c.folder;
}

} // namespace

TEST(FileFailureText, EachReasonInTheWordsOfTheTextTable)
{
    using Reason = FileFailure::Reason;
    // Refused appends the system's text after the path, the other reasons use the table's words,
    // and a default FileFailure gives empty text.
    const struct {
        FileFailure failure;
        QString text;
    } cases[] = {
        {{"/d/x", Reason::Refused, "Permission denied"}, "/d/x: Permission denied"},
        {{"/d/f", Reason::FolderNotCreated, {}}, "/d/f: the folder could not be created"},
        {{"/d/m", Reason::Missing, {}}, "/d/m: it does not exist"},
        {{"/d/e", Reason::ExistsAlready, {}}, "/d/e: it exists already"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileFailureText(c.failure), c.text);
}
