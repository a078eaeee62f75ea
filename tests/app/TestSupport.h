#pragma once
#include "engine/Settings.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <csignal>

// True once the process `pid` has installed a handler for `signal` (its caught-signal mask in
// /proc): the real program does so when its Open event begins.
inline bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// Starts the real program (its settings and runtime folder as the environment names them) and
// waits until its Open event has begun, when it handles `signal`; answers whether it got there.
inline bool StartUntilOpen(QProcess& program, int signal = SIGTERM)
{
    program.setProgram(QStringLiteral(VORLANE_BINARY));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    if (!program.waitForStarted(Waiting::kHangGuardMs))
        return false;
    Waiting::Repeat([&] { program.waitForFinished(10); },
                    [&] { return Catches(program.processId(), signal) || program.state() != QProcess::Running; });
    return Catches(program.processId(), signal);
}

// The settings file's SubversionPath, written and read as the program does.
inline void StoreSubversionPath(const QString& folder)
{
    Settings stored;
    stored.Load();
    stored.SetSubversionPath(folder);
    stored.Save();
}
inline QString StoredSubversionPath()
{
    Settings stored;
    stored.Load();
    return stored.SubversionPath();
}

// A temporary folder with helpers to lay out fake svn clients.
class ClientFolders {
public:
    // `name` + "/" inside the temporary folder, created.
    QString Folder(const QString& name) const
    {
        QDir(m_Root.path()).mkpath(name);
        return m_Root.path() + QLatin1Char('/') + name + QLatin1Char('/');
    }

    // A folder holding an executable file "svn".
    QString WithClient(const QString& name) const
    {
        return WithFile(name, QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }

    // A folder holding a file "svn" with the given permissions.
    QString WithFile(const QString& name, QFile::Permissions permissions) const
    {
        const QString folder = Folder(name);
        QFile client(folder + QStringLiteral("svn"));
        client.open(QIODevice::WriteOnly);
        client.write("#!/bin/sh\nexit 0\n");
        client.close();
        client.setPermissions(permissions);
        return folder;
    }

    QString Root() const { return m_Root.path(); }

private:
    QTemporaryDir m_Root;
};

// Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into a fresh temporary folder for as long as it
// lives, so that test cases running side by side each have their own settings file, and programs
// they start find no other copy running.
class PrivateConfigHome {
public:
    PrivateConfigHome()
        : m_Home(qgetenv("HOME")), m_ConfigHome(qgetenv("XDG_CONFIG_HOME")), m_RuntimeDir(qgetenv("XDG_RUNTIME_DIR"))
    {
        QDir(m_Root.path()).mkpath(QStringLiteral(".config"));
        QDir(m_Root.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(m_Root.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", m_Root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_Root.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (m_Root.path() + QStringLiteral("/runtime")).toLocal8Bit());
    }
    ~PrivateConfigHome()
    {
        qputenv("HOME", m_Home);
        qputenv("XDG_CONFIG_HOME", m_ConfigHome);
        qputenv("XDG_RUNTIME_DIR", m_RuntimeDir);
    }
    PrivateConfigHome(const PrivateConfigHome&) = delete;
    PrivateConfigHome& operator=(const PrivateConfigHome&) = delete;

    QString Path() const { return m_Root.path(); }

private:
    QTemporaryDir m_Root;
    QByteArray m_Home;
    QByteArray m_ConfigHome;
    QByteArray m_RuntimeDir;
};
