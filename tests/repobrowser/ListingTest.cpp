// Loading and listing: the root, lazy expansion with revision and full author, odd names, peg
// revisions, failures of the first load and credentials against svnserve.
#include "BrowserFixture.h"

#include "app/App.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

class Listing : public BrowserFixture {};

// -1 is the revision the later test treats as HEAD; Root(true) lists the given URL as the root
// without searching for the repository top.
TEST_F(Listing, RootIsTheGivenUrlCollapsedAndSelected)
{
    frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha/trunk", -1, Root(true));
    Open(&browser);
    ASSERT_EQ(browser.Tree().RootNodeCount(), 1);
    RepositoryNode root = RepositoryNode::From(browser.Tree().RootNodes(0));
    EXPECT_EQ(root.Text(), "trunk");
    // Folder paths end in a slash and file paths do not, as the checks on sub and a.txt below
    // show.
    EXPECT_EQ(root.Path(), Url() + "/Alpha/trunk/");
    EXPECT_FALSE(root.Expanded());
    EXPECT_EQ(browser.Tree().SelectedIndex(), 0);
    EXPECT_TRUE(messages.isEmpty());

    root.SetExpanded(true, true);
    // The root row has empty revision and author columns; the children show r1 and the full
    // 18-character author.
    EXPECT_EQ(Rows(browser), QStringList({"trunk||", "  a.txt|1|alexandra_longname", "  sub|1|alexandra_longname"}));
    const RepositoryNode sub = RepositoryNode::From(Child(browser, root, "sub"));
    const RepositoryNode file = RepositoryNode::From(Child(browser, root, "a.txt"));
    EXPECT_EQ(sub.Path(), Url() + "/Alpha/trunk/sub/");
    EXPECT_TRUE(sub.HasExpander());
    EXPECT_EQ(file.Path(), Url() + "/Alpha/trunk/a.txt");
    EXPECT_FALSE(file.HasExpander());
}

TEST_F(Listing, ExpandingAgainListsAfreshAndDoubleClicksOnlyOpenFolders)
{
    frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha/Tags", -1, Root(true));
    Open(&browser);
    TreeViewNode root = browser.Tree().RootNodes(0);
    root.SetExpanded(true, true);
    EXPECT_EQ(Rows(browser), QStringList({"Tags||", "  Alpha 1.0|2|bob"}));

    // The mkdir makes r4, which is why the new tag shows revision 4 once the collapse and
    // expansion list Tags again.
    Svn().Svn({"mkdir", "-m", "new", "--username", "bob", Url() + "/Alpha/Tags/Alpha 2.0"});
    root.SetExpanded(false, true);
    root.SetExpanded(true, true);
    EXPECT_EQ(Rows(browser), QStringList({"Tags||", "  Alpha 1.0|2|bob", "  Alpha 2.0|4|bob"}));
    // Deleting the tag again leaves the paths listed by the later tests as MakeRepository made
    // them.
    Svn().Svn({"delete", "-m", "undo", Url() + "/Alpha/Tags/Alpha 2.0"});

    // A double click opens a collapsed folder and does nothing to an open one or a file.
    TreeViewNode tag = Child(browser, root, "Alpha 1.0");
    browser.Tree().NodeDoubleClick(tag, 1);
    EXPECT_TRUE(tag.Expanded());
    // Alpha 1.0 is a copy of trunk, so it holds a.txt and sub.
    EXPECT_EQ(tag.NodeCount(), 2);
    browser.Tree().NodeDoubleClick(tag, 1);
    EXPECT_EQ(tag.NodeCount(), 2);
    browser.Tree().NodeDoubleClick(tag.Node(0), 2);
    // Five rows: Tags, both tags as listed before the deletion, and a.txt and sub; the double
    // click on a.txt adds none and leaves the window open.
    EXPECT_EQ(Rows(browser).size(), 5);
    EXPECT_TRUE(browser.isVisible());
}

