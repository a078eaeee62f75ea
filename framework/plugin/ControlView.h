#pragma once
#include "framework/plugin/ObjectRef.h"

// What the host shows of one control: supplied by the widget that displays it (HostControlWidget).
// A control without a view answers empty bounds and draws nowhere.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual PluginRect WindowBounds() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsWindowActive() const = 0;
    virtual bool IsShownOnPanel() const = 0;
    // A new graphics drawing on the control in control coordinates.
    virtual ObjectRef NewGraphics() = 0;
    virtual void RequestRedraw() = 0;
    virtual void TakeFocus() = 0;
    virtual void* WindowHandle() const = 0;
};
