#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

// Tests wait on conditions, never on a time. The one limit here only ends a wait that would hang:
// it lies far above what any step takes, also while every CPU of the machine is busy (the longest,
// a commit of 5,000 files, then takes about a minute), and below ctest's limit on one case (300 s),
// so that a hang still names the wait it was stuck in.
namespace Waiting {

constexpr int kHangGuardMs = 240 * 1000;

// Repeats `step` until `done` answers true or the guard has passed; answers done().
inline bool Repeat(const std::function<void()>& step, const std::function<bool()>& done)
{
    const QDeadlineTimer guard(kHangGuardMs);
    while (!done() && !guard.hasExpired())
        step();
    return done();
}

// Runs the event loop until `done` answers true (or the guard has passed); answers done(). A tick
// wakes the loop for conditions that no event announces, such as a file or a process; objects
// whose deletion was posted are deleted on the way, as a turn of the application's loop would.
inline bool Until(const std::function<bool()>& done)
{
    QTimer tick;
    tick.start(10);
    return Repeat(
        [] {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        done);
}

} // namespace Waiting
