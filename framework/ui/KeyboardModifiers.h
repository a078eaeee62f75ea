#pragma once
#include <Qt>
#include <functional>

// The keyboard's modifier keys held down right now, as opposed to those an input event carries.
// Tests replace the probe: Qt's offscreen platform always reports none.
namespace KeyboardModifiers {

Qt::KeyboardModifiers Current();

// Replaces how Current reads the keyboard; an empty function restores the window system's answer.
using Probe = std::function<Qt::KeyboardModifiers()>;
void SetProbe(Probe probe);

} // namespace KeyboardModifiers
