#pragma once
#include <QElapsedTimer>
#include <QObject>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// Ends a process group without blocking the caller: SIGTERM at once, SIGKILL to whatever of the
// session is left after the grace time, the interpreter reaped when its pidfd reports its end. The
// follow-up runs on the event loop of the calling thread; the object deletes itself when every
// process of the session has gone. Once that loop has ended, EndAllNow finishes what is under way.
class ProcessGroupEnd : public QObject {
public:
    // `leader` leads the group and its session; `pidFd` (may be -1) is handed over and closed here.
    // `reaped` tells that the leader's exit status has been collected already. Answers the object
    // that follows the end (it deletes itself later).
    static ProcessGroupEnd* Begin(pid_t leader, int pidFd, bool reaped);

    // Ends, without an event loop, every group whose end the calling thread still follows: each
    // gets the rest of its grace, then what is left of it is killed. Returns when all have gone, or
    // at the latest kGiveUpAfterKillMs after the last kill, so that a process that cannot be killed
    // does not hold the caller longer. The follow-ups are deleted. The program calls it before it
    // exits, when no event loop would follow them any more.
    static void EndAllNow();

    // Every process of the session has gone, or they were given up on after the kill.
    bool Gone() const { return m_Gone; }

    // How long the group may take to end on SIGTERM (svn tidies up on it) before it is killed.
    static constexpr int kGraceMs = 1000;
    // After the kill, how long the session may take to vanish before it is given up.
    static constexpr int kGiveUpAfterKillMs = 5000;

private:
    ProcessGroupEnd(pid_t leader, int pidFd, bool reaped);
    ~ProcessGroupEnd() override;
    // One step of the end: the leader reaped, the session gone, the kill after the grace, the
    // giving up after the kill.
    void Check();
    void Kill();
    void Finish();

    pid_t m_Leader;
    int m_PidFd;
    bool m_Reaped;
    bool m_Killed = false;
    bool m_Gone = false;
    QElapsedTimer m_SinceTerminate;
    QElapsedTimer m_SinceKill;
    QSocketNotifier* m_LeaderEnded = nullptr;
    QTimer* m_Watch = nullptr;
};