// A folder deleted on the server since it was listed: its listing fails, svn's message shows, the
// folder keeps no children, old or new, and the window closes.
TEST_F(Listing, AListingThatFailsOnExpansionLeavesTheFolderWithoutChildrenAndCloses)
{
    // With --parents one revision makes both Gone and Gone/inner.
    Svn().Svn({"mkdir", "-m", "new", "--parents", Url() + "/Gone/inner"});
    frmRespositoryBrowser browser(parent.get(), Url(), -1, Root(true));
    Open(&browser);
    TreeViewNode root = browser.Tree().RootNodes(0);
    root.SetExpanded(true, true);
    TreeViewNode gone = Child(browser, root, "Gone");
    ASSERT_TRUE(gone);
    gone.SetExpanded(true, true);
    ASSERT_EQ(gone.NodeCount(), 1);
    gone.SetExpanded(false, true);
    Svn().Svn({"delete", "-m", "gone", Url() + "/Gone"});
    ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

    // The listing now fails because Gone no longer exists at HEAD.
    gone.SetExpanded(true, true);
    EXPECT_EQ(gone.NodeCount(), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn: ")) << messages[0].toStdString();
    EXPECT_FALSE(browser.isVisible());
}

TEST_F(Listing, OddNamesListExpandAndKeepTheirUrls)
{
    frmRespositoryBrowser browser(parent.get(), Url(), -1, Root(true));
    Open(&browser);
    TreeViewNode root = browser.Tree().RootNodes(0);
    root.SetExpanded(true, true);
    // Each name holds a blank, a character that has a meaning in URLs, or a letter beyond ASCII;
    // paths keep the plain name.
    for (const QString name : {"my dir", "h#sh", "q?m", "at@2x", "lit%20", "Ümläut"}) {
        SCOPED_TRACE(name.toStdString());
        RepositoryNode folder = RepositoryNode::From(Child(browser, root, name));
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder.Path(), Url() + "/" + name + "/");
        folder.SetExpanded(true, true);
        ASSERT_EQ(folder.NodeCount(), 1);
        // Ümläut is the one folder whose file is not x.txt.
        const QString file = name == "Ümläut" ? "ü.txt" : "x.txt";
        EXPECT_EQ(RepositoryNode::From(folder.Node(0)).Path(), Url() + "/" + name + "/" + file);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(Listing, EscapedUrlsAreBrowsedDecoded)
{
    struct Case {
        QString url;
        QString root;
    };
    for (const Case& c :
         {Case{"/my%20dir", "my dir"}, Case{"/lit%2520", "lit%20"}, Case{"/%C3%9Cml%C3%A4ut", "Ümläut"}}) {
        SCOPED_TRACE(c.url.toStdString());
        frmRespositoryBrowser browser(parent.get(), Url() + c.url, -1, Root(true));
        Open(&browser);
        RepositoryNode root = RepositoryNode::From(browser.Tree().RootNodes(0));
        EXPECT_EQ(root.Text(), c.root);
        EXPECT_EQ(root.Path(), Url() + "/" + c.root + "/");
        root.SetExpanded(true, true);
        EXPECT_EQ(root.NodeCount(), 1);
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    }
}

TEST_F(Listing, AnOlderRevisionListsAFolderDeletedSince)
{
    // Revision 2 is the last one in which Alpha/old exists.
    frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha/old", kBeforeDeletion, Root(true));
    Open(&browser);
    ASSERT_TRUE(browser.isVisible()) << messages.join("\n").toStdString();
    EXPECT_EQ(browser.Revision(), kBeforeDeletion);
    EXPECT_EQ(browser.findChild<QLabel*>("lblRevision")->text(), "Revision: 2");
    TreeViewNode root = browser.Tree().RootNodes(0);
    root.SetExpanded(true, true);
    EXPECT_EQ(Rows(browser), QStringList({"old||", "  c.txt|1|alexandra_longname"}));

    // At HEAD the same folder is gone: the first load fails and the window closes.
    frmRespositoryBrowser atHead(parent.get(), Url() + "/Alpha/old", -1, Root(true));
    Open(&atHead);
    EXPECT_FALSE(atHead.isVisible());
    // A false ModalResult means the window closed without an OK.
    EXPECT_FALSE(atHead.ModalResult);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn: ")) << messages[0].toStdString();
}

TEST_F(Listing, AFailedFirstLoadShowsSvnsMessageAndCloses)
{
    // Without the search for the top the listing fails. With it the browser opens at the top
    // instead, as far as the names exist, without a message.
    struct Case {
        bool rootIsSameAsWorkingCopy;
        bool opens;
    };
    // With rootIsSameAsWorkingCopy true the missing URL itself is listed and fails; with false the
    // browser opens at the repository top, which is why that case selects Url() + "/".
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.rootIsSameAsWorkingCopy);
        messages.clear();
        frmRespositoryBrowser browser(parent.get(), Url() + "/nothing/here", -1, Root(c.rootIsSameAsWorkingCopy));
        // A modal window that stays open would hold the test in its loop.
        if (!c.opens)
            QTimer::singleShot(0, &browser, [&browser] { browser.ShowModal(); });
        Open(&browser);
        EXPECT_EQ(browser.isVisible(), c.opens);
        EXPECT_FALSE(browser.ModalResult);
        // No path is chosen in either case, because the window never closed with an OK.
        EXPECT_TRUE(browser.SelectedPath.isEmpty());
        if (c.opens) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
            EXPECT_EQ(Selected(browser).Path(), Url() + "/");
            // Closes the window that opened before its destructor runs at the end of this
            // iteration.
            browser.close();
            continue;
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("svn: ")) << messages[0].toStdString();
    }
}

