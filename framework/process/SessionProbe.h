#pragma once
#include <QByteArray>

#include <sys/types.h>
#include <vector>

// What the processes of one session are doing, read from Linux's /proc: which of them have not
// ended, and whether one of them sits in read() on a given terminal.
namespace SessionProbe {

// The process ids (as text) of the session's processes that have not ended.
std::vector<QByteArray> Members(long session);

// A process of the session is blocked reading `terminal` (a device number) or /dev/tty, which is
// the session's controlling terminal. Read from /proc/<pid>/task/<tid>/syscall (readable for our
// own descendants), whose first fields are the system call number and its first argument, the file
// descriptor.
bool BlockedOnTerminalRead(long session, dev_t terminal);

}
