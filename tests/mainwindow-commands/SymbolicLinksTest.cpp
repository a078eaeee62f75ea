// Symbolic links in a real working copy: svn versions a link as a file, whatever it points to, so
// the grid lists each link as one file row with svn's status for the link itself, the tree never
// shows one as a sub-folder, and a double click opens a link as a file is opened.
#include "CommandsFixture.h"
#include "framework/system/OpenFile.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <map>
#include <unistd.h>

namespace {

class SymbolicLinks : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        m_Outside = svn.Root() + "/outside";
        WriteFileAt(m_Outside + "/secret.txt", "outside");
        Link(m_Outside, "to-outside");
        Link("sub", "to-sub");
        Link("a.txt", "to-file");
        Link("nowhere", "dangling");
        svn.Svn({"add", Wc() + "/to-outside", Wc() + "/to-sub", Wc() + "/to-file", Wc() + "/dangling"});
        svn.Svn({"commit", "-m", "links", Wc()});
        // Retargeted since: svn reports the link itself as modified.
        QFile::remove(Wc() + "/to-file");
        Link("sub/b.txt", "to-file");
        Link("nowhere either", "dangling-new");
        Register(Wc());
        OpenWindow();
        SelectFolder(Wc());
    }

    // A link named `name` in the working copy with the target's text as given (relative or not).
    void Link(const QString& target, const QString& name) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(Wc() + "/" + name).constData()),
                  0);
    }
    void DoubleClick(const QString& name)
    {
        const int row = GridRowOf(name);
        ASSERT_GT(row, 0) << name.toStdString();
        const QPoint at = Grid().visualRect(Grid().model()->index(row - 1, 1)).center();
        QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    QString m_Outside;
};

TEST_F(SymbolicLinks, EachLinkIsOneFileRowWithItsOwnStatus)
{
    struct Expected {
        StatusPicture picture;
        QString text;
    };
    const std::map<QString, Expected> expected{
        {"a.txt", {StatusPicture::Document, ""}},
        {"dangling", {StatusPicture::Document, ""}},
        {"dangling-new", {StatusPicture::DocumentNonVersioned, "non-versioned"}},
        {"sub", {StatusPicture::Folder, ""}},
        {"to-file", {StatusPicture::DocumentModified, "modified"}},
        {"to-outside", {StatusPicture::Document, ""}},
        {"to-sub", {StatusPicture::Document, ""}},
    };
    ASSERT_EQ(Grid().Rows(), int(expected.size()));
    for (const auto& [name, row] : expected) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GT(GridRowOf(name), 0);
        EXPECT_EQ(Grid().Row(GridRowOf(name)).Picture, row.picture);
        EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(name)), row.text);
        SelectRow(name);
        EXPECT_EQ(Grid().IsFolder(), name == "sub");
    }
    EXPECT_EQ(GridRowOf("secret.txt"), 0);
}

TEST_F(SymbolicLinks, TheTreeShowsNoLinkAsAFolder)
{
    Tree().SetExpanded(0, true);
    EXPECT_EQ(TreeRows(), (QStringList{Wc(), Wc() + "/sub"}));
    EXPECT_EQ(Tree().PathToIndex(Wc() + "/to-outside"), 0) << "no row below the working copy for a link";
}

TEST_F(SymbolicLinks, ADoubleClickOpensALinkAsAFile)
{
    QStringList opened;
    SetFileOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    for (const char* name : {"to-outside", "to-sub", "dangling", "dangling-new"})
        DoubleClick(name);
    SetFileOpener({});
    EXPECT_EQ(opened,
              (QStringList{Wc() + "/to-outside", Wc() + "/to-sub", Wc() + "/dangling", Wc() + "/dangling-new"}));
    EXPECT_EQ(Tree().GetSelectionClientPath(), Wc()) << "the tree stays in the working copy";
    EXPECT_EQ(GridRowOf("secret.txt"), 0);
}

// svn reports an item obstructed ("~") where what lies on disk is of another kind than it versions:
// a versioned link replaced by a real folder, a versioned folder replaced by a file. Neither is a
// folder of the working copy: the tree lists no row for it, and its grid row says what svn says,
// beside the picture of its kind on disk; a double click opens the folder instead of looking for
// it in the tree.
TEST_F(SymbolicLinks, AnObstructedItemIsNoFolderOfTheWorkingCopy)
{
    QFile::remove(Wc() + "/to-sub");
    WriteFileAt(Wc() + "/to-sub/inside.txt", "not versioned\n");
    ASSERT_TRUE(QDir(Wc() + "/sub").removeRecursively());
    WriteFileAt(Wc() + "/sub", "a file where svn versions a folder\n");
    window->findChild<QAction*>("btnRefresh")->trigger();

    Tree().SetExpanded(0, true);
    EXPECT_EQ(TreeRows(), QStringList{Wc()});
    struct Expected {
        StatusPicture picture;
        bool folder;
    };
    const std::map<QString, Expected> expected{
        {"to-sub", {StatusPicture::Folder, true}},
        {"sub", {StatusPicture::Document, false}},
    };
    for (const auto& [name, row] : expected) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GT(GridRowOf(name), 0);
        EXPECT_EQ(Grid().Row(GridRowOf(name)).Picture, row.picture);
        EXPECT_EQ(Grid().CellText(SubversionGrid::StatusColumn, GridRowOf(name)), "obstructed");
        SelectRow(name);
        EXPECT_EQ(Grid().IsFolder(), row.folder);
    }

    QStringList opened;
    SetFileOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    DoubleClick("to-sub");
    SetFileOpener({});
    EXPECT_EQ(opened, QStringList{Wc() + "/to-sub"});
    EXPECT_EQ(Tree().GetSelectionClientPath(), Wc()) << "the tree stays in the working copy";
    EXPECT_EQ(GridRowOf("inside.txt"), 0);
}

} // namespace
