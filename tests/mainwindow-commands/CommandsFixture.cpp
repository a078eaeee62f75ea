/*
 * Builds, per test, a main window over a fresh repository and its trunk working copy, with message
 * boxes, questions and the folder chooser routed to the fixture, and offers helpers that find and
 * select rows in the window's tree and grid. SetUp makes the repository and working copy; a test
 * registers folders and then calls OpenWindow. TearDown destroys the window before the plugin
 * runtime, removes the routing and deletes stored working copies, so none carry into the next
 * test.
 */
#include "CommandsFixture.h"

#include "app/App.h"
#include "dialogs/RepositoryUrlPicker.h"
#include "dialogs/frmUpdateList.h"
#include "engine/Settings.h"
#include "framework/containers/ObjectArray.h"
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/system/FolderChooser.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "mainwindow/SubversionTreeNode.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

void CommandsFixture::SetUp()
{
    // The static initializer runs on the first SetUp only, so settings are loaded and the svn path
    // and logs icon set once per process.
    static const bool loaded = [] {
        App().SettingsManager->Load();
        App().SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
        App().LogsIcon = App::ComposeLogsIcon();
        return true;
    }();
    ASSERT_TRUE(loaded);
    // Working copies stored by an earlier test or run are deleted, so the settings hold only what
    // this test registers.
    ObjectArray<LocalRoot> left = App().SettingsManager->GetLocalPaths();
    for (int i = 0; i < left.Count(); ++i)
        App().SettingsManager->DeleteLocalPath(*left.Item(i));

    runtime = std::make_unique<HostRuntime>();
    // An empty string means the plugins started; any text is the failure.
    ASSERT_EQ(StartPlugins(*runtime), QString());
    // Message boxes pile up in messages and questions in questions, each question answered with
    // answer, Cancel unless the test sets another.
    SetMsgBoxPresenter([this](const QString& text) { messages << text; });
    MessageDialog::SetPresenter([this](const MessageDialog& question) {
        questions << question;
        return answer;
    });
    // A test that expects the chooser sets its own; any other call fails the test.
    SetFolderChooser([](QWidget*, const QString&) -> FolderItem {
        ADD_FAILURE() << "unexpected folder chooser";
        return {};
    });

    svn.WriteFile(QStringLiteral("trunk/a.txt"), "one\n");
    svn.WriteFile(QStringLiteral("trunk/sub/b.txt"), "b\n");
    svn.WriteFile(QStringLiteral("branches/.keep"), "");
    svn.CommitAll(QStringLiteral("layout"));
    // branches/b1 is made as a copy of trunk inside the repository.
    svn.Svn({QStringLiteral("copy"), QStringLiteral("-m"), QStringLiteral("branch"), TrunkUrl(), BranchUrl()});
    m_Wc = svn.Root() + QStringLiteral("/trunk-wc");
    svn.Svn({QStringLiteral("checkout"), TrunkUrl(), m_Wc});
}

void CommandsFixture::TearDown()
{
    // The window goes first and deferred deletions are carried out, so objects it queued for
    // deletion are gone before the runtime is reset.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ObjectArray<LocalRoot> left = App().SettingsManager->GetLocalPaths();
    for (int i = 0; i < left.Count(); ++i)
        App().SettingsManager->DeleteLocalPath(*left.Item(i));
    SetMsgBoxPresenter({});
    MessageDialog::SetPresenter({});
    SetFolderChooser({});
    SetRepositoryUrlPicker({});
    runtime.reset();
}

std::shared_ptr<LocalRoot> CommandsFixture::Register(const QString& folder)
{
    return App().SettingsManager->AddLocalPath(FolderItem(folder), QString(), QString());
}

void CommandsFixture::OpenWindow()
{
    window = std::make_unique<frmMain>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Waiting::kHangGuardMs));
}

SubversionTree& CommandsFixture::Tree() const { return *window->findChild<SubversionTree*>("lstLocalPaths"); }

SubversionGrid& CommandsFixture::Grid() const { return *window->findChild<SubversionGrid*>("grdList"); }

// Nodes currently on screen, top to bottom; when the tree gives no array the list is empty.
QStringList CommandsFixture::TreeRows() const
{
    QStringList rows;
    const ObjectRef onScreen = Tree().NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(onScreen.Get());
    for (int i = 0; array && i < array->Count(); ++i)
        rows << SubversionTreeNode::From(TreeViewNode::Retain(array->At(i).Get())).ShellPath();
    return rows;
}

QStringList CommandsFixture::StoredRoots()
{
    QStringList roots;
    ObjectArray<LocalRoot> stored = App().SettingsManager->GetLocalPaths();
    for (int i = 0; i < stored.Count(); ++i)
        roots << stored.Item(i)->Path.ShellPath();
    return roots;
}

void CommandsFixture::SelectFolder(const QString& path)
{
    // PathToIndex gives -1 when the folder has no row in the tree.
    const int index = Tree().PathToIndex(path);
    ASSERT_NE(index, -1) << path.toStdString();
    Tree().SetSelectedIndex(index);
    Tree().setFocus();
}

int CommandsFixture::GridRowOf(const QString& name) const
{
    // Rows are searched from 1 to Rows(), so 0 is free to mean no match.
    for (int row = 1; row <= Grid().Rows(); ++row) {
        if (Grid().CellText(SubversionGrid::FileColumn, row) == name)
            return row;
    }
    return 0;
}

void CommandsFixture::SelectRow(const QString& name)
{
    const int row = GridRowOf(name);
    if (row == 0) {
        ADD_FAILURE() << "no row " << name.toStdString();
        return;
    }
    Grid().setFocus();
    Grid().SelectRow(row);
}

QString CommandsFixture::InfoItem(const QString& path, const QString& item) const
{
    return svn.Svn({QStringLiteral("info"), QStringLiteral("--show-item"), item, path}).trimmed();
}

void CommandsFixture::WriteFileAt(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Truncate makes shorter content replace a longer file completely.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void CommandsFixture::CommitIncomingChange(const QByteArray& text)
{
    // A second working copy, checked out on first use and updated afterwards, so its commit starts
    // from the latest trunk.
    const QString other = svn.Root() + QStringLiteral("/other");
    if (!QFile::exists(other))
        svn.Svn({QStringLiteral("checkout"), TrunkUrl(), other});
    else
        svn.Svn({QStringLiteral("update"), other});
    WriteFileAt(other + QStringLiteral("/a.txt"), text);
    svn.Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("incoming"), other});
}

void CommandsFixture::DismissOutputWithOk()
{
    // The click waits until the second callback holds: the output window's OK is enabled.
    script.WhenShown<frmUpdateList>(
        [](frmUpdateList& output) { output.findChild<QPushButton*>("btnOk")->click(); },
        [](frmUpdateList& output) { return output.findChild<QPushButton*>("btnOk")->isEnabled(); });
}
