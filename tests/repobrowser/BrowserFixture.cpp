/*
 * Builds one svn repository per test program and gives each test a running plugin host, a capture
 * of every message box, a cleared browser settings node and a shown parent window. MakeRepository
 * writes the files and makes three revisions: the layout by kAuthor (r1), the tag copy by bob (r2)
 * and the deletion of Alpha/old by bob (r3). SetUp must finish before a browser is built. TearDown
 * drops the parent, carries out pending deferred deletions, and only then removes the presenter
 * and the runtime. Rows, Selected and Child read the tree the browser shows.
 */
#include "BrowserFixture.h"

#include "app/App.h"
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/system/MsgBox.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <stdexcept>

namespace {

// Throws with svn's output on a nonzero exit code, so a broken repository set-up stops the program
// instead of leaving later tests to fail against a half-built tree.
void Check(const SvnFixture& svn, const QStringList& arguments)
{
    int code = 0;
    const QString output = svn.Svn(arguments, &code);
    if (code != 0)
        throw std::runtime_error(("svn failed: " + output).toStdString());
}

std::unique_ptr<SvnFixture> MakeRepository()
{
    // Names beyond ASCII reach svn as UTF-8.
    qputenv("LC_ALL", "C.UTF-8");
    auto svn = std::make_unique<SvnFixture>();
    for (const char* file :
         {"Alpha/trunk/a.txt", "Alpha/trunk/sub/b.txt", "Alpha/old/c.txt", "my dir/x.txt", "h#sh/x.txt", "q?m/x.txt",
          "at@2x/x.txt", "lit%20/x.txt", "Ümläut/ü.txt", "Case/Docs/upper.txt", "Case/docs/lower.txt"})
        svn->WriteFile(QString::fromUtf8(file), "text\n");
    // Alpha/Tags holds no file, so it is made as a bare folder; the forced add of the whole
    // working copy then picks it up with the rest.
    QDir().mkpath(svn->WorkingCopy() + "/Alpha/Tags");
    const QString wc = svn->WorkingCopy();
    Check(*svn, {"add", "--force", wc + "/."});
    Check(*svn, {"commit", "-m", "layout", "--username", BrowserFixture::kAuthor, wc});
    const QString url = svn->RepositoryUrl();
    // These server-side runs make r2 and r3, the numbers behind kBeforeDeletion and kHead.
    Check(*svn, {"copy", "-m", "tag", "--username", "bob", url + "/Alpha/trunk", url + "/Alpha/Tags/Alpha 1.0"});
    Check(*svn, {"delete", "-m", "gone", "--username", "bob", url + "/Alpha/old"});
    // Brings the working copy up to r3, since the copy and delete went to the server only.
    Check(*svn, {"update", wc});
    return svn;
}

} // namespace

SvnFixture& BrowserFixture::Svn()
{
    // A function-local static, made on the first call and shared by every later test.
    static std::unique_ptr<SvnFixture> svn = MakeRepository();
    return *svn;
}

void BrowserFixture::SetUp()
{
    // Makes the repository before any browser exists, so its svn runs come before each test's own.
    Svn();
    m_Runtime = std::make_unique<HostRuntime>();
    // An empty string means the plugins started; any other text is the error, and the assertion
    // prints it.
    ASSERT_EQ(StartPlugins(*m_Runtime), QString());
    SetMsgBoxPresenter([this](const QString& text) { messages << text; });
    // Settings load once per program; the lambda runs on the first SetUp only.
    static const bool loaded = [] {
        App().SettingsManager->Load();
        App().SettingsManager->SetSubversionPath("/usr/bin/");
        App().LogsIcon = App::ComposeLogsIcon();
        return true;
    }();
    ASSERT_TRUE(loaded);
    // Drops the stored browser settings so that no test sees what an earlier one saved.
    App()
        .SettingsManager->GetNamedNode("RepositoryBrowser")
        .parentNode()
        .removeChild(App().SettingsManager->GetNamedNode("RepositoryBrowser"));
    parent = std::make_unique<QWidget>();
    parent->resize(300, 200);
    parent->show();
}

void BrowserFixture::TearDown()
{
    parent.reset();
    // Windows that queued their own deletion are deleted here, while the message presenter and the
    // runtime still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMsgBoxPresenter({});
    m_Runtime.reset();
}

std::shared_ptr<LocalRoot> BrowserFixture::Root(bool rootIsSameAsWorkingCopy, const QString& folder) const
{
    // An empty folder means the shared working copy; user and password are both empty.
    auto root =
        std::make_shared<LocalRoot>(FolderItem(folder.isEmpty() ? Svn().WorkingCopy() : folder), QString(), QString());
    root->RootIsSameAsWorkingCopy = rootIsSameAsWorkingCopy;
    return root;
}

void BrowserFixture::Open(frmRespositoryBrowser* browser)
{
    // The pointer turns null if the window deletes itself while waiting, so the condition never
    // touches a freed window.
    QPointer<frmRespositoryBrowser> window(browser);
    window->show();
    // The set-up runs in one turn of the event loop after the first paint; it has ended once the
    // root node is there or the window has closed.
    Waiting::Until([&window] { return !window || !window->isVisible() || window->Tree().RootNodeCount() > 0; });
}

QStringList BrowserFixture::Rows(frmRespositoryBrowser& browser) const
{
    QStringList rows;
    const ObjectRef onScreen = browser.Tree().NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(onScreen.Get());
    for (int i = 0; array && i < array->Count(); ++i) {
        const TreeViewNode node = TreeViewNode::Retain(array->At(i).Get());
        // Depth 1 is the top level and gets no blanks; depth 2 gets two, as in "
        // a.txt|1|alexandra_longname".
        rows << QString(2 * (node.Depth() - 1), QLatin1Char(' ')) + node.Text() + "|" + node.ItemText(1) + "|" +
                node.ItemText(2);
    }
    return rows;
}

RepositoryNode BrowserFixture::Selected(frmRespositoryBrowser& browser)
{
    return RepositoryNode::From(browser.Tree().SelectedNode());
}

TreeViewNode BrowserFixture::Child(frmRespositoryBrowser& browser, const TreeViewNode& parent, const QString& text)
{
    // A null parent means the tree's top level.
    const int count = parent ? parent.NodeCount() : browser.Tree().RootNodeCount();
    for (int i = 0; i < count; ++i) {
        const TreeViewNode node = parent ? parent.Node(i) : browser.Tree().RootNodes(i);
        if (node.Text() == text)
            return node;
    }
    return TreeViewNode();
}
