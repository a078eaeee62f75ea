#pragma once
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A server that takes connections on 127.0.0.1 and never says a word, as a host whose svnserve
// hangs: it counts the connections and keeps them open until it goes. It listens on a free port,
// or on `port` (the port of a server that has just ended, so that working copies made there now
// meet silence); Listening() tells whether it could.
class SilentServer {
public:
    explicit SilentServer(quint16 port = 0)
    {
        m_Server.listen(QHostAddress::LocalHost, port);
        QObject::connect(&m_Server, &QTcpServer::newConnection, [this] {
            while (m_Server.hasPendingConnections()) {
                m_Server.nextPendingConnection(); // held by the server until it goes
                ++m_Connections;
            }
        });
    }

    bool Listening() const { return m_Server.isListening(); }
    QString Url() const { return QStringLiteral("svn://127.0.0.1:%1").arg(m_Server.serverPort()); }
    int Connections() const { return m_Connections; }

private:
    QTcpServer m_Server;
    int m_Connections = 0;
};
