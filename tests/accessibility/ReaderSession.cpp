// The program as a screen reader's user meets it, in a process of its own: the start-up of the real
// program (host application, plug-in, application object, event loop) with a screen reader active
// from the first event on. The user adds a working copy through the desktop's folder chooser and
// opens every window that shows a list, table or tree; each is read whole, then closed, and the
// user quits. With the argument --quit-in-log the user leaves the repository browser open, and
// quits from inside the log window instead, so Quit closes those windows itself. The process then
// ends as the program does: the application object first, the host application last. One line per
// window read goes to the standard output:
//   read <window>: <entries> entries, <cells> cells
// and the exit status is the program's own. Each window is read once it shows what is read: the
// rows of an asynchronous svn run once the run has ended, and the cells of every list, table and
// tree once the view has laid out its rows.
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/images/FileTypes.h"
#include "config/frmPreferences.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmUpdateList.h"
#include "engine/SubVersionShell.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MessageDialog.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/HostApplication.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "mainwindow/frmMain.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/accessibility/ScreenReader.h"
#include "tests/support/BrowserNavigationProbe.h"
#include "tests/support/ModalScript.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <stdexcept>

namespace {

const QString kEdited = QStringLiteral("notes.txt");
const QString kLocked = QStringLiteral("plan.txt"); // needs a lock: it has a property

// A step whose window or state never came ends the session; the test reads it from the error output.
void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

void WaitFor(const std::function<bool()>& condition, const char* what) { Require(Waiting::Until(condition), what); }

void Report(const char* window, QWidget& shown)
{
    const ScreenReader::Reading reading = ScreenReader::ReadWindow(shown);
    std::printf("read %s: %d entries, %d cells\n", window, reading.Entries, reading.Cells);
    std::fflush(stdout);
}

QPushButton& Button(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    Require(button != nullptr, name);
    return *button;
}

bool Enabled(QWidget& window, const char* name) { return Button(window, name).isEnabled(); }

frmMain& Main()
{
    frmMain* window = ModalScript::FindVisible<frmMain>();
    Require(window != nullptr, "the main window shows");
    return *window;
}

SubversionGrid& Grid() { return *Main().findChild<SubversionGrid*>(QStringLiteral("grdList")); }

// Runs a command through its item of the menu bar, with the main window in front.
void Choose(const char* menuItem)
{
    Main().activateWindow();
    WaitFor([] { return Main().isActiveWindow(); }, "the main window is in front");
    MenuItem* item = MainMenuBar().Item(QString::fromLatin1(menuItem));
    MainMenuBar().RunEnablingPass();
    Require(item->isEnabled(), menuItem);
    item->trigger();
}

void Press(const char* action)
{
    QAction* pressed = Main().findChild<QAction*>(QString::fromLatin1(action));
    Require(pressed && pressed->isEnabled(), action);
    pressed->trigger();
}

// The repository: two revisions of two files, one with a property; then one file edited and one
// new, so the working copy has something to commit.
void Prepare(const SvnFixture& svn)
{
    svn.WriteFile(kEdited, "first\n");
    svn.WriteFile(kLocked, "plan\n");
    svn.CommitAll(QStringLiteral("first"));
    svn.Svn({QStringLiteral("propset"), QStringLiteral("svn:needs-lock"), QStringLiteral("*"),
             svn.WorkingCopy() + QLatin1Char('/') + kLocked});
    svn.WriteFile(kEdited, "second\n");
    svn.CommitAll(QStringLiteral("second"));
    svn.Svn({QStringLiteral("update"), svn.WorkingCopy()});
    svn.WriteFile(kEdited, "third, not committed yet\n");
    svn.WriteFile(QStringLiteral("draft.txt"), "new\n");
}

// Add Working Copy: the desktop's folder chooser, read once it lists the fixture's folders, picks
// the working copy.
void AddWorkingCopy(const SvnFixture& svn)
{
    ModalScript script;
    script.WhenShown<QFileDialog>([&svn](QFileDialog& chooser) {
        chooser.setDirectory(svn.Root());
        auto* list = chooser.findChild<QListView*>(QStringLiteral("listView"));
        WaitFor(
            [list, &chooser] {
                return list->model()->rowCount(list->rootIndex()) >= 3 && ScreenReader::ShowsRows(chooser);
            },
            "the chooser lists the folders");
        Report("folder chooser", chooser);
        chooser.setDirectory(svn.WorkingCopy());
        chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
    });
    Choose("RootAddRoot");
    auto* tree = Main().findChild<SubversionTree*>(QStringLiteral("lstLocalPaths"));
    const int index = tree->PathToIndex(svn.WorkingCopy());
    Require(index != -1, "the tree lists the working copy");
    tree->SetSelectedIndex(index);
    tree->setFocus();
    WaitFor([] { return Grid().Rows() >= 3 && ScreenReader::ShowsRows(Main()); }, "the grid lists the files");
    Report("main window", Main());
}

void Commit()
{
    ModalScript script;
    script.WhenShown<frmCommit>(
        [&script](frmCommit& dialog) {
            Report("commit list", dialog);
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("tbComment"))->setPlainText(QStringLiteral("third"));
            script.WhenShown<frmUpdateList>(
                [](frmUpdateList& output) {
                    Report("update list", output);
                    Button(output, "btnOk").click();
                },
                // OK is enabled once the run has ended.
                [](frmUpdateList& output) { return Enabled(output, "btnOk") && ScreenReader::ShowsRows(output); });
            Button(dialog, "btnOk").click();
        },
        [](frmCommit& dialog) { return Enabled(dialog, "btnOk") && ScreenReader::ShowsRows(dialog); });
    Press("btnCommit");
}

