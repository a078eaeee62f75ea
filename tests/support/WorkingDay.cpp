// The walk's frame: the repository and server, two starts of the program, what the walk answers for
// the user, and the helpers the steps share.
#include "tests/support/WorkingDayWalker.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "config/frmSubversionNotFound.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmUpdateList.h"
#include "framework/plugin/HostContainers.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/FileManager.h"
#include "framework/system/FolderChooser.h"
#include "framework/system/MessageDialog.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "mainwindow/SubversionTreeNode.h"
#include "mainwindow/frmMain.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/BrowserNavigationProbe.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace WorkingDay {

namespace {

// Restores an environment variable when the walk ends.
class ScopedVariable {
public:
    // Whether the variable was set and its old bytes are kept before the new value goes in; the
    // name is kept as a pointer, so it must outlive the object, as a string literal does.
    ScopedVariable(const char* name, const QString& value) : m_Name(name)
    {
        m_Had = qEnvironmentVariableIsSet(name);
        m_Old = qgetenv(name);
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable()
    {
        if (m_Had)
            qputenv(m_Name, m_Old);
        else
            qunsetenv(m_Name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_Name;
    QByteArray m_Old;
    bool m_Had = false;
};

// Types `text` into `field` key by key, letters beyond ASCII as the keyboard sends them: as text.
void Type(QWidget* field, const QString& text)
{
    // QTest::keyClick takes a char, so only ASCII letters can go as key presses; any other letter
    // goes as an event with Qt::Key_unknown, which a line edit still inserts from the event's
    // text.
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80)
            QTest::keyClick(field, letter.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// Answers null while no main window shows, as before the first show and between the two starts of
// the program.
frmMain* VisibleMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmMain*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

Report Walk(const Options& options)
{
    Walker walker(options);
    return walker.Run();
}

Walker::Walker(const Options& options) : m_Options(options) {}

// The variables are set before the plug-in runtime and the program start, so the program sees the
// fixture's configuration folder and finds the fake comparison tools first on PATH; the runtime,
// declared after them, is destroyed before they are restored.
Report Walker::Run()
{
    QElapsedTimer elapsed;
    ScopedVariable configHome("XDG_CONFIG_HOME", m_Svn.Root() + QStringLiteral("/config"));
    m_ToolFolder = m_Svn.Root() + QStringLiteral("/tools");
    ScopedVariable path("PATH", m_ToolFolder + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    HostRuntime runtime;
    // A plug-in failure ends the walk before the repository is prepared, with ElapsedMs left at 0.
    if (const QString problem = StartPlugins(runtime); !problem.isEmpty()) {
        m_Report.Failures << QStringLiteral("plug-in: ") + problem;
        return m_Report;
    }
    // Message boxes are only recorded, so WaitFor can quote them when a wait fails.
    SetMsgBoxPresenter([this](const QString& text) { m_Messages << text; });
    // Every question of the day (delete this file? take the lock?) is answered yes.
    MessageDialog::SetPresenter([](const MessageDialog&) { return MessageDialog::Button::Action; });
    // The timer starts after Prepare, so ElapsedMs covers the two program starts and the settings
    // check. A Stop already carries its failure; any other exception is recorded against the step
    // it broke.
    try {
        Prepare();
        elapsed.start();
        StartProgram([this] {
            FirstStart();
            ChooseTagsLayout();
            CheckOutWithBrowse();
            EditAddDeleteAndCommit();
            ConflictResolvedWithMine();
            LockTakenAndReleased();
            ShowLogListsEveryRevision();
            FileInformationChangesAProperty();
            ShowInFileManager();
            CompareWithRevision();
            SmartTagTheTrunk();
        });
        SettingsFileAfterQuit();
        StartProgram([this] { SecondStartShowsTheSameTree(); });
    } catch (const Stop&) {
    } catch (const std::exception& error) {
        m_Report.Failures << m_Step + QStringLiteral(": ") + QString::fromUtf8(error.what());
    }
    // Presenters and choosers go back to their defaults, and deletions posted during the walk are
    // carried out before the report returns.
    SetMsgBoxPresenter({});
    MessageDialog::SetPresenter({});
    SetFolderChooser({});
    SetFileManagerRevealer({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Report.ElapsedMs = elapsed.isValid() ? elapsed.elapsed() : 0;
    return m_Report;
}

void Walker::Prepare()
{
    Step(QStringLiteral("prepare the repository"));
    // The project, file and folder names hold quotes, apostrophes, "@", blanks and letters beyond
    // ASCII.
    m_Project = QStringLiteral("Café \"Day\"");
    const QString trunk = m_Project + QStringLiteral("/trunk/");
    m_Svn.WriteFile(trunk + QStringLiteral("notes 'été'.txt"), "first line\nsecond line\n");
    m_Svn.WriteFile(trunk + QStringLiteral("old @ file.txt"), "to be deleted\n");
    m_Svn.WriteFile(trunk + QStringLiteral("plan Ørsted.txt"), "plan\n");
    QDir().mkpath(m_Svn.WorkingCopy() + QLatin1Char('/') + m_Project + QStringLiteral("/Tags"));
    int code = 0;
    // The add's exit code is overwritten by the propset's before it is checked. With
    // svn:needs-lock set, svn checks the file out read-only until it is locked.
    m_Svn.Svn({QStringLiteral("add"), QStringLiteral("--force"), m_Svn.WorkingCopy() + QStringLiteral("/.")}, &code);
    m_Svn.Svn({QStringLiteral("propset"), QStringLiteral("svn:needs-lock"), QStringLiteral("*"),
               m_Svn.WorkingCopy() + QLatin1Char('/') + trunk + QStringLiteral("plan Ørsted.txt")},
              &code);
    Require(code == 0, QStringLiteral("needs-lock property set"));
    const QString output = m_Svn.Svn(
        {QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("layout"), m_Svn.WorkingCopy()}, &code);
    Require(code == 0, QStringLiteral("layout committed: ") + output);
    // The comparison tools record the files they were given, one a line, and end.
    QDir().mkpath(m_ToolFolder);
    for (const QString& tool : {QStringLiteral("meld"), QStringLiteral("kdiff3")}) {
        QFile script(m_ToolFolder + QLatin1Char('/') + tool);
        Require(script.open(QIODevice::WriteOnly), QStringLiteral("the fake ") + tool);
        // The arguments go to NAME.tmp, which is then renamed to NAME.args, so a step polling for
        // the .args file never meets it half written.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The server starts only after the layout commit; the two working-copy folders are only named
    // here.
    m_Url = m_Svn.StartServer(kUser, kPassword);
    m_Wc = m_Svn.Root() + QStringLiteral("/wc 'Zoë' @home");
    m_OtherWc = m_Svn.Root() + QStringLiteral("/other \"Åsa\" wc");
}

// The App lives only for this call, so each call is a fresh start of the program. `day` runs from
// a zero-delay timer once app.Run's loop turns; it is captured by reference, which holds because
// Run returns only after the loop has ended.
void Walker::StartProgram(const std::function<void()>& day)
{
    class App app;
    app.SetMenuBar(&MainMenuBar());
    app.ApplicationAddMenuHandlers();
    if (!m_Options.ClientFolder.isEmpty())
        app.SetClientFallbackFolder(m_Options.ClientFolder);
    app.SetNotFoundDialogRunner(
        [this](frmSubversionNotFound&) { m_Report.Failures << QStringLiteral("the svn client was not found"); });
    QTimer::singleShot(0, &app, [this, &app, &day] {
        try {
            WaitFor([] { return VisibleMainWindow() != nullptr; }, QStringLiteral("the main window shows"));
            day();
            Step(QStringLiteral("quit"));
            MainMenuBar().Item(QStringLiteral("FileQuit"))->trigger();
        } catch (const Stop&) {}
        // Quit through the menu ends the loop; a day stopped early ends it here.
        app.Quit(0);
    });
    app.Run();
}

// Failures recorded later are prefixed with this name.
void Walker::Step(const QString& name)
{
    m_Step = name;
    m_Report.Steps << name;
}

void Walker::Expect(bool condition, const QString& what)
{
    if (!condition)
        m_Report.Failures << m_Step + QStringLiteral(": ") + what;
}

// The Stop it throws ends the current day in StartProgram's timer and the walk in Run.
void Walker::Require(bool condition, const QString& what)
{
    Expect(condition, what);
    if (!condition)
        throw Stop();
}

// qWaitFor turns the event loop while it polls. On a failed wait the failure quotes every message
// box shown and the last three svn runs of the application's log, fewer when it holds fewer: with
// five entries, i runs from 2 to 4.
void Walker::WaitFor(const std::function<bool()>& condition, const QString& what)
{
    if (QTest::qWaitFor(condition, Waiting::kHangGuardMs))
        return;
    QString lastRuns;
    for (int i = std::max(0, App().Log.Count() - 3); i < App().Log.Count(); ++i)
        lastRuns += App().Log.Item(i) + QStringLiteral(" | ");
    Require(false,
            QStringLiteral("waited in vain: %1 (messages shown: %2; last svn runs: %3)")
                .arg(what, m_Messages.join(QStringLiteral(" | ")), lastRuns));
}

// A missing main window stops the walk rather than answering null.
frmMain& Walker::Main()
{
    frmMain* window = VisibleMainWindow();
    Require(window != nullptr, QStringLiteral("no main window"));
    return *window;
}

// The folder tree and file grid are looked up by object name in the visible main window on each
// call.
SubversionTree& Walker::Tree() { return *Main().findChild<SubversionTree*>(QStringLiteral("lstLocalPaths")); }

SubversionGrid& Walker::Grid() { return *Main().findChild<SubversionGrid*>(QStringLiteral("grdList")); }

// Answers the shell paths of the tree's rows as they stand on screen, top to bottom; no array
// gives an empty list.
QStringList Walker::TreeRows()
{
    QStringList rows;
    const ObjectRef onScreen = Tree().NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(onScreen.Get());
    for (int i = 0; array && i < array->Count(); ++i)
        rows << SubversionTreeNode::From(TreeViewNode::Retain(array->At(i).Get())).ShellPath();
    return rows;
}

void Walker::SelectFolder(const QString& path)
{
    // A path without a row stops the walk; focus goes to the tree so its handlers serve the
    // commands that follow.
    const int index = Tree().PathToIndex(path);
    Require(index != -1, QStringLiteral("no tree row for ") + path);
    const bool selectedAlready = Tree().SelectedIndex() == index;
    Tree().SetSelectedIndex(index);
    Tree().setFocus();
    // The toolbar follows the list that has the focus only from the next refresh on.
    if (selectedAlready)
        Main().findChild<QAction*>(QStringLiteral("btnRefresh"))->trigger();
}

// Grid rows count from 1, so 0 means no row shows the name; the first matching row wins.
int Walker::RowOf(const QString& name)
{
    for (int row = 1; row <= Grid().Rows(); ++row)
        if (Grid().CellText(SubversionGrid::FileColumn, row) == name)
            return row;
    return 0;
}

void Walker::SelectRow(const QString& name)
{
    const int row = RowOf(name);
    Require(row != 0, QStringLiteral("no grid row ") + name);
    Grid().setFocus();
    Grid().SelectRow(row);
}

// Selection goes by position among the rows on screen, so a node not on screen, for example inside
// a collapsed folder, is recorded as a failure without stopping the walk.
void Walker::SelectNode(TreeView& tree, const TreeViewNode& node)
{
    const ObjectRef onScreen = tree.NodesOnScreen();
    const HostObjectArray* array = HostObjectArray::From(onScreen.Get());
    for (int i = 0; array && i < array->Count(); ++i) {
        if (TreeViewNode::Retain(array->At(i).Get()) == node) {
            tree.SetSelectedIndex(i);
            return;
        }
    }
    Expect(false, QStringLiteral("no row for ") + node.Text());
}

// A menu item is served when a handler of the focused widget or of one of its parents handles it,
// or else one of the main window's; unserved or disabled items stop the walk. The enabling pass
// runs right before the check so the item reflects the current selection and focus.
void Walker::Command(const QString& menuItem)
{
    frmMain& window = Main();
    bool served = false;
    for (QObject* object = QApplication::focusWidget(); object && !served; object = object->parent())
        served = MenuHandlers::Find(object) && MenuHandlers::Find(object)->Handles(menuItem);
    served = served || (MenuHandlers::Find(&window) && MenuHandlers::Find(&window)->Handles(menuItem));
    Require(served, QStringLiteral("the menu item %1 is served").arg(menuItem));
    // The menu bar serves the window in front; a dialog closed over it leaves none active here.
    window.activateWindow();
    Require(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs), QStringLiteral("the main window is in front"));
    MenuItem* item = MainMenuBar().Item(menuItem);
    MainMenuBar().RunEnablingPass();
    Require(item->isEnabled(), QStringLiteral("the menu item %1 is enabled").arg(menuItem));
    item->trigger();
}

// The folder chooser answers `folder` without a dialog. Each window's step registers the next
// window's step before the click that opens it, since that click runs the next window modally and
// returns only after it closes; Command likewise returns only after the whole check-out, so
// `checkedOut` can be checked then.
void Walker::AddWorkingCopy(const QString& folder, const QString& url, bool browse)
{
    QDir().mkpath(folder);
    SetFolderChooser([folder](QWidget*, const QString&) { return FolderItem(folder); });
    ModalScript script;
    bool checkedOut = false;
    script.WhenShown<frmCheckOut>([&](frmCheckOut& dialog) {
        Type(dialog.findChild<QLineEdit*>(QStringLiteral("tbUsername")), kUser);
        Type(dialog.findChild<QLineEdit*>(QStringLiteral("tbPassword")), kPassword);
        auto* repository = dialog.findChild<QLineEdit*>(QStringLiteral("tbRepository"));
        repository->clear();
        if (browse) {
            // With Browse the repository root is typed, and the browser has to fill in `url` once
            // the trunk is picked.
            Type(repository, m_Url);
            // The browser opens on the repository root; the trunk is picked in its tree.
            script.WhenShown<frmRespositoryBrowser>(
                [&](frmRespositoryBrowser& browser) {
                    TreeViewNode node = browser.Tree().RootNodes(0);
                    for (const QString& name : {m_Project, QStringLiteral("trunk")}) {
                        node.SetExpanded(true, true);
                        TreeViewNode found;
                        for (int i = 0; i < node.NodeCount() && !found; ++i)
                            if (node.Node(i).Text() == name)
                                found = node.Node(i);
                        // A name not found leaves `node` null, which ends the descent.
                        node = found;
                        if (!node)
                            break;
                    }
                    Expect(bool(node), QStringLiteral("the browser lists the trunk"));
                    if (node)
                        SelectNode(browser.Tree(), node);
                    browser.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                },
                [](frmRespositoryBrowser& browser) { return BrowserNavigationProbe::Opened(browser); });
            dialog.findChild<QPushButton*>(QStringLiteral("btnBrowse"))->click();
            Expect(repository->text() == url, QStringLiteral("Browse picked ") + repository->text());
        } else {
            Type(repository, url);
        }
        // The output window is answered only once its OK is enabled, i.e. when its run has
        // finished.
        script.WhenShown<frmUpdateList>(
            [&checkedOut](frmUpdateList& output) {
                checkedOut = true;
                output.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            },
            [](frmUpdateList& output) { return output.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled(); });
        dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Command(QStringLiteral("RootAddRoot"));
    Require(checkedOut, QStringLiteral("the check-out ran in the output window"));
    // The .svn folder shows that the check-out landed in `folder` itself.
    Require(QFileInfo::exists(folder + QStringLiteral("/.svn")), QStringLiteral("checked out into ") + folder);
}

// A name listed in the commit dialog no times or several times is recorded as a failure and
// skipped; the others are ticked by clicks.
void Walker::CommitWithToolbar(const QStringList& tick, const QString& message)
{
    ModalScript script;
    bool committed = false;
    script.WhenShown<frmCommit>(
        [&](frmCommit& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstUpdateList"));
            for (const QString& name : tick) {
                const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchExactly, 0);
                Expect(rows.size() == 1, QStringLiteral("the commit list shows ") + name);
                if (rows.size() != 1)
                    continue;
                // A click on the row's check box, as the user ticks it.
                list->scrollToItem(rows[0]);
                QStyleOptionViewItem option;
                option.initFrom(list->viewport());
                option.rect = list->visualItemRect(rows[0]);
                option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
                // The check box's rectangle comes from the style the list draws with, so the click
                // lands on the box whatever the style.
                const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
                Expect(rows[0]->checkState(0) == Qt::Checked, QStringLiteral("ticked ") + name);
            }
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("tbComment"))->setPlainText(message);
            script.WhenShown<frmUpdateList>(
                [&committed](frmUpdateList& output) {
                    committed = true;
                    output.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                },
                [](frmUpdateList& output) {
                    return output.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled();
                });
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        },
        [](frmCommit& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled(); });
    // Commit goes through the toolbar action, not the menu, and stops the walk when it is
    // disabled.
    QAction* commit = Main().findChild<QAction*>(QStringLiteral("btnCommit"));
    Require(commit->isEnabled(), QStringLiteral("Commit is enabled"));
    commit->trigger();
    Require(committed, QStringLiteral("the commit ran in the output window"));
}

QString Walker::CheckSvn(const QStringList& arguments, const QByteArray& input)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const QString output = m_Svn.Svn(arguments, nullptr, input);
    // Time spent in the walk's own svn checks is added up in CheckMs.
    m_Report.CheckMs += elapsed.elapsed();
    return output;
}

QString Walker::ServerSvn(QStringList arguments)
{
    // The password goes on standard input and is not cached, so these checks leave no stored
    // credentials behind for the program under test.
    arguments << QStringLiteral("--username") << kUser << QStringLiteral("--password-from-stdin")
              << QStringLiteral("--no-auth-cache");
    return CheckSvn(arguments, kPassword.toUtf8());
}

int Walker::HeadRevision()
{
    // Output that is no number, such as an error, answers 0.
    return ServerSvn({QStringLiteral("info"), QStringLiteral("--show-item"), QStringLiteral("revision"), m_Url})
        .trimmed()
        .toInt();
}

// Each changed path comes out as "ACTION PATH", for example "A /trunk/a.txt", and the list is
// sorted so it compares equal whatever order the log gives. `message` receives the first log
// message, empty when the log has none.
QStringList Walker::ChangedPaths(int revision, QString* message)
{
    QDomDocument log;
    log.setContent(ServerSvn({QStringLiteral("log"), QStringLiteral("--xml"), QStringLiteral("-v"),
                              QStringLiteral("-r"), QString::number(revision), m_Url}));
    QStringList paths;
    const QDomNodeList entries = log.elementsByTagName(QStringLiteral("path"));
    for (int i = 0; i < entries.count(); ++i) {
        const QDomElement path = entries.at(i).toElement();
        paths << path.attribute(QStringLiteral("action")) + QLatin1Char(' ') + path.text();
    }
    paths.sort();
    if (message)
        *message = log.elementsByTagName(QStringLiteral("msg")).at(0).toElement().text();
    return paths;
}

} // namespace WorkingDay
