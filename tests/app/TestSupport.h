#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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
    QString WithClient(const QString& name) const { return WithFile(name, QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner); }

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