void Quit() { MainMenuBar().Item(QStringLiteral("FileQuit"))->trigger(); }

// Every revision is selected in turn, so its changed paths are listed anew each time. The user
// then closes the window, or quits the program from it.
enum class LogEnd { Close, Quit };
void ShowLog(LogEnd end)
{
    // The log runs in the main window's shell; its revisions are all listed once the run has ended.
    const SubVersionShell& shell = Main().Subversion();
    ModalScript script;
    script.WhenShown<frmLogMessages>(
        [end](frmLogMessages& log) {
            auto* entries = log.findChild<QTreeWidget*>(QStringLiteral("lstLogs"));
            for (int i = 0; i < entries->topLevelItemCount(); ++i)
                entries->setCurrentItem(entries->topLevelItem(i));
            WaitFor([&log] { return ScreenReader::ShowsRows(log); }, "the log shows the changed paths");
            Report("log", log);
            if (end == LogEnd::Quit)
                Quit();
            else
                Button(log, "btnOk").click();
        },
        [&shell](frmLogMessages& log) {
            return shell.Done() && log.findChild<QTreeWidget*>(QStringLiteral("lstLogs"))->topLevelItemCount() >= 2 &&
                ScreenReader::ShowsRows(log);
        });
    Press("btnShowLogs");
}

void ShowFileInformation()
{
    int row = 0;
    for (int i = 1; i <= Grid().Rows() && row == 0; ++i)
        row = Grid().CellText(SubversionGrid::FileColumn, i) == kLocked ? i : 0;
    Require(row != 0, "the grid lists the file with a property");
    Grid().setFocus();
    Grid().SelectRow(row);
    ModalScript script;
    // The needs-lock box, unticked, takes the property away and lists the properties anew.
    script.WhenShown<frmProperties>(
        [](frmProperties& information) {
            Report("file information", information);
            information.findChild<QCheckBox*>(QStringLiteral("chkNeedsExclusiveLocking"))->click();
            Button(information, "btnClose").click();
        },
        [](frmProperties& information) { return ScreenReader::ShowsRows(information); });
    Choose("FileFileInformation");
}

// Opens the repository browser at the working copy and reads it once its opening has ended.
QPointer<frmRespositoryBrowser> BrowseRepository()
{
    Main().findChild<SubversionTree*>(QStringLiteral("lstLocalPaths"))->setFocus();
    Choose("RootBrowseRepository");
    QPointer<frmRespositoryBrowser> browser;
    WaitFor(
        [&browser] {
            browser = ModalScript::FindVisible<frmRespositoryBrowser>();
            return browser && BrowserNavigationProbe::Opened(*browser);
        },
        "the browser lists the repository");
    Report("browser", *browser);
    return browser;
}

void CloseBrowser(QPointer<frmRespositoryBrowser> browser)
{
    browser->close();
    WaitFor([&browser] { return browser.isNull(); }, "the browser closes");
}

void OpenPreferences()
{
    ModalScript script;
    script.WhenShown<frmPreferences>(
        [](frmPreferences& preferences) {
            Report("preferences", preferences);
            Button(preferences, "PushButton1").click();
        },
        [](frmPreferences& preferences) { return ScreenReader::ShowsRows(preferences); });
    Choose("FilePreferences");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HostApplication host(argc, argv);
    ScreenReader::Start();
    HostRuntime plugins;
    if (const QString problem = StartPlugins(plugins); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    SvnFixture svn;
    Prepare(svn);
    SetMsgBoxPresenter([](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    MessageDialog::SetPresenter([](const MessageDialog&) { return MessageDialog::Button::Action; });
    FileTypes::Define();
    class App app;
    app.SetMenuBar(&MainMenuBar());
    app.ApplicationAddMenuHandlers();
    app.SetClientFallbackFolder(QStringLiteral("/usr/bin/"));
    const bool quitInLog = QCoreApplication::arguments().contains(QStringLiteral("--quit-in-log"));
    QTimer::singleShot(0, &app, [&svn, &app, quitInLog] {
        try {
            WaitFor([] { return ModalScript::FindVisible<frmMain>() != nullptr; }, "the main window shows");
            AddWorkingCopy(svn);
            Commit();
            if (quitInLog) {
                BrowseRepository();
                ShowLog(LogEnd::Quit);
                return;
            }
            ShowLog(LogEnd::Close);
            ShowFileInformation();
            CloseBrowser(BrowseRepository());
            OpenPreferences();
            Quit();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "session stopped: %s\n", error.what());
            app.Quit(3);
        }
    });
    return app.Run();
}
