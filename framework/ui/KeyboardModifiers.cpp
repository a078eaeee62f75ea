/*
 * Keeps one process-wide probe; Current asks it when set, otherwise Qt's live keyboard state.
 */
#include "framework/ui/KeyboardModifiers.h"

#include <QGuiApplication>
#include <utility>

namespace {
KeyboardModifiers::Probe& CurrentProbe()
{
    static KeyboardModifiers::Probe probe;
    return probe;
}
} // namespace

Qt::KeyboardModifiers KeyboardModifiers::Current()
{
    // An empty std::function tests false, so an empty probe falls back to Qt.
    if (const Probe& probe = CurrentProbe())
        return probe();
    return QGuiApplication::queryKeyboardModifiers();
}

void KeyboardModifiers::SetProbe(Probe probe) { CurrentProbe() = std::move(probe); }
