// Which folders the tree shows below a working-copy folder, and which paths belong to a folder.
#include "mainwindow/WorkingCopyFolders.h"
#include "StatusWorkingCopy.h"
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using WorkingCopyFolders::PathIsAtOrBelow;

TEST(WorkingCopyFolders, PathBelongsToAFolderOnlyAtAFolderBoundary)
{
    struct Case {
        const char* folder;
        const char* path;
        bool below;
    };
    const Case cases[] = {
        {"/wc/src", "/wc/src", true},    {"/wc/src", "/wc/src/a/b", true},
        {"/wc/src", "/wc/src2", false},  {"/wc/src", "/wc/src2/a", false},
        {"/wc/src", "/wc/Src/a", false}, {"/wc/src", "/wc", false},
        {"/wc/src/", "/wc/src/a", true}, {"/", "/wc", true},
        {"/wc/a b", "/wc/a b/c", true},  {"/wc/a b", "/wc/a bc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathIsAtOrBelow(c.folder, c.path), c.below) << c.folder << " " << c.path;
}

namespace {
QStringList Names(const std::vector<WorkingCopyFolders::SubFolder>& folders)
{
    QStringList names;
    for (const WorkingCopyFolders::SubFolder& folder : folders)
        names << folder.Name;
    return names;
}
} // namespace

TEST(WorkingCopyFolders, VersionedSubFoldersComeFromOneStatusInNameOrder)
{
    StatusWorkingCopy fixture;
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot root(FolderItem(fixture.WorkingCopy()), QString(), QString());
    const auto status = shell.Status(fixture.WorkingCopy(), false, true, true, root);
    ASSERT_FALSE(status->HasError) << status->ErrorMessage.toStdString();
    // Not: build/ (not versioned), ignored-dir/ (ignored), .svn; nested/ is a working copy itself.
    const auto versioned = [](const QString& folder, const StatusCollection& status) {
        std::vector<WorkingCopyFolders::SubFolder> subFolders = WorkingCopyFolders::VisibleSubFolders(folder);
        std::erase_if(subFolders, [&](const auto& subFolder) {
            return !WorkingCopyFolders::IsVersionedSubFolder(subFolder, status);
        });
        return Names(subFolders);
    };
    EXPECT_EQ(versioned(fixture.WorkingCopy(), *status),
              (QStringList{"added dir", "folder with blanks", "hard", "nested", "src", "src2"}));

    const auto inner = shell.Status(fixture.Path("src"), false, true, true, root);
    EXPECT_EQ(versioned(fixture.Path("src"), *inner), QStringList{"deep"});

    // Without a status (svn failed) only the nested working copies can be told.
    StatusCollection failed;
    failed.HasError = true;
    EXPECT_EQ(versioned(fixture.WorkingCopy(), failed), QStringList{"nested"});
}

TEST(WorkingCopyFolders, VisibleEntriesInNameOrderWithKindAndWritePermission)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString mark(QChar(QChar::ByteOrderMark)); // a character of the name like any other
    for (const QString& name : {QStringLiteral(".svn"), QStringLiteral(".SVN"), QStringLiteral(".Svn"),
                                QStringLiteral(".hidden"), QStringLiteral("b"), QStringLiteral("A"), mark + "marked"})
        folder.mkpath(name);
    for (const QString& name : {QStringLiteral("c.txt"), QStringLiteral("read-only.txt"), mark + "bom.txt"})
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    QFile::setPermissions(folder.filePath("read-only.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QFile::link(folder.filePath("b"), folder.filePath("link to b"));
    QFile::link(folder.filePath("nothing"), folder.filePath("dangling"));
    QStringList names;
    for (const WorkingCopyFolders::Entry& entry : WorkingCopyFolders::VisibleEntries(dir.path()))
        names << QStringLiteral("%1%2%3").arg(entry.Name, entry.IsFolder ? "/" : "", entry.ReadOnly ? " ro" : "");
    // Links are entries of their own, never folders: svn versions them as files.
    EXPECT_EQ(names,
              (QStringList{"A/", "b/", "c.txt", "dangling", "link to b", "read-only.txt ro", mark + "bom.txt",
                           mark + "marked/"}));
    EXPECT_TRUE(WorkingCopyFolders::VisibleEntries(dir.path() + "/gone").empty());

    // The tree's sub-folders of the same folder: the folders alone, never a link to one, each with
    // its path as svn prints it.
    QStringList subFolders;
    for (const WorkingCopyFolders::SubFolder& subFolder : WorkingCopyFolders::VisibleSubFolders(dir.path() + "/"))
        subFolders << subFolder.Path.mid(dir.path().size());
    EXPECT_EQ(subFolders, (QStringList{"/A", "/b", "/" + mark + "marked"}));
    EXPECT_TRUE(WorkingCopyFolders::VisibleSubFolders(dir.path() + "/gone").empty());
}
