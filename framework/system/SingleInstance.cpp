#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QtDebug>

#include <unistd.h>

namespace {

// A local socket takes a connection at once, whether its program is busy or not.
constexpr int kConnectMs = 5000;

// In the user's runtime folder; the user's id keeps the name apart where the fallback folder is
// shared by all users.
QString SocketPath(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(getuid());
}

} // namespace

SingleInstance::SingleInstance(const QString& name) : m_ServerName(SocketPath(name))
{
    // Two starts at the same moment look one after the other. A lock left by a copy that crashed is
    // stale once its process has gone.
    QLockFile lock(m_ServerName + QStringLiteral(".lock"));
    lock.lock();
    QLocalSocket running;
    running.connectToServer(m_ServerName);
    if (running.waitForConnected(kConnectMs)) {
        // The connection itself asks the running copy to come to the front.
        m_AnotherRuns = true;
        running.disconnectFromServer();
        return;
    }
    BecomeTheRunningCopy();
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::BecomeTheRunningCopy()
{
    // Nothing answered: a socket file there is stale.
    QLocalServer::removeServer(m_ServerName);
    m_Server = new QLocalServer(this);
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_Server, &QLocalServer::newConnection, this, &SingleInstance::TakeRequests);
    // Without the socket the program still runs, only unguarded.
    if (!m_Server->listen(m_ServerName))
        qWarning().noquote() << "Cannot listen on" << m_ServerName << ":" << m_Server->errorString();
}

void SingleInstance::TakeRequests()
{
    while (QLocalSocket* request = m_Server->nextPendingConnection())
        request->deleteLater();
    if (m_Activate)
        m_Activate();
}
