#pragma once
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a call on the event loop. The signal handler only writes one byte
// into a pipe; a socket notifier on the pipe's other end runs `onSignal` from the loop, where any
// work is safe. One object at a time; its destructor restores the previous handlers.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Drain();

    std::function<void()> m_OnSignal;
    std::unique_ptr<QSocketNotifier> m_Notifier;
};
