#pragma once
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <limits>

// Presses Stop in every busy window that shows, once in each, as a user would, and counts the
// windows it stopped; with a `limit`, in that many windows only (the work that follows a stop may
// show busy windows of its own on a busy machine); with `ready`, only once it answers true (the run
// has come to the point where the test stops it). It looks while the event loop runs (a busy
// window keeps it running).
class BusyWindowStopper {
public:
    explicit BusyWindowStopper(int limit = std::numeric_limits<int>::max(), std::function<bool()> ready = {})
    {
        QObject::connect(&m_Watch, &QTimer::timeout, [this, limit, ready = std::move(ready)] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* stop = modal ? modal->findChild<QPushButton*>(QStringLiteral("btnStop")) : nullptr;
            // Each busy window is a window of its own; one that was stopped carries a mark.
            if (!stop || modal->property(kStoppedMark).toBool() || m_Stopped >= limit || (ready && !ready()))
                return;
            modal->setProperty(kStoppedMark, true);
            ++m_Stopped;
            stop->click();
        });
        m_Watch.start(20);
    }

    // The busy windows stopped so far.
    int Stopped() const { return m_Stopped; }

private:
    static constexpr const char* kStoppedMark = "stoppedByTest";
    QTimer m_Watch;
    int m_Stopped = 0;
};
