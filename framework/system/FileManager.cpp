#include "FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

FileManagerRevealer& Revealer()
{
    static FileManagerRevealer revealer;
    return revealer;
}

bool OpenContainingFolder(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool ShowItemsOverSessionBus(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return OpenContainingFolder(path);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Asynchronous, so a file manager that is slow to start freezes nothing; when none
    // answers, the containing folder is opened as soon as the error arrives.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [path](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            OpenContainingFolder(path);
        finished->deleteLater();
    });
    return true;
}

}

bool RevealInFileManager(const QString& path)
{
    if (Revealer())
        return Revealer()(path);
    return ShowItemsOverSessionBus(path);
}

void SetFileManagerRevealer(FileManagerRevealer revealer) { Revealer() = std::move(revealer); }
