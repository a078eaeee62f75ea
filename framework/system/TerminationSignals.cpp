/*
 * Turns SIGTERM and SIGINT into a callback through a self-pipe. The handler writes a byte into the
 * pipe's write end, and a QSocketNotifier on the read end calls Drain from the event loop. The
 * pipe and the previous handlers live in globals, so only one object may exist at a time.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <QtDebug>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// These are the read and write ends shared with the handler. -1 means no pipe is open.
int g_Pipe[2] = {-1, -1};
struct sigaction g_PreviousTerm;
struct sigaction g_PreviousInt;

extern "C" void WriteSignalByte(int)
{
    // The handler may interrupt code that is reading errno, so errno is put back after the write.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a pending wake-up; nothing is lost by dropping this byte.
    [[maybe_unused]] const auto written = write(g_Pipe[1], &byte, 1);
    errno = savedErrno;
}
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : m_OnSignal(std::move(onSignal))
{
    // The ends are non-blocking, so the handler never blocks on a full pipe and Drain's loop stops
    // once the pipe is empty.
    if (pipe2(g_Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("No pipe for termination signals: SIGTERM and SIGINT end the program at once");
        // m_Notifier stays empty here, so the destructor restores and closes nothing.
        g_Pipe[0] = g_Pipe[1] = -1;
        return;
    }
    m_Notifier = std::make_unique<QSocketNotifier>(g_Pipe[0], QSocketNotifier::Read);
    QObject::connect(m_Notifier.get(), &QSocketNotifier::activated, m_Notifier.get(), [this] { Drain(); });

    struct sigaction action = {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_PreviousTerm);
    sigaction(SIGINT, &action, &g_PreviousInt);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_Notifier)
        return;
    sigaction(SIGTERM, &g_PreviousTerm, nullptr);
    sigaction(SIGINT, &g_PreviousInt, nullptr);
    // The notifier is destroyed before the descriptor it watches is closed.
    m_Notifier.reset();
    close(g_Pipe[0]);
    close(g_Pipe[1]);
    g_Pipe[0] = g_Pipe[1] = -1;
}

void TerminationSignals::Drain()
{
    char bytes[64];
    // The loop reads until the pipe is empty, so several signals delivered before the loop runs
    // give one call.
    while (read(g_Pipe[0], bytes, sizeof bytes) > 0) {}
    m_OnSignal();
}
