#include "ProcessGroupEnd.h"

#include "SessionProbe.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// How often the session is looked at while it ends.
constexpr int kCheckMs = 20;

// The application object owns the follow-ups of its thread, so that their memory goes with it.
QObject* OwnerInThisThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread() ? application : nullptr;
}

// The follow-ups of this thread that have not been deleted, oldest first.
std::vector<ProcessGroupEnd*>& Followed()
{
    thread_local std::vector<ProcessGroupEnd*> followed;
    return followed;
}
}

ProcessGroupEnd* ProcessGroupEnd::Begin(pid_t leader, int pidFd, bool reaped)
{
    return new ProcessGroupEnd(leader, pidFd, reaped);
}

ProcessGroupEnd::ProcessGroupEnd(pid_t leader, int pidFd, bool reaped)
    : QObject(OwnerInThisThread()), m_Leader(leader), m_PidFd(pidFd), m_Reaped(reaped), m_Watch(new QTimer(this))
{
    Followed().push_back(this);
    if (!m_Reaped) {
        kill(-m_Leader, SIGTERM);
        kill(-m_Leader, SIGCONT);
    }
    m_SinceTerminate.start();
    if (m_PidFd >= 0) {
        m_LeaderEnded = new QSocketNotifier(m_PidFd, QSocketNotifier::Read, this);
        connect(m_LeaderEnded, &QSocketNotifier::activated, this, [this] { Check(); });
    }
    connect(m_Watch, &QTimer::timeout, this, [this] { Check(); });
    m_Watch->start(kCheckMs);
    Check();
}

ProcessGroupEnd::~ProcessGroupEnd()
{
    std::vector<ProcessGroupEnd*>& followed = Followed();
    followed.erase(std::remove(followed.begin(), followed.end(), this), followed.end());
    if (m_PidFd >= 0)
        ::close(m_PidFd);
}

void ProcessGroupEnd::EndAllNow()
{
    for (;;) {
        // The leaders not yet reaped wake the wait when they end; the rest of a session is looked
        // at on every pass.
        std::vector<pollfd> leaders;
        bool underWay = false;
        for (ProcessGroupEnd* end : Followed()) {
            end->Check();
            if (end->m_Gone)
                continue;
            underWay = true;
            if (!end->m_Reaped && end->m_PidFd >= 0)
                leaders.push_back({end->m_PidFd, POLLIN, 0});
        }
        if (!underWay)
            break;
        ::poll(leaders.data(), leaders.size(), kCheckMs);
    }
    // No event loop will delete them.
    const std::vector<ProcessGroupEnd*> ended = Followed();
    for (ProcessGroupEnd* end : ended)
        delete end;
}

void ProcessGroupEnd::Check()
{
    if (m_Gone)
        return;
    if (!m_Reaped && waitpid(m_Leader, nullptr, WNOHANG) != 0) {
        m_Reaped = true;
        if (m_LeaderEnded)
            m_LeaderEnded->setEnabled(false);
    }
    if (m_Reaped && SessionProbe::Members(m_Leader).empty())
        Finish();
    else if (!m_Killed && m_SinceTerminate.hasExpired(kGraceMs))
        Kill();
    else if (m_Killed && m_SinceKill.hasExpired(kGiveUpAfterKillMs))
        Finish();
}

void ProcessGroupEnd::Kill()
{
    m_Killed = true;
    m_SinceKill.start();
    kill(-m_Leader, SIGKILL);
    // A member that moved to a group of its own is still of the session.
    for (const QByteArray& member : SessionProbe::Members(m_Leader))
        kill(static_cast<pid_t>(member.toLong()), SIGKILL);
}

void ProcessGroupEnd::Finish()
{
    m_Gone = true;
    m_Watch->stop();
    deleteLater();
}
