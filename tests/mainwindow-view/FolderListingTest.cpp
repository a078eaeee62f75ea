// The rows of the file grid for a real working-copy folder: one table of every state.
#include "mainwindow/FolderListing.h"
#include "StatusWorkingCopy.h"
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// One row's expected picture, status text and lock picture, keyed by the item's name in the table
// below.
struct Expected {
    StatusPicture picture;
    const char* text;
    LockPicture lock;
    bool hasStatus; // the row's record holds a status entry
};

// One StatusWorkingCopy serves the whole suite, made once before the first test and deleted after
// the last. Tests that need other states work in a checkout or repository of their own, so the
// shared working copy keeps the states the table expects.
class FolderListingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new StatusWorkingCopy(); }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    // Runs svn status on the folder, optionally hands the collection to the caller, and builds the
    // rows from the entries visible on disk, that status and the root's hard-ignored directories.
    std::vector<GridRow> List(const QString& folder, std::shared_ptr<StatusCollection>* statusOut = nullptr)
    {
        auto status = shell.Status(folder, false, true, true, root);
        if (statusOut)
            *statusOut = status;
        return FolderListing::Rows(folder, WorkingCopyFolders::VisibleEntries(folder), *status,
                                   root.HardIgnoredDirectories);
    }

    static StatusWorkingCopy* fixture;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    // The root over the shared working copy; its HardIgnoredDirectories list feeds every Rows call
    // here.
    LocalRoot root{FolderItem(fixture->WorkingCopy()), QString(), QString()};
};

StatusWorkingCopy* FolderListingTest::fixture = nullptr;

} // namespace

TEST_F(FolderListingTest, EveryItemOnDiskGetsItsPictureTextAndLock)
{
    using P = StatusPicture;
    using L = LockPicture;
    // With "hard" on the list, the unversioned folder "hard" is shown as ignored although the
    // table expects no status entry for it, so that state comes from the list and not from svn.
    root.HardIgnoredDirectories.Add("hard");
    const std::map<QString, Expected> expected{
        {"$HOME.txt", {P::DocumentModified, "modified", L::None, true}},
        {"-leading.txt", {P::Document, "", L::None, false}},
        {"added dir", {P::Folder, "will be added", L::None, true}},
        {"added.txt", {P::Document, "will be added", L::None, true}},
        {"at@sign.txt", {P::DocumentModified, "modified", L::None, true}},
        {"build", {P::FolderNonVersioned, "non-versioned", L::None, true}},
        {"conflict.txt", {P::DocumentConflict, "conflict", L::None, true}},
        {"conflict.txt.mine", {P::DocumentNonVersioned, "non-versioned", L::None, true}},
        {"conflict.txt.r1", {P::DocumentNonVersioned, "non-versioned", L::None, true}},
        {"conflict.txt.r2", {P::DocumentNonVersioned, "non-versioned", L::None, true}},
        {"folder with blanks", {P::Folder, "", L::None, false}},
        {"hard", {P::FolderIgnored, "ignored", L::None, false}},
        {"ignored-dir", {P::FolderIgnored, "ignored", L::None, true}},
        {"it's \"quoted\".txt", {P::DocumentModified, "modified", L::None, true}},
        {"kept.txt", {P::Document, "will be deleted", L::None, true}},
        {"locked here.txt", {P::Document, "", L::Unlock, true}},
        {"locked there.txt", {P::Document, "", L::Lock, false}},
        {"modified.txt", {P::DocumentModified, "modified", L::None, true}},
        {"needs-lock.txt", {P::Document, "", L::Lock, false}},
        {"nested", {P::FolderNonVersioned, "non-versioned", L::None, true}},
        {"new file.txt", {P::DocumentNonVersioned, "non-versioned", L::None, true}},
        {"obj.o", {P::DocumentIgnored, "ignored", L::None, true}},
        {"propmod.txt", {P::DocumentModified, "modified", L::None, true}},
        {"src", {P::Folder, "", L::None, false}},
        {"src2", {P::Folder, "", L::None, false}},
        {"unchanged.txt", {P::Document, "", L::None, false}},
        {QString::fromUtf8("Ümläut ä.txt"), {P::Document, "", L::None, false}},
        // The name as it stands on disk, its leading byte-order mark included.
        {StatusWorkingCopy::MarkedName(), {P::DocumentModified, "modified", L::None, true}},
    };
    std::shared_ptr<StatusCollection> status;
    const std::vector<GridRow> rows = List(fixture->WorkingCopy(), &status);
    // Without a status the rows would fall back to plain pictures, so a failure stops here and
    // shows svn's message.
    ASSERT_FALSE(status->HasError) << status->ErrorMessage.toStdString();
    QStringList names;
    for (const GridRow& row : rows) {
        names << row.Name;
        SCOPED_TRACE(row.Name.toStdString());
        const auto it = expected.find(row.Name);
        // A row whose name is not in the table stops the test, and the trace names the row.
        ASSERT_NE(it, expected.end());
        EXPECT_EQ(row.Picture, it->second.picture);
        EXPECT_EQ(row.StatusText, QString::fromUtf8(it->second.text));
        EXPECT_EQ(row.Lock, it->second.lock);
        ASSERT_TRUE(row.Data);
        EXPECT_EQ(row.Data->Status != nullptr, it->second.hasStatus);
        // Each row's path is the folder joined with the name exactly as it stands on disk,
        // byte-order mark and quotes included.
        EXPECT_EQ(row.Data->ClientPath(), fixture->Path(row.Name));
        EXPECT_TRUE(QFileInfo::exists(row.Data->ClientPath()));
    }
    // Name order; deleted.txt and missing.txt are gone from disk, .hidden and .svn are hidden.
    QStringList sorted = names;
    // The rows must already come in name order ignoring case; sorting a copy and comparing shows
    // any row out of place.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(rows.size(), expected.size());
    // For a successful status the status bar shows the row count, here "28 items".
    EXPECT_EQ(FolderListing::StatusBarText(fixture->WorkingCopy(), int(rows.size()), *status),
              QStringLiteral("%1 items").arg(expected.size()));
}

