#pragma once
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// Presses Stop in every busy window that shows, once in each, as a user would, and counts the
// windows it stopped. It looks while the event loop runs (a busy window keeps it running).
class BusyWindowStopper {
public:
    BusyWindowStopper()
    {
        QObject::connect(&m_Watch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* stop = modal ? modal->findChild<QPushButton*>(QStringLiteral("btnStop")) : nullptr;
            // Each busy window is a window of its own; one that was stopped carries a mark.
            if (!stop || modal->property(kStoppedMark).toBool())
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
