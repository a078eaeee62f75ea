#include "Shell.h"

#include "ProcessGroupEnd.h"
#include "SessionProbe.h"
#include "framework/system/Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// How often a running process is checked for a blocked terminal read.
constexpr int kInputWaitCheckMs = 250;
// Consecutive checks that must see the same blocked read before it counts as waiting for input.
constexpr int kInputWaitChecks = 2;
// Linux refuses one argument longer than this (MAX_ARG_STRLEN, 32 pages); a longer command goes
// to the interpreter as a script file.
constexpr qsizetype kLongestArgument = 128 * 1024;

int OpenPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// The environment of the child: ours, with English messages in UTF-8.
std::vector<QByteArray> ChildEnvironment()
{
    std::vector<QByteArray> env;
    for (char** e = environ; e && *e; ++e) {
        QByteArray entry(*e);
        if (entry.startsWith("LANGUAGE=") || entry.startsWith("LC_ALL="))
            continue;
        env.push_back(entry);
    }
    env.push_back("LC_ALL=C.UTF-8");
    return env;
}

// Takes the bytes read from the terminal into `out` with every line end as one CR.
void AppendWithCrLineEnds(const char* data, ssize_t size, QByteArray& out, bool& lastWasCr)
{
    for (ssize_t i = 0; i < size; ++i) {
        char c = data[i];
        if (c == '\n') {
            if (!lastWasCr)
                out.append('\r');
            lastWasCr = false;
        } else {
            out.append(c);
            lastWasCr = (c == '\r');
        }
    }
}

// Length of the longest prefix of `data` that does not end inside a UTF-8 sequence.
qsizetype CompleteUtf8Length(const QByteArray& data)
{
    qsizetype size = data.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        unsigned char c = static_cast<unsigned char>(data[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte: look further back for the lead byte
        int needed = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return needed > back ? size - back : size;
    }
    return size;
}

} // namespace

Shell::Shell()
    : m_OutputNotifier(new QSocketNotifier(QSocketNotifier::Read, this)),
      m_ExitNotifier(new QSocketNotifier(QSocketNotifier::Read, this)), m_Watch(new QTimer(this))
{
    m_OutputNotifier->setEnabled(false);
    m_ExitNotifier->setEnabled(false);
    connect(m_OutputNotifier, &QSocketNotifier::activated, this, [this] { Poll(0); });
    connect(m_ExitNotifier, &QSocketNotifier::activated, this, [this] { Poll(0); });
    connect(m_Watch, &QTimer::timeout, this, [this] { Poll(0); });
}

Shell::~Shell() { Close(); }

void Shell::Execute(const QString& command, const QString& parameters)
{
    Execute(command + QLatin1Char(' ') + parameters);
}

void Shell::Execute(const QString& command)
{
    Close();
    m_Pending.clear();
    m_LastWasCr = false;
    m_Exited = false;
    m_ExitStatus = -1;
    m_Flushing = false;
    m_InputWaitSeen = 0;
    m_InputWaitReported = false;
    if (!m_WorkFolder)
        m_WorkFolder = std::make_unique<QTemporaryDir>();
    bool started = StartChild(command.toUtf8());
    m_HasStandardInput = false;
    m_StandardInput.clear();
    if (!started) {
        // Nothing could start: the run ends at once with the reason as its output.
        m_Pending = "Cannot start /bin/sh: " + QByteArray(strerror(errno)) + '\r';
        m_Exited = true;
        m_Flushing = true;
        QTimer::singleShot(0, this, [this, generation = m_Generation] {
            if (generation == m_Generation)
                Poll(0);
        });
        return;
    }
    m_OutputNotifier->setSocket(m_Master);
    m_OutputNotifier->setEnabled(true);
    if (m_PidFd >= 0) {
        m_ExitNotifier->setSocket(m_PidFd);
        m_ExitNotifier->setEnabled(true);
    }
    m_Watch->start(kInputWaitCheckMs);
    m_SinceInputWaitCheck.start();
}

