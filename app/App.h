#pragma once
#include "app/images/Picture.h"
#include "engine/Settings.h"
#include "framework/containers/StringArray.h"
#include "framework/ui/Application.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class frmSubversionNotFound;

// The one application object, alive for the whole run: the settings document, the debug log of
// svn commands and the toolbar pictures shared by the windows. Open loads the settings, checks
// for the svn client and opens the main window; Close writes the settings.
class App : public Application {
public:
    App();
    ~App() override;

    // Start-up step: binds the menu items FilePreferences and AppleAbout to the handlers below and
    // lets EnableMenuItems take part in every enabling pass of the menu bar.
    void ApplicationAddMenuHandlers();
    // Handler of the menu item FilePreferences: opens a new Preferences window modally. Answers false.
    bool FilePreferences_Action();
    // Handler of the menu item AppleAbout: opens a new About window modally. Answers false.
    bool AppleAbout_Action();

    // Brings the program's visible windows to the front (out of the dock when they were
    // minimized): the main window, and a modal window open over it or shown before it (a start-up
    // dialog, an error box) in front of that.
    void BringToFront();

    // True when the svn client was found, after asking the user for its folder as often as
    // needed; false when the user gave up. Leaves the folder where the client was looked for last
    // in the setting SubversionPath.
    bool TestForSubversion();

    // Shared toolbar pictures, each built on its first request and then answered from its cache.
    Picture GetNewFolderIcon();
    Picture GetDeleteIcon();
    Picture GetRefreshIcon();
    Picture GetTagIcon();
    // The show-logs toolbar picture, composed from its picture and mask.
    static Picture ComposeLogsIcon();

    // The folder TestForSubversion tries when the configured one holds no client ("/usr/bin/").
    void SetClientFallbackFolder(const QString& folder);
    // How TestForSubversion shows the Subversion-not-found dialog; modally unless replaced (tests
    // drive the dialog's widgets instead).
    using NotFoundDialogRunner = std::function<void(frmSubversionNotFound& dialog)>;
    void SetNotFoundDialogRunner(NotFoundDialogRunner runner);

    std::unique_ptr<Settings> SettingsManager;
    // The show-logs toolbar picture, composed once by Open.
    Picture LogsIcon;
    // The debug log of svn commands, shared by every command runner.
    StringArray Log;

protected:
    void Close() override;
    // Enables Preferences and About in every enabling pass.
    void EnableMenuItems() override;
    void Open() override;
    bool UnhandledException(std::exception_ptr error) override;

private:
    Picture m_NewFolderIcon;
    Picture m_DeleteImage;
    Picture m_RefreshImage;
    Picture m_TagIcon;
    QString m_ClientFallbackFolder = QStringLiteral("/usr/bin/");
    NotFoundDialogRunner m_NotFoundDialogRunner;
    QPointer<QWidget> m_MainWindow;
};

// The registered application object. Valid from its creation at start-up to the end of the run.
App& App();
