#pragma once
#include "tests/support/Waiting.h"

#include <QProcess>
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Ports on 127.0.0.1 for the servers the tests start.
namespace LocalPorts {

// A port that nothing listens on right now.
inline int Free()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Something takes connections on the port.
inline bool Accepts(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Waits until the server just started takes connections on its ports (`listening`), or ends
// because a port was taken between choosing it and the start; true when it runs and listens.
template <typename Listening>
bool ServesSoon(QProcess& server, const Listening& listening)
{
    Waiting::Repeat([&server] { server.waitForFinished(20); },
                    [&] { return server.state() != QProcess::Running || listening(); });
    return server.state() == QProcess::Running && listening();
}

} // namespace LocalPorts
