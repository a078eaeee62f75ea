#pragma once
#include "engine/Settings.h"
#include "framework/containers/StringArray.h"

#include <QObject>
#include <memory>

// The one application object, alive for the whole run: the settings document, the debug log of
// svn commands and the toolbar pictures shared by the windows.
class App : public QObject {
public:
    App();
    ~App() override;

    // Lets queued events run without user input, so windows repaint while a synchronous svn run
    // waits but no command can re-enter the runner. `timeoutMs` < 0 means one pass.
    void DoEvents(int timeoutMs);

    std::unique_ptr<Settings> SettingsManager;
    StringArray Log;
};

// The registered application object. Valid from its registration at start-up to the end of the run.
App& App();
