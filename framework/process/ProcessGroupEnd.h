#pragma once
#include <QObject>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// Ends a process group without blocking the caller: SIGTERM at once, SIGKILL to whatever of the
// session is left after the grace time, the interpreter reaped when its pidfd reports its end. The
// follow-up runs on the event loop of the calling thread; the object deletes itself when every
// process of the session has gone, or goes with the application object when the program ends first.
class ProcessGroupEnd : public QObject {
public:
    // `leader` leads the group and its session; `pidFd` (may be -1) is handed over and closed here.
    // `reaped` tells that the leader's exit status has been collected already. Answers the object
    // that follows the end (it deletes itself later).
    static ProcessGroupEnd* Begin(pid_t leader, int pidFd, bool reaped);

    // Every process of the session has gone, or they were given up on after the kill.
    bool Gone() const { return m_Gone; }

    // How long the group may take to end on SIGTERM (svn tidies up on it) before it is killed.
    static constexpr int kGraceMs = 1000;

private:
    ProcessGroupEnd(pid_t leader, int pidFd, bool reaped);
    ~ProcessGroupEnd() override;
    void Check();
    void Kill();
    void Finish();

    pid_t m_Leader;
    int m_PidFd;
    bool m_Reaped;
    bool m_Killed = false;
    bool m_Gone = false;
    QSocketNotifier* m_LeaderEnded = nullptr;
    QTimer* m_Watch = nullptr;
};
