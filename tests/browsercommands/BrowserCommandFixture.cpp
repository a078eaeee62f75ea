/*
 * Builds the world each browser command test runs in. SetUp lays out and commits a fresh
 * repository, starts the plugin host, sends message boxes into `messages` and fixes the settings
 * the browser reads; TearDown undoes these in reverse order. OpenBrowser makes a shown browser and
 * waits for its first load. NodeAt walks the tree by name and opens folders on the way, RowOf
 * turns a node into its on-screen row, and Select uses both to set the selection and then checks
 * it by path. ChooseFromContextMenu builds the selection's context menu and runs the item with a
 * given caption.
 */
#include "BrowserCommandFixture.h"

#include "app/App.h"
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/system/MsgBox.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <stdexcept>

namespace {

// Runs svn with `arguments` and turns a non-zero exit code into an exception that carries svn's
// output, so a failed set-up step stops the test instead of leaving it a different repository
// layout.
void Check(const SvnFixture& svn, const QStringList& arguments)
{
    int code = 0;
    const QString output = svn.Svn(arguments, &code);
    if (code != 0)
        throw std::runtime_error(("svn failed: " + output).toStdString());
}

} // namespace

// Every byte value from 0 to 255 once, then mixed CR and LF line ends, then 5000 NUL bytes: 5260
// bytes in all. Comparing against it catches any changed, dropped or added byte, line ends and
// NULs included.
QByteArray BrowserCommandFixture::Binary()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes + "\r\n\n\r" + QByteArray(5000, '\0');
}

void BrowserCommandFixture::SetUp()
{
    svn = std::make_unique<SvnFixture>();
    for (const char* file : {"Alpha/trunk/a.txt", "my dir@2/x.txt"})
        svn->WriteFile(QString::fromUtf8(file), "text\n");
    svn->WriteFile("bin@2x.dat", Binary());
    for (const char* folder : {"Alpha/trunk/sub", "Alpha/Tags", "Tags/Alpha", "Beta"})
        QDir().mkpath(svn->WorkingCopy() + "/" + folder);
    svn->CommitAll("layout");
    // These work on the URL, not the working copy, so each commits at once: mkdir makes r2 and
    // delete makes r3. Alpha/old therefore exists only when browsing r2.
    Check(*svn, {"mkdir", "-m", "old", Url() + "/Alpha/old"});
    Check(*svn, {"delete", "-m", "gone", Url() + "/Alpha/old"});

    m_Runtime = std::make_unique<HostRuntime>();
    ASSERT_EQ(StartPlugins(*m_Runtime), QString());
    // Message boxes append their text to `messages` instead of showing, so tests read both
    // failures and commit reports from there. TearDown removes this presenter again.
    SetMsgBoxPresenter([this](const QString& text) { messages << text; });
    // The static initialiser runs only in the first SetUp, so loading and the svn path happen once
    // per test program. The three values below are set again in every SetUp, so each test starts
    // with them whatever an earlier test left.
    static const bool loaded = [] {
        App().SettingsManager->Load();
        App().SettingsManager->SetSubversionPath("/usr/bin/");
        return true;
    }();
    ASSERT_TRUE(loaded);
    App().SettingsManager->SetDisableSmartTags(false);
    App().SettingsManager->SetTagsFolderName("Tags");
    App().SettingsManager->SetSmartTagsType(1);
    // Browsers and dialogs made by tests have this shown window as parent, and WhenShown's timers
    // live on it, so resetting it removes them all.
    parent = std::make_unique<QWidget>();
    parent->resize(300, 200);
    parent->show();
}

void BrowserCommandFixture::TearDown()
{
    // Widgets go first, and their deferred deletions are delivered while the runtime still exists.
    // The repository goes last.
    parent.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMsgBoxPresenter({});
    m_Runtime.reset();
    svn.reset();
}

// The trailing "@" makes svn read an "@" inside `path`, as in "my dir@2", as part of the name and
// not as a peg revision.
QString BrowserCommandFixture::List(const QString& path) const { return svn->Svn({"list", Url() + "/" + path + "@"}); }

int BrowserCommandFixture::Head() const
{
    return svn->Svn({"info", "--show-item", "revision", Url()}).trimmed().toInt();
}

std::unique_ptr<frmRespositoryBrowser> BrowserCommandFixture::OpenBrowser(int revision, const QString& url,
                                                                          std::shared_ptr<LocalRoot> root)
{
    if (!root)
        root = std::make_shared<LocalRoot>(FolderItem(svn->WorkingCopy()), QString(), QString());
    root->RootIsSameAsWorkingCopy = true;
    auto browser = std::make_unique<frmRespositoryBrowser>(parent.get(), url.isEmpty() ? Url() : url, revision, root);
    browser->show();
    // The set-up runs in one turn of the event loop after the first paint; it has ended once the
    // root node is there or the window has closed.
    Waiting::Until([&browser] { return !browser->isVisible() || browser->Tree().RootNodeCount() > 0; });
    return browser;
}

TreeViewNode BrowserCommandFixture::NodeAt(frmRespositoryBrowser& browser, const QString& path)
{
    // Each segment of `path` expands the current node before its children are searched by text, so
    // the children exist when searched. The first match wins, and a missing segment yields an
    // empty node. SkipEmptyParts drops the trailing "/" of a folder, and an empty path yields the
    // root itself.
    TreeViewNode node = browser.Tree().RootNodes(0);
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
        node.SetExpanded(true, true);
        TreeViewNode found;
        for (int i = 0; i < node.NodeCount() && !found; ++i)
            if (node.Node(i).Text() == name)
                found = node.Node(i);
        if (!found)
            return TreeViewNode();
        node = found;
    }
    return node;
}

int BrowserCommandFixture::RowOf(frmRespositoryBrowser& browser, const TreeViewNode& node)
{
    // A row is the node's position among the nodes the tree shows on screen, compared by node
    // identity. The result is -1 when the node is not shown or the array is missing.
    const ObjectRef onScreen = browser.Tree().NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(onScreen.Get());
    for (int i = 0; array && i < array->Count(); ++i)
        if (TreeViewNode::Retain(array->At(i).Get()) == node)
            return i;
    return -1;
}

void BrowserCommandFixture::ChooseFromContextMenu(frmRespositoryBrowser& browser, const QString& caption)
{
    QMenu menu;
    // The menu is built for the current selection. The test expects ContextualMenuAction to answer
    // false for the chosen item. When no item has exactly `caption`, nothing runs and the test
    // fails.
    browser.Tree().ConstructContextualMenu(menu, 0, 0);
    for (QAction* item : menu.actions())
        if (item->text() == caption) {
            EXPECT_FALSE(browser.Tree().ContextualMenuAction(item));
            return;
        }
    ADD_FAILURE() << "no item " << caption.toStdString();
}

void BrowserCommandFixture::Select(frmRespositoryBrowser& browser, const QString& path)
{
    const TreeViewNode node = NodeAt(browser, path);
    ASSERT_TRUE(node) << path.toStdString();
    // Selection works by row, which is why NodeAt must open the folders first. The path check
    // afterwards fails the test if the row pointed elsewhere, for example when RowOf gave -1.
    browser.Tree().SetSelectedIndex(RowOf(browser, node));
    ASSERT_EQ(Selected(browser).Path(), RepositoryNode::From(node).Path());
}

RepositoryNode BrowserCommandFixture::Selected(frmRespositoryBrowser& browser)
{
    return RepositoryNode::From(browser.Tree().SelectedNode());
}