TEST_F(FolderListingTest, ModifiedFolderKeepsTheFolderPicture)
{
    // The fixture's sub-folder "src" gets a property change in a copy of its own.
    const QString copy = fixture->Root() + "/wc-props";
    // A checkout of its own keeps the property change out of the shared working copy.
    fixture->SvnIn({"checkout", fixture->RepositoryUrl(), copy});
    fixture->SvnIn({"propset", "my:prop", "v", copy + "/src"});
    const auto status = shell.Status(copy, false, true, true, root);
    const std::vector<GridRow> rows =
        FolderListing::Rows(copy, WorkingCopyFolders::VisibleEntries(copy), *status, root.HardIgnoredDirectories);
    const auto src = std::find_if(rows.begin(), rows.end(), [](const GridRow& row) { return row.Name == "src"; });
    ASSERT_NE(src, rows.end()) << "no row for src";
    // A property change on a folder keeps the plain Folder picture but still gives the text
    // "modified".
    EXPECT_EQ(src->Picture, StatusPicture::Folder);
    EXPECT_EQ(src->StatusText, "modified");
}

// A replaced file is a change; an item in conflict gets a row even when it is gone from disk, so
// that it can be seen and marked resolved. A deleted item without a conflict and a hidden item stay
// without a row.
TEST_F(FolderListingTest, ReplacedItemsAndConflictedItemsGoneFromDisk)
{
    // A repository of its own, so that deletes, replacements and conflicts leave the shared
    // working copy as it is.
    SvnFixture svn;
    const QString wc = svn.WorkingCopy();
    for (const char* file : {"a.txt", "edit_me.txt", "replaced.txt", "deleted.txt", ".dot.txt"})
        svn.WriteFile(file, "base\n");
    svn.CommitAll("base");
    const QString other = svn.CheckOutAgain("other");
    // Their side appends to edit_me.txt, which is deleted here, and to .dot.txt, which is also
    // changed here.
    for (const char* file : {"edit_me.txt", ".dot.txt"}) {
        QFile theirs(other + "/" + file);
        ASSERT_TRUE(theirs.open(QIODevice::Append));
        theirs.write("theirs\n");
    }
    // newdir is added on both sides, so the update below finds it in conflict.
    QDir().mkpath(other + "/newdir");
    svn.Svn({"add", other + "/newdir"});
    svn.Svn({"commit", "-m", "their side", other});
    // Local changes made before the update: edit_me.txt, deleted.txt and replaced.txt are deleted,
    // and replaced.txt is added again with new content.
    svn.Svn({"delete", wc + "/edit_me.txt", wc + "/deleted.txt", wc + "/replaced.txt"});
    svn.WriteFile("replaced.txt", "replacement\n");
    svn.WriteFile(".dot.txt", "mine\n");
    QDir().mkpath(wc + "/newdir");
    svn.Svn({"add", wc + "/replaced.txt", wc + "/newdir"});
    svn.Svn({"update", wc});

    auto status = shell.Status(wc, false, true, true, root);
    ASSERT_FALSE(status->HasError) << status->ErrorMessage.toStdString();
    QStringList rows;
    for (const GridRow& row :
         FolderListing::Rows(wc, WorkingCopyFolders::VisibleEntries(wc), *status, root.HardIgnoredDirectories)) {
        // Each row becomes "name | text | picture number | status line", so one list comparison
        // checks every field of every row.
        rows << QStringLiteral("%1 | %2 | %3 | %4")
                    .arg(row.Name, row.StatusText)
                    .arg(int(row.Picture))
                    .arg(row.Data && row.Data->Status ? row.Data->Status->StatusLine : QString());
        EXPECT_EQ(row.Data->ClientPath(), wc + "/" + row.Name);
    }
    // deleted.txt has no conflict and .dot.txt is hidden, so neither has a row; edit_me.txt is
    // gone from disk but keeps one because of its conflict.
    EXPECT_EQ(rows,
              (QStringList{
                  QStringLiteral("a.txt |  | %1 | ").arg(int(StatusPicture::Document)),
                  QStringLiteral("edit_me.txt | conflict | %1 | D     C %2/edit_me.txt")
                      .arg(int(StatusPicture::DocumentConflict))
                      .arg(wc),
                  QStringLiteral("newdir | conflict | %1 | R     C %2/newdir").arg(int(StatusPicture::Folder)).arg(wc),
                  QStringLiteral("replaced.txt | will be replaced | %1 | R       %2/replaced.txt")
                      .arg(int(StatusPicture::Document))
                      .arg(wc),
              }));
}

