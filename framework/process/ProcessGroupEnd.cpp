#include "ProcessGroupEnd.h"

#include "SessionProbe.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// How often the session is looked at while it ends.
constexpr int kCheckMs = 20;
// After the kill, how long the session may take to vanish before it is given up.
constexpr int kGiveUpAfterKillMs = 5000;

// The application object owns the follow-ups of its thread, so that one still under way when the
// program ends goes with it (its pidfd closed) instead of being left behind.
QObject* OwnerInThisThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread() ? application : nullptr;
}
}

ProcessGroupEnd* ProcessGroupEnd::Begin(pid_t leader, int pidFd, bool reaped)
{
    return new ProcessGroupEnd(leader, pidFd, reaped);
}

ProcessGroupEnd::ProcessGroupEnd(pid_t leader, int pidFd, bool reaped)
    : QObject(OwnerInThisThread()), m_Leader(leader), m_PidFd(pidFd), m_Reaped(reaped), m_Watch(new QTimer(this))
{
    if (!m_Reaped) {
        kill(-m_Leader, SIGTERM);
        kill(-m_Leader, SIGCONT);
    }
    if (m_PidFd >= 0) {
        m_LeaderEnded = new QSocketNotifier(m_PidFd, QSocketNotifier::Read, this);
        connect(m_LeaderEnded, &QSocketNotifier::activated, this, [this] { Check(); });
    }
    connect(m_Watch, &QTimer::timeout, this, [this] { Check(); });
    m_Watch->start(kCheckMs);
    QTimer::singleShot(kGraceMs, this, [this] { Kill(); });
    Check();
}

ProcessGroupEnd::~ProcessGroupEnd()
{
    if (m_PidFd >= 0)
        ::close(m_PidFd);
}

void ProcessGroupEnd::Check()
{
    if (!m_Reaped && waitpid(m_Leader, nullptr, WNOHANG) != 0) {
        m_Reaped = true;
        if (m_LeaderEnded)
            m_LeaderEnded->setEnabled(false);
    }
    if (m_Reaped && SessionProbe::Members(m_Leader).empty())
        Finish();
}

void ProcessGroupEnd::Kill()
{
    if (m_Killed)
        return;
    m_Killed = true;
    kill(-m_Leader, SIGKILL);
    // A member that moved to a group of its own is still of the session.
    for (const QByteArray& member : SessionProbe::Members(m_Leader))
        kill(static_cast<pid_t>(member.toLong()), SIGKILL);
    QTimer::singleShot(kGiveUpAfterKillMs, this, [this] { Finish(); });
    Check();
}

void ProcessGroupEnd::Finish()
{
    if (m_Gone)
        return;
    m_Gone = true;
    m_Watch->stop();
    deleteLater();
}
