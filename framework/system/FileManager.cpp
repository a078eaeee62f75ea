#include "FileManager.h"

#include "ExternalTool.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace {

using Failure = std::function<void()>;

FileManagerRevealer& Revealer()
{
    static FileManagerRevealer revealer;
    return revealer;
}

// The folder that holds `path` is opened by xdg-open, whose exit status tells whether it could; a
// desktop without it on PATH is left to Qt's own ways.
void OpenContainingFolder(const QString& path, const Failure& failed)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString opener = ExternalTool::Find(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            failed();
        return;
    }
    // Owned by the application and never waited for: xdg-open may stay as long as the file
    // manager it started runs, and one still running at the end goes with the application.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failed();
        process->deleteLater();
    });
    process->start(opener, {folder});
}

void ShowItemsOverSessionBus(const QString& path, const Failure& failed)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenContainingFolder(path, failed);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Asynchronous, so a file manager that is slow to start freezes nothing; when none
    // answers, the containing folder is opened as soon as the error arrives.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [path, failed](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            OpenContainingFolder(path, failed);
        finished->deleteLater();
    });
}

}

void RevealInFileManager(const QString& path, QObject* context, std::function<void()> notShown)
{
    const Failure failed = [caller = QPointer<QObject>(context), notShown = std::move(notShown)] {
        if (caller)
            notShown();
    };
    if (!Revealer()) {
        ShowItemsOverSessionBus(path, failed);
        return;
    }
    if (!Revealer()(path))
        failed();
}

void SetFileManagerRevealer(FileManagerRevealer revealer) { Revealer() = std::move(revealer); }