TEST_F(FolderListingTest, FailedStatusGivesPlainRowsAndSvnsMessage)
{
    // A folder outside every working copy: svn refuses, the rows still come from the disk.
    QTemporaryDir plain;
    // Opening a new file for writing creates it empty, which is all this listing needs.
    QFile(plain.path() + "/a.txt").open(QIODevice::WriteOnly);
    QDir(plain.path()).mkpath("sub");
    std::shared_ptr<StatusCollection> status;
    const std::vector<GridRow> rows = List(plain.path(), &status);
    ASSERT_TRUE(status->HasError);
    // The rows come from the disk alone: the file a.txt and then the folder sub.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Picture, StatusPicture::Document);
    EXPECT_EQ(rows[0].StatusText, "");
    EXPECT_EQ(rows[1].Picture, StatusPicture::Folder);
    const QString message = FolderListing::StatusBarText(plain.path(), 2, *status);
    // When status fails, the status bar shows svn's message in place of the count.
    EXPECT_TRUE(message.startsWith("svn: warning: W155007:")) << message.toStdString();

    // A folder that is gone lists nothing and counts 0.
    const QString gone = plain.path() + "/gone";
    // A folder that does not exist has no entries, and the status bar still shows the count form.
    EXPECT_TRUE(List(gone, &status).empty());
    EXPECT_EQ(FolderListing::StatusBarText(gone, 0, *status), "0 items");
}

TEST_F(FolderListingTest, EmptyFolderAndFolderWithOnlyItsAdministrativeFolder)
{
    QTemporaryDir dir;
    // The administrative folder in both spellings; neither may appear as a row.
    QDir(dir.path()).mkpath(".svn");
    QDir(dir.path()).mkpath(".SVN");
    // A default StatusCollection holds no entries, so the rows depend on the disk alone.
    const StatusCollection none;
    EXPECT_TRUE(FolderListing::Rows(dir.path(), WorkingCopyFolders::VisibleEntries(dir.path()), none,
                                    root.HardIgnoredDirectories)
                    .empty());
    EXPECT_EQ(FolderListing::StatusBarText(dir.path(), 0, none), "0 items");
}
