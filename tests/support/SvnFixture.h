#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QProcess;

// A real Subversion setup in a temporary folder, removed with the fixture:
//   home/             HOME while the fixture lives (svn's configuration folder is home/.subversion)
//   repo/             a repository made by svnadmin create, reachable as RepositoryUrl() (file://)
//   wc/               a working copy of it, checked out at revision 0
// StartServer serves the folder with svnserve on a free 127.0.0.1 port, with one user and
// password; the server is ended by its pid when the fixture goes (or by StopServer).
class SvnFixture {
public:
    // Where the temporary folder lies: the system's temporary folder, or memory where the system
    // has a memory file system (svn's bookkeeping for thousands of files takes many times as long
    // on a disk that other work keeps busy).
    enum class Place { Temporary, Memory };
    explicit SvnFixture(Place place = Place::Temporary);
    ~SvnFixture();
    SvnFixture(const SvnFixture&) = delete;
    SvnFixture& operator=(const SvnFixture&) = delete;

    QString Root() const;
    QString Home() const;
    QString RepositoryPath() const;
    QString RepositoryUrl() const;
    QString WorkingCopy() const;

    // Runs svn with the arguments (no shell), --non-interactive and the fixture's configuration
    // folder; answers standard and error output together. `exitCode` receives the exit status.
    QString Svn(const QStringList& arguments, int* exitCode = nullptr, const QByteArray& input = {}) const;
    // Writes a file below the working copy (folders made as needed).
    void WriteFile(const QString& relativePath, const QByteArray& content) const;
    QByteArray ReadFile(const QString& relativePath) const;
    // Adds everything new in the working copy and commits it; answers the new revision.
    int CommitAll(const QString& message) const;
    // A second working copy of the repository at `relativePath` below Root().
    QString CheckOutAgain(const QString& relativePath) const;
    // Puts `count` small files, a hundred to a folder, into the repository below `folder` with one
    // svn import (a quick way to a big tree); answers the folder's URL.
    QString ImportFiles(const QString& folder, int count) const;

    // Serves Root() with svnserve; anonymous access none, `user`/`password` may write, within the
    // path rules of `authz` (svnserve's authz file; none when empty). Answers the repository's
    // svn:// URL.
    QString StartServer(const QString& user, const QString& password, const QByteArray& authz = {});
    void StopServer();
    qint64 ServerPid() const;

private:
    QTemporaryDir m_Dir;
    QByteArray m_OldHome;
    bool m_HadHome = false;
    std::unique_ptr<QProcess> m_Server;
};
