#include "App.h"

#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "app/StoppedRunReport.h"
#include "app/localization/Localization.h"
#include "config/frmAbout.h"
#include "config/frmPreferences.h"
#include "config/frmSubversionNotFound.h"
#include "engine/SubVersionShell.h"
#include "framework/files/FolderItem.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/BusyWindow.h"
#include "framework/ui/FrontWindows.h"
#include "mainwindow/frmMain.h"

#include <QDir>
#include <QFileInfo>

namespace {
// True when `folder` followed directly by "svn" names an executable file. The folder must be
// absolute: svn runs from a private working folder, where a relative path would name another file.
bool ClientIsIn(const QString& folder)
{
    const FolderItem client(folder + QStringLiteral("svn"));
    if (!client.IsValid() || QDir::isRelativePath(client.ShellPath()))
        return false;
    const QFileInfo info(client.ShellPath());
    return info.isFile() && info.isExecutable();
}
}

// The settings object exists from the start so that code running before Open (tests of other
// parts among it) finds one; Open replaces it with the loaded document.
App::App() : SettingsManager(std::make_unique<Settings>())
{
    // Every synchronous svn run that lasts shows the busy window, where the user may stop it.
    SubVersionShell::SetBusyWait([](const std::function<bool()>& ended) {
        return BusyWindow::WaitUntil(ended, Localization::BusyRunning(), Localization::BusyStop());
    });
    // A stopped run that changed a working copy is followed by its cleanup, which the user is told.
    SubVersionShell::SetCleanupReport(ReportStoppedRunCleanup);
}

App::~App()
{
    SubVersionShell::SetBusyWait(nullptr);
    SubVersionShell::SetCleanupReport(nullptr);
}

void App::Open()
{
    Log = StringArray();
    SettingsManager = std::make_unique<Settings>();
    SettingsManager->Load();
    LogsIcon = ComposeLogsIcon();
    if (!TestForSubversion()) {
        Quit(0);
        return;
    }
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    m_MainWindow = window;
}

void App::BringToFront() { BringWindowsToFront(m_MainWindow); }

void App::Close() { SettingsManager->Save(); }

bool App::UnhandledException(std::exception_ptr)
{
    MsgBox(Localization::UnexpectedError());
    Quit(0);
    return true;
}

void App::ApplicationAddMenuHandlers()
{
    MenuHandlers& handlers = MenuHandlers::Of(this);
    handlers.Bind(QStringLiteral("FilePreferences"), [this] { return FilePreferences_Action(); });
    handlers.Bind(QStringLiteral("AppleAbout"), [this] { return AppleAbout_Action(); });
    handlers.SetEnableMenuItems([this] { EnableMenuItems(); });
}

bool App::FilePreferences_Action()
{
    frmPreferences window;
    window.ShowModal();
    return false;
}

bool App::AppleAbout_Action()
{
    frmAbout window;
    window.ShowModal();
    return false;
}

void App::EnableMenuItems()
{
    FilePreferences()->setEnabled(true);
    AppleAbout()->setEnabled(true);
}

bool App::TestForSubversion()
{
    while (true) {
        if (ClientIsIn(SettingsManager->SubversionPath()))
            return true;
        SettingsManager->SetSubversionPath(m_ClientFallbackFolder);
        if (ClientIsIn(SettingsManager->SubversionPath()))
            return true;

        frmSubversionNotFound dialog(SettingsManager->SubversionPath());
        if (m_NotFoundDialogRunner)
            m_NotFoundDialogRunner(dialog);
        else
            dialog.ShowModal();
        if (!dialog.ModalResult)
            return false;
        SettingsManager->SetSubversionPath(dialog.SubversionPath);
    }
}

void App::SetClientFallbackFolder(const QString& folder) { m_ClientFallbackFolder = folder; }

void App::SetNotFoundDialogRunner(NotFoundDialogRunner runner) { m_NotFoundDialogRunner = std::move(runner); }

class App& App() { return *static_cast<class App*>(Application::Registered()); }
