#pragma once
#include "framework/plugin/HostClass.h"
#include "framework/plugin/HostObject.h"
#include "framework/plugin/PluginBoundary.h"

#include <QString>
#include <map>
#include <utility>

class ControlView;

// One instance of a plug-in control. Its instance record is zero-filled and handed to the behaviour
// constructor when the object is made; the behaviour destructor runs when the last reference goes
// (after a close when the control is still open). Every behaviour call holds a reference to the
// control, so a handler that closes the window or drops the control cannot free it mid-call: the
// close then happens when the outermost call returns.
class HostControl : public HostObject {
public:
    // The control with one reference, constructed (behaviour slot 0 has run).
    static HostControl* Create(const HostClass& cls);
    // nil unless the object is a plug-in control.
    static HostControl* From(PluginObject object);

    const PluginControlDefinition& Definition() const { return *Class().pluginControl; }
    const PluginControlBehaviour& Behaviour() const;
    void* InstanceData();

    ControlView* View() const { return m_View; }
    void SetView(ControlView* view) { m_View = view; }

    // Handlers the instance's owner implements, by event name ("SelectionChanged"); nil: none.
    void SetEventHandler(const QString& eventName, PluginFunction handler);
    PluginFunction EventHandler(const QString& eventName) const;
    // The control's own handler of a host control event ("MouseMove"), nil when it has none.
    PluginFunction EventInstance(const char* name) const;

    bool IsOpen() const { return m_Open; }
    void Open();
    void Close();

    // Runs f, which calls into the plug-in for this control, holding a reference to the control for the
    // length of the call; rethrows an application handler's exception afterwards.
    template <typename F>
    auto Run(F&& f) -> decltype(f())
    {
        Lock();
        ++m_CallDepth;
        struct Leave {
            HostControl& c;
            ~Leave() { c.LeaveCall(); }
        } leave{*this};
        return PluginBoundary::Call(std::forward<F>(f));
    }

    // Calls a behaviour slot (or any control function) with this instance first; a nil function
    // answers the zero value.
    template <typename R, typename... P, typename... A>
    R Call(R (*fn)(PluginControl, P...), A... args)
    {
        if (!fn)
            return R();
        return Run([&] { return fn(this, args...); });
    }

protected:
    void Dispose() override;

private:
    explicit HostControl(const HostClass& cls);
    void LeaveCall() noexcept;

    ControlView* m_View = nullptr;
    std::map<QString, PluginFunction> m_Handlers;
    bool m_Open = false;
    bool m_ClosePending = false;
    int m_CallDepth = 0;
};
