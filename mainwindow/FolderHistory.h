#pragma once
#include "framework/containers/StringArray.h"

#include <QString>
#include <functional>

// The folders the tree has shown, for Back and Forward. The back list holds the visited folders'
// paths, oldest first, its last entry being the folder shown, at most 10 of them; the forward list
// the folders stepped back from, the most recent last. The two enabling callbacks fire only at the
// edges: Back becomes possible or impossible, Forward becomes possible or impossible.
class FolderHistory {
public:
    static constexpr int kMaxEntries = 10;

    // Records a visit; a repeat of the folder shown changes nothing (the forward list stays too).
    void RecordPath(const QString& path);
    // One step back or forward; answers the folder to show now, empty when the step was not possible.
    QString Back();
    QString Forward();

    const StringArray& BackStack() const { return m_BackStack; }
    const StringArray& ForwardStack() const { return m_ForwardStack; }

    std::function<void(bool enabled)> BackEnabled;
    std::function<void(bool enabled)> ForwardEnabled;

private:
    void RaiseBackEnabled(bool enabled);
    void RaiseForwardEnabled(bool enabled);

    StringArray m_BackStack;
    StringArray m_ForwardStack;
};