bool Shell::StartChild(const QByteArray& command)
{
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    char slaveName[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, slaveName, sizeof slaveName) != 0) {
        ::close(master);
        return false;
    }
    int slave = ::open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return false;
    }
    // No echo (a written password never comes back as output) and no output processing (line
    // ends arrive as the program wrote them).
    termios mode{};
    if (tcgetattr(slave, &mode) == 0) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(slave, TCSANOW, &mode);
    }
    struct stat slaveStat {};
    fstat(slave, &slaveStat);

    int input[2] = {-1, -1};
    if (m_HasStandardInput && pipe2(input, O_CLOEXEC) != 0) {
        ::close(slave);
        ::close(master);
        return false;
    }

    std::vector<QByteArray> env = ChildEnvironment();
    std::vector<char*> envp;
    for (QByteArray& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QByteArray folder = QFile::encodeName(m_WorkFolder->path());
    QByteArray scriptPath;
    if (command.size() >= kLongestArgument) {
        if (!WriteScript(command))
            return false;
        scriptPath = QFile::encodeName(m_Script->fileName());
    }
    const char* argv[] = {"sh", "-c", command.constData(), nullptr};
    const char* scriptArgv[] = {"sh", scriptPath.constData(), nullptr};

    // The child starts a new session; opening the terminal then makes it the session's
    // controlling terminal. Standard input is the terminal or the input pipe.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, slaveName, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, input[0] >= 0 ? input[0] : STDOUT_FILENO, STDIN_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&signalSet, sig);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    pid_t pid = 0;
    int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes,
                            const_cast<char* const*>(scriptPath.isEmpty() ? argv : scriptArgv), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        for (int fd : {slave, master, input[0], input[1]})
            if (fd >= 0)
                ::close(fd);
        errno = error;
        return false;
    }

    ::close(slave);
    if (input[0] >= 0) {
        ::close(input[0]);
        // The input is a short text (a password line); the pipe holds it whole.
        fcntl(input[1], F_SETFL, O_NONBLOCK);
        const char* data = m_StandardInput.constData();
        qsizetype left = m_StandardInput.size();
        while (left > 0) {
            ssize_t n = ::write(input[1], data, static_cast<size_t>(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
        ::close(input[1]);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    m_Master = master;
    m_Pid = pid;
    m_PidFd = OpenPidFd(pid);
    m_TerminalDevice = slaveStat.st_rdev;
    ++m_Generation;
    return true;
}

bool Shell::WriteScript(const QByteArray& command)
{
    // Readable by the user alone; removed when the process is let go.
    m_Script = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vorlane-run-XXXXXX.sh"));
    if (m_Script->open() && m_Script->write(command) == command.size() && m_Script->flush()) {
        m_Script->close();
        return true;
    }
    m_Script.reset();
    errno = EIO;
    return false;
}

void Shell::ReadOutput()
{
    if (m_Master < 0 || m_MasterHungUp)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(m_Master, buffer, sizeof buffer);
        if (n > 0) {
            AppendWithCrLineEnds(buffer, n, m_Pending, m_LastWasCr);
            m_InputWaitSeen = 0;
            m_InputWaitReported = false;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN) {
            // Every holder of the terminal has closed it: nothing more can come.
            m_MasterHungUp = true;
            m_OutputNotifier->setEnabled(false);
        }
        return;
    }
}

void Shell::CheckExited()
{
    if (m_Pid <= 0 || m_Reaped)
        return;
    int status = 0;
    pid_t done = waitpid(m_Pid, &status, WNOHANG);
    if (done == m_Pid && WIFEXITED(status))
        m_ExitStatus = WEXITSTATUS(status);
    if (done == m_Pid || (done < 0 && errno == ECHILD)) {
        m_Reaped = true;
        m_Exited = true;
    }
}

// What the interpreter wrote before it ended may still be on its way through the terminal, in
// particular while a process it left behind keeps the terminal open: read until it stays quiet.
void Shell::DrainAfterExit()
{
    ReadOutput();
    while (!m_MasterHungUp) {
        pollfd in{m_Master, POLLIN, 0};
        if (::poll(&in, 1, 20) <= 0)
            break;
        qsizetype before = m_Pending.size();
        ReadOutput();
        if (m_Pending.size() == before)
            break;
    }
}

QString Shell::ReadAll()
{
    qsizetype length = m_Flushing ? m_Pending.size() : CompleteUtf8Length(m_Pending);
    QString text = Utf8Text::Decode(QByteArrayView(m_Pending).first(length));
    m_Pending.remove(0, length);
    return text;
}

void Shell::Write(const QString& text)
{
    if (m_Master < 0)
        return;
    QByteArray data = text.toUtf8();
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        ssize_t n = ::write(m_Master, p, static_cast<size_t>(left));
        if (n > 0) {
            p += n;
            left -= n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd out{m_Master, POLLOUT, 0};
            if (::poll(&out, 1, 100) <= 0)
                return;
        } else {
            return;
        }
    }
    m_InputWaitSeen = 0;
    m_InputWaitReported = false;
}

void Shell::WriteLine(const QString& text) { Write(text + QLatin1Char('\n')); }

void Shell::Close()
{
    if (m_Pid > 0) {
        // The group ends on the event loop; the process is let go at once.
        m_Ending = ProcessGroupEnd::Begin(m_Pid, m_PidFd, m_Reaped);
        m_PidFd = -1;
        m_Reaped = true;
        ReleaseProcess();
    }
    m_Pending.clear();
    m_Exited = false;
    ++m_Generation;
}

bool Shell::ClosedProcessesGone() const { return !m_Ending || m_Ending->Gone(); }

void Shell::ReleaseProcess()
{
    m_OutputNotifier->setEnabled(false);
    m_ExitNotifier->setEnabled(false);
    m_Watch->stop();
    if (!m_Reaped)
        waitpid(m_Pid, nullptr, 0);
    if (m_PidFd >= 0)
        ::close(m_PidFd);
    ::close(m_Master);
    m_PidFd = -1;
    m_Master = -1;
    m_Pid = 0;
    m_Reaped = false;
    m_MasterHungUp = false;
    m_Script.reset();
    ++m_Generation;
}

void Shell::Poll(int maxWaitMs)
{
    if (!IsRunning())
        return;
    if (m_Pid > 0 && maxWaitMs > 0 && CompleteUtf8Length(m_Pending) == 0) {
        pollfd fds[2];
        nfds_t count = 0;
        if (!m_MasterHungUp)
            fds[count++] = {m_Master, POLLIN, 0};
        if (m_PidFd >= 0)
            fds[count++] = {m_PidFd, POLLIN, 0};
        ::poll(fds, count, maxWaitMs);
    }
    ReadOutput();
    CheckExited();
    if (m_Exited && m_Pid > 0) {
        DrainAfterExit();
        ReleaseProcess();
        m_Flushing = true;
    }
    RaiseDue();
}

void Shell::RaiseDue()
{
    unsigned generation = m_Generation;
    if (CompleteUtf8Length(m_Pending) > 0 && !m_Exited) {
        DataAvailable();
        if (generation != m_Generation)
            return;
    }
    if (m_Exited && m_Pid == 0) {
        m_Exited = false;
        Completed();
        return;
    }
    if (m_Pid > 0 && m_SinceInputWaitCheck.elapsed() >= kInputWaitCheckMs) {
        m_SinceInputWaitCheck.restart();
        CheckInputWait();
    }
}

void Shell::CheckInputWait()
{
    if (!BlockedOnTerminalRead()) {
        m_InputWaitSeen = 0;
        return;
    }
    if (++m_InputWaitSeen >= kInputWaitChecks && !m_InputWaitReported) {
        m_InputWaitReported = true;
        WaitingForInput();
    }
}

bool Shell::BlockedOnTerminalRead() const
{
    return SessionProbe::BlockedOnTerminalRead(m_Pid, static_cast<dev_t>(m_TerminalDevice));
}