TEST_F(Listing, CredentialsAgainstSvnserve)
{
    // The server accepts carol with this password, which holds a blank.
    const QString url = Svn().StartServer("carol", "s3cret pass");
    struct Case {
        QString user;
        QString password;
        bool lists;
    };
    // The last case sends no credentials at all.
    for (const Case& c : {Case{"carol", "s3cret pass", true}, Case{"carol", "wrong", false}, Case{"", "", false}}) {
        SCOPED_TRACE(c.password.toStdString());
        messages.clear();
        auto root = std::make_shared<LocalRoot>(FolderItem(Svn().WorkingCopy()), c.user, c.password);
        root->RootIsSameAsWorkingCopy = true;
        frmRespositoryBrowser browser(parent.get(), url + "/Alpha", -1, root);
        Open(&browser);
        EXPECT_EQ(browser.isVisible(), c.lists);
        if (c.lists) {
            browser.Tree().RootNodes(0).SetExpanded(true, true);
            EXPECT_EQ(Rows(browser), QStringList({"Alpha||", "  Tags|2|bob", "  trunk|1|alexandra_longname"}));
            EXPECT_TRUE(messages.isEmpty());
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith("svn: ")) << messages[0].toStdString();
            // The message must not repeat the password; for the empty one a control character is
            // searched instead, since every string contains the empty string.
            EXPECT_FALSE(messages[0].contains(c.password.isEmpty() ? "\x01" : c.password));
        }
    }
    // The search for the top probes the server from svn://host:port/ down.
    auto root = std::make_shared<LocalRoot>(FolderItem(Svn().WorkingCopy()), "carol", "s3cret pass");
    // RootIsSameAsWorkingCopy is left unset here, and the root comes out as the server's top while
    // the given folder stays selected.
    frmRespositoryBrowser browser(parent.get(), url + "/Alpha/trunk", -1, root);
    Open(&browser);
    EXPECT_EQ(RepositoryNode::From(browser.Tree().RootNodes(0)).Path(), url + "/");
    EXPECT_EQ(Selected(browser).Path(), url + "/Alpha/trunk/");
    Svn().StopServer();
}

} // namespace
