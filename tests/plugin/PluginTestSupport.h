#pragma once
#include "framework/plugin/ControlView.h"
#include "framework/plugin/HostControl.h"
#include "framework/plugin/HostRuntime.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A QApplication for the whole test program (fonts, palettes and widgets need one).
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "plugin_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// A runtime with a fresh copy of the built library loaded into it: each copy has a file name of its
// own, so dlopen gives it fresh static state.
class LoadedLibrary {
public:
    explicit LoadedLibrary(double hostVersion, const std::function<void(HostRuntime&)>& prepare = {})
    {
        EnsureApplication();
        runtime = std::make_unique<HostRuntime>();
        runtime->SetHostVersion(hostVersion);
        if (prepare)
            prepare(*runtime);
        static int copies = 0;
        const QString copy = m_Dir.filePath(QStringLiteral("libarborlet-%1.so").arg(++copies));
        QFile::copy(qEnvironmentVariable("ARBORLET_PATH"), copy);
        error = runtime->LoadLibrary(copy);
    }
    ~LoadedLibrary() { runtime.reset(); }

    std::unique_ptr<HostRuntime> runtime;
    QString error;

private:
    QTemporaryDir m_Dir;
};

// A control view with bounds set by the test.
class FakeView : public ControlView {
public:
    PluginRect bounds{0, 0, 0, 0};
    bool active = true;
    PluginRect WindowBounds() const override { return bounds; }
    bool IsVisible() const override { return true; }
    bool IsEnabled() const override { return true; }
    bool IsWindowActive() const override { return active; }
    bool IsShownOnPanel() const override { return true; }
    ObjectRef NewGraphics() override { return ObjectRef(); }
    void RequestRedraw() override { ++redraws; }
    void TakeFocus() override {}
    void* WindowHandle() const override { return nullptr; }
    int redraws = 0;
};

// The service of that name, cast to its type.
template <typename Fn>
Fn ServiceOf(const HostRuntime& runtime, const char* name)
{
    return reinterpret_cast<Fn>(runtime.Service(name));
}

// A member entry by key, cast to its type.
template <typename Fn>
Fn MemberOf(const HostRuntime& runtime, const QString& key)
{
    return reinterpret_cast<Fn>(runtime.Member(key));
}
