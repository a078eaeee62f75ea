#include "App.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
class App* g_App = nullptr;
}

App::App() : SettingsManager(std::make_unique<Settings>()) { g_App = this; }

App::~App()
{
    if (g_App == this)
        g_App = nullptr;
}

void App::DoEvents(int)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

class App& App() { return *g_App; }
