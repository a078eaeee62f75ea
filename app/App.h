#pragma once
#include "app/images/Picture.h"
#include "engine/Settings.h"
#include "framework/containers/StringArray.h"
#include "framework/ui/Application.h"

#include <memory>

// The one application object, alive for the whole run: the settings document, the debug log of
// svn commands and the toolbar pictures shared by the windows.
class App : public Application {
public:
    App();
    ~App() override;

    // Shared toolbar pictures, each built on its first request and then answered from its cache.
    Picture GetNewFolderIcon();
    Picture GetDeleteIcon();
    Picture GetRefreshIcon();
    Picture GetTagIcon();
    // The show-logs toolbar picture, composed from its picture and mask.
    static Picture ComposeLogsIcon();

    std::unique_ptr<Settings> SettingsManager;
    // The show-logs toolbar picture, composed once at start-up.
    Picture LogsIcon;
    // The debug log of svn commands, shared by every command runner.
    StringArray Log;

private:
    Picture m_NewFolderIcon;
    Picture m_DeleteImage;
    Picture m_RefreshImage;
    Picture m_TagIcon;
};

// The registered application object. Valid from its creation at start-up to the end of the run.
App& App();
