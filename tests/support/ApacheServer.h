#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QProcess;
class SvnFixture;

// A private Apache (Debian's apache2 with mod_dav_svn) that serves the repository of an SvnFixture
// on 127.0.0.1, to one user and password by Basic authentication: over http, and over https with a
// self-signed certificate that openssl makes for it as it starts (no key is kept anywhere else).
// With path rules (mod_authz_svn's AuthzSVNAccessFile, in the form of svnserve's authz file) the
// user reads only what the rules allow, and the repository is also served over http without a
// login, within the same rules for anyone ("*").
// Its configuration, certificate, password file, rules, logs and pid live in the folder "apache" of
// the fixture; it listens on free ports and is stopped when it goes, before its fixture. It runs no
// system service and reads no configuration of the machine's.
class ApacheServer {
public:
    ApacheServer(const SvnFixture& svn, const QString& user, const QString& password, const QByteArray& pathRules = {});
    ~ApacheServer();
    ApacheServer(const ApacheServer&) = delete;
    ApacheServer& operator=(const ApacheServer&) = delete;

    // The repository's URLs, as svn prints them.
    QString HttpUrl() const;
    QString HttpsUrl() const;
    // The repository without a login, served only with path rules.
    QString AnonymousUrl() const;
    // The server's certificate (PEM), which is its own authority.
    QString CertificateFile() const;

private:
    void WriteFiles(const QString& user, const QString& password, const QByteArray& pathRules) const;
    void WriteConfiguration() const;
    bool Start();
    void Stop();

    QString m_Folder;
    QString m_Repository;
    bool m_HasPathRules = false;
    int m_HttpPort = 0;
    int m_HttpsPort = 0;
    std::unique_ptr<QProcess> m_Process;
};
