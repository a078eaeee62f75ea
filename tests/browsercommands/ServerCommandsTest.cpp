// The repository browser's server commands against real svn: copies at a revision, the existence
// probe, the fetch of a file into a chosen file and the log up to a revision.
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/files/FolderItem.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh repository. SetUp leaves it at revision 3 with trunk deleted, so trunk
// can be reached only at revisions 1 and 2.
class ServerCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This is revision 1. The trailing @ on the last URL ends an empty peg revision, so the
        // folder is named "my dir@x", as the final listing shows.
        svn.Svn({"mkdir", "--parents", "-m", "layout", url + "/Alpha/trunk", url + "/Alpha/Tags", url + "/my dir@x@"});
        svn.WriteFile("f@2x.bin", Binary());
        svn.CommitAll("r2");
        svn.Svn({"rm", "-m", "gone", url + "/Alpha/trunk"}); // r3
    }

    static QByteArray Binary()
    {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes += char(i);
        // Holds all 256 byte values, mixed line endings and 70000 zero bytes, 70262 bytes in all.
        // Any line-ending change, text decoding or stop at a zero byte shows up as a mismatch.
        return bytes + "\r\n\r\n\n\r" + QByteArray(70000, '\0');
    }

    QString Written(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
    }

    // Declaration order matters: url and anonymous are built from svn, so svn must be initialised
    // first.
    SvnFixture svn;
    const QString url = svn.RepositoryUrl();
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot anonymous{FolderItem(svn.WorkingCopy()), QString(), QString()};
};

} // namespace

TEST_F(ServerCommands, CopyAtTheBrowsedRevisionFindsAFolderDeletedSince)
{
    // Trunk is gone at head but exists at revision 1, so the copy works only by reading that
    // revision. The copy commits revision 4.
    QString out = shell.Copy(url + "/Alpha/trunk/", 1, url + "/Alpha/Tags/Alpha 1.0", "tag", anonymous);
    EXPECT_TRUE(out.contains("Committed revision 4.")) << out.toStdString();
    EXPECT_EQ(svn.Svn({"list", url + "/Alpha/Tags/"}), "Alpha 1.0/\n");
}

TEST_F(ServerCommands, ItemKindTellsFoldersFilesAndMissingItems)
{
    EXPECT_EQ(shell.ItemKind(url + "/my dir@x/", anonymous), "dir");
    EXPECT_EQ(shell.ItemKind(url + "/f@2x.bin", anonymous), "file");
    // A folder deleted at head gets the same empty answer as a path that never existed.
    EXPECT_EQ(shell.ItemKind(url + "/Alpha/trunk/", anonymous), "");
    EXPECT_EQ(shell.ItemKind(url + "/nowhere/at all", anonymous), "");
}

TEST_F(ServerCommands, SaveAsWritesTheExactBytesAtARevision)
{
    // The target name has a space and an apostrophe. Revision 2 is the one in which the binary
    // file was committed.
    QString target = svn.Root() + "/saved it's.bin";
    EXPECT_EQ(shell.Cat(url + "/f@2x.bin", 2, FolderItem(target), anonymous), "");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Binary());
}

TEST_F(ServerCommands, AFailedSaveAsLeavesTheExistingFileAsItWas)
{
    QString target = svn.Root() + "/precious.txt";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious data\n");
    file.close();
    // A missing file, a folder and an empty URL each fail with an "svn:" message, and each leaves
    // the target's earlier content in place.
    for (const QString& source : {url + "/nope.txt", url + "/Alpha/", QString()}) {
        SCOPED_TRACE(source.toStdString());
        QString out = shell.Cat(source, -1, FolderItem(target), anonymous);
        EXPECT_TRUE(out.startsWith("svn:")) << out.toStdString();
        EXPECT_EQ(Written(target), "precious data\n");
    }
    // The file did not exist yet at revision 1, so fetching it there fails in the same way.
    EXPECT_TRUE(shell.Cat(url + "/f@2x.bin", 1, FolderItem(target), anonymous).startsWith("svn:"));
    EXPECT_EQ(Written(target), "precious data\n");
}

TEST_F(ServerCommands, LogUpToARevisionOfAFolderDeletedSince)
{
    // The log stops at revision 2, before trunk was removed, and still holds the revision 1 entry
    // without any error text.
    QString out = shell.RunCommand(shell.LogAsync(url + "/Alpha/trunk/", 2, true, anonymous));
    EXPECT_TRUE(out.contains("revision=\"1\">")) << out.toStdString();
    EXPECT_FALSE(out.contains("svn:")) << out.toStdString();
}

TEST_F(ServerCommands, CommandsWithAPasswordOnAServer)
{
    // The password contains a space, a quote and a dollar sign. With the wrong password, the probe
    // answers empty and the delete fails.
    QString server = svn.StartServer("alice", "se cret'$");
    LocalRoot alice(FolderItem(svn.WorkingCopy()), "alice", "se cret'$");
    LocalRoot wrong(FolderItem(svn.WorkingCopy()), "alice", "nope");
    EXPECT_EQ(shell.ItemKind(server + "/my dir@x/", alice), "dir");
    EXPECT_EQ(shell.ItemKind(server + "/my dir@x/", wrong), "");
    // These commits take revisions 4 to 7 in order: mkdir, copy, move, delete.
    EXPECT_TRUE(shell.MkDir(server + "/made here", "m", alice).contains("Committed revision 4."));
    EXPECT_TRUE(shell.Copy(server + "/made here/", -1, server + "/copied", "c", alice).contains("Committed"));
    EXPECT_TRUE(shell.Move(server + "/copied/", -1, server + "/moved", "m", alice).contains("Committed"));
    EXPECT_TRUE(shell.Delete(server + "/made here/", "d", alice).contains("Committed revision 7."));
    EXPECT_TRUE(shell.Delete(server + "/moved/", "d", wrong).startsWith("svn:"));
    // Listed through the fixture's own URL, the server's changes show. "made here" and "copied"
    // are gone, and "moved" stays because the wrong password could not delete it.
    EXPECT_EQ(svn.Svn({"list", url}), "Alpha/\nf@2x.bin\nmoved/\nmy dir@x/\n");
}
