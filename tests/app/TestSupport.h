#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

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

// Points HOME and XDG_CONFIG_HOME into a fresh temporary folder for as long as it lives, so that
// test cases running side by side each have their own settings file.
class PrivateConfigHome {
public:
    PrivateConfigHome() : m_Home(qgetenv("HOME")), m_ConfigHome(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_Root.path()).mkpath(QStringLiteral(".config"));
        qputenv("HOME", m_Root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_Root.path() + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~PrivateConfigHome()
    {
        qputenv("HOME", m_Home);
        qputenv("XDG_CONFIG_HOME", m_ConfigHome);
    }
    PrivateConfigHome(const PrivateConfigHome&) = delete;
    PrivateConfigHome& operator=(const PrivateConfigHome&) = delete;

    QString Path() const { return m_Root.path(); }

private:
    QTemporaryDir m_Root;
    QByteArray m_Home;
    QByteArray m_ConfigHome;
};
