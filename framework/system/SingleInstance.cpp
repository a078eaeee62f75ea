#include "SingleInstance.h"

#include <QDir>
#include <QFile>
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

// Takes the lock that lets two starts at the same moment look one after the other. A lock whose
// process has gone is stale at once; so is one that names no process (empty or unreadable: a start
// ended while writing it), which QLockFile would otherwise take for a live one for 30 seconds. A
// lock being written by a live start is never removed: that start holds it (a native lock on the
// file) until it has been written.
void TakeStartLock(QLockFile& lock)
{
    if (lock.tryLock(0))
        return;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.error() == QLockFile::LockFailedError && !lock.getLockInfo(&pid, &host, &application) &&
        !lock.removeStaleLockFile()) {
        // Not even openable: a live start's lock is always readable to its user.
        QFile file(lock.fileName());
        if (!file.open(QIODevice::ReadOnly))
            file.remove();
    }
    lock.lock();
}

} // namespace

SingleInstance::SingleInstance(const QString& name) : m_ServerName(SocketPath(name))
{
    QLockFile lock(m_ServerName + QStringLiteral(".lock"));
    TakeStartLock(lock);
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
