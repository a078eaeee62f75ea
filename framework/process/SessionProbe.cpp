/*
 * Lists a session's live processes and finds a blocked terminal read by scanning /proc. Members
 * reads each numeric /proc entry's stat file through ReadProcessStat, and BlockedOnTerminalRead
 * checks every thread of those members through their syscall files.
 */
#include "SessionProbe.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace SessionProbe {

namespace {

QByteArray ReadSmallFile(const QByteArray& path)
{
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray data;
    char buffer[512];
    ssize_t n;
    // Reads until end of file or error; a read error keeps whatever was read so far.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        data.append(buffer, n);
    ::close(fd);
    return data;
}

struct ProcessStat {
    char state = 0;
    long session = 0;
};

// State and session of a process from /proc/<pid>/stat (the fields after the command name).
bool ReadProcessStat(const QByteArray& pid, ProcessStat& stat)
{
    QByteArray text = ReadSmallFile("/proc/" + pid + "/stat");
    // The command name is in parentheses and may itself contain ')' or spaces, so the last ')'
    // marks its end: in "7 (a) b) S 1 7 7", the fields start after "b)".
    qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    // Skips the ')' and the space after it, so fields[0] is the one-letter state.
    QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Fields after the name: state, parent, process group, session.
    constexpr int kSessionField = 3;
    if (fields.size() <= kSessionField || fields[0].isEmpty())
        return false;
    stat.state = fields[0][0];
    stat.session = fields[kSessionField].toLong();
    return true;
}

} // namespace

std::vector<QByteArray> Members(long session)
{
    std::vector<QByteArray> members;
    QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toLong(&numeric);
        if (!numeric)
            continue;
        QByteArray pid = entry.toLatin1();
        ProcessStat stat;
        // Zombie ('Z') and dead ('X') processes have ended and do not count as members; an
        // unreadable stat file skips the process.
        if (ReadProcessStat(pid, stat) && stat.session == session && stat.state != 'Z' && stat.state != 'X')
            members.push_back(pid);
    }
    return members;
}

bool BlockedOnTerminalRead(long session, dev_t terminal)
{
    struct stat controlling {};
    // Stays 0 when /dev/tty cannot be stat'ed.
    dev_t anyTerminal = stat("/dev/tty", &controlling) == 0 ? controlling.st_rdev : 0;
    for (const QByteArray& pid : Members(session)) {
        QDir tasks(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/task"));
        const QStringList tids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& tid : tids) {
            QByteArray base = "/proc/" + pid + "/task/" + tid.toLatin1();
            QList<QByteArray> fields = ReadSmallFile(base + "/syscall").simplified().split(' ');
            if (fields.size() < 2 || fields[0].toLong() != SYS_read)
                continue;
            bool ok = false;
            // The syscall file gives arguments in hexadecimal, so "0xa" is descriptor 10.
            long fd = fields[1].toLong(&ok, 16);
            struct stat target {};
            if (ok && stat(("/proc/" + pid + "/fd/" + QByteArray::number(fd)).constData(), &target) == 0 &&
                S_ISCHR(target.st_mode) && (target.st_rdev == terminal || target.st_rdev == anyTerminal))
                return true;
        }
    }
    return false;
}

}
