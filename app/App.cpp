#include "App.h"

App::App() : SettingsManager(std::make_unique<Settings>()) {}

App::~App() = default;

class App& App() { return *static_cast<class App*>(Application::Registered()); }
