/*
 * Runs a private Apache for tests. The constructor creates the folder, opens the repository to the
 * server's user when run as root, and writes the password file, any path rules and a fresh
 * certificate. It then tries Start up to five times. Start takes two distinct free ports, writes
 * httpd.conf for them, launches apache2 in the foreground and waits until both ports accept
 * connections; on failure it calls Stop and reports false. The configuration depends on the ports
 * Start chose, so it is written again on each attempt, while the other files are written once.
 */
#include "ApacheServer.h"

#include "tests/support/LocalPorts.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <stdexcept>
#include <unistd.h>

namespace {

const QString kServer = QStringLiteral("/usr/sbin/apache2");
// Module file names are appended directly to this path, which is why it ends in a slash.
const QString kModules = QStringLiteral("/usr/lib/apache2/modules/");

// Throws if the file cannot be opened or the whole content is not written; permissions are set
// only after closing.
void Write(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
    file.close();
    file.setPermissions(permissions);
}

// Apache started by root serves through processes of the user www-data, which must reach the
// repository through the fixture's private folder and write it.
void OpenToTheServersUser(const QString& root, const QString& repository)
{
    // Only root starts Apache under another user, so nothing needs opening otherwise.
    if (geteuid() != 0)
        return;
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
        QFile::ReadOther | QFile::WriteOther;
    const QFile::Permissions search = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The fixture root gets search rights for everyone but read and write only for its owner, so
    // other users can pass through it without listing it.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | search);
    QFile::setPermissions(repository, all | search);
    // Hidden entries are included, so files beginning with a dot are opened too.
    QDirIterator items(repository, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QString item = items.next();
        // Every item becomes readable and writable by everyone, and folders also searchable.
        QFile::setPermissions(item, items.fileInfo().isDir() ? all | search : all);
    }
}

} // namespace

ApacheServer::ApacheServer(const SvnFixture& svn, const QString& user, const QString& password,
                           const QByteArray& pathRules)
    : m_Folder(svn.Root() + QStringLiteral("/apache")), m_Repository(svn.RepositoryPath()),
      m_HasPathRules(!pathRules.isEmpty())
{
    // The files are written once here; only httpd.conf is written again on each start attempt.
    QDir().mkpath(m_Folder);
    OpenToTheServersUser(svn.Root(), m_Repository);
    WriteFiles(user, password, pathRules);
    // A port may be taken between choosing it and Apache's start: then others are tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (Start())
            return;
    }
    // Reached after five failed attempts, each with new ports.
    throw std::runtime_error("Apache did not start listening; see " + (m_Folder + "/error.log").toStdString());
}

// The server is stopped before its members, and so before the fixture that owns the repository,
// goes away.
ApacheServer::~ApacheServer() { Stop(); }

QString ApacheServer::HttpUrl() const { return QStringLiteral("http://127.0.0.1:%1/repo").arg(m_HttpPort); }
QString ApacheServer::HttpsUrl() const { return QStringLiteral("https://127.0.0.1:%1/repo").arg(m_HttpsPort); }
QString ApacheServer::AnonymousUrl() const { return QStringLiteral("http://127.0.0.1:%1/public").arg(m_HttpPort); }
QString ApacheServer::CertificateFile() const { return m_Folder + QStringLiteral("/server.pem"); }

void ApacheServer::WriteFiles(const QString& user, const QString& password, const QByteArray& pathRules) const
{
    // Readable by the server's user as well, who is not the owner when run as root.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // Apache's "{SHA}" form: the password's SHA-1 in base64.
    const QByteArray hash = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toBase64();
    // One line in the form user:{SHA}hash.
    Write(m_Folder + QStringLiteral("/passwords"), user.toUtf8() + ":{SHA}" + hash + "\n", readable);
    // The rules file exists only with rules, matching the AuthzSVNAccessFile line in
    // WriteConfiguration.
    if (m_HasPathRules)
        Write(m_Folder + QStringLiteral("/authz"), pathRules, readable);
    // The certificate names the address the tests connect to; the key is made here, for this run.
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // A P-256 elliptic-curve key with no passphrase (-nodes), valid for two days, whose subject
    // and alternative name are both 127.0.0.1.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), m_Folder + QStringLiteral("/server.key"), QStringLiteral("-out"),
                   CertificateFile(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A timeout or a non-zero exit throws with openssl's merged output.
    if (!openssl.waitForFinished(Waiting::kHangGuardMs) || openssl.exitCode() != 0)
        throw std::runtime_error(("openssl failed: " + openssl.readAll()).toStdString());
}

void ApacheServer::WriteConfiguration() const
{
    const QString folder = m_Folder;
    // arg fills the lowest-numbered marker each time: %1 (every occurrence) is the folder, %2 the
    // http port and %3 the https port.
    QString config = QStringLiteral("ServerRoot \"%1\"\nServerName 127.0.0.1\n"
                                    "Listen 127.0.0.1:%2\nListen 127.0.0.1:%3\n"
                                    "PidFile \"%1/httpd.pid\"\nDefaultRuntimeDir \"%1\"\n"
                                    "ErrorLog \"%1/error.log\"\nLogLevel warn\n")
                         .arg(folder)
                         .arg(m_HttpPort)
                         .arg(m_HttpsPort);
    // As root, Apache serves through www-data, the user that OpenToTheServersUser opened the
    // repository to.
    if (geteuid() == 0)
        config += QStringLiteral("User www-data\nGroup www-data\n");
    for (const char* module : {"mpm_event", "authz_core", "authn_core", "authn_file", "auth_basic", "authz_user", "dav",
                               "dav_svn", "authz_svn", "ssl", "socache_shmcb"})
        config += QStringLiteral("LoadModule %1_module \"%2mod_%1.so\"\n").arg(QLatin1String(module), kModules);
    // Without rules this is empty, so the %5 below leaves nothing.
    const QString pathRules =
        m_HasPathRules ? QStringLiteral("  AuthzSVNAccessFile \"%1/authz\"\n").arg(folder) : QString();
    // The arguments fill markers in pairs and singly: the repository and folder go to %1 and %2,
    // the https port to %3, and the certificate and rules to %4 and %5. /repo lies outside the
    // virtual host, so both ports serve it.
    config += QStringLiteral("SSLSessionCache none\n"
                             "<Location /repo>\n"
                             "  DAV svn\n  SVNPath \"%1\"\n"
                             "  AuthType Basic\n  AuthName \"Vorlane test\"\n  AuthBasicProvider file\n"
                             "  AuthUserFile \"%2/passwords\"\n  Require valid-user\n%5"
                             "</Location>\n"
                             "<VirtualHost 127.0.0.1:%3>\n"
                             "  SSLEngine on\n  SSLCertificateFile \"%4\"\n  SSLCertificateKeyFile \"%2/server.key\"\n"
                             "</VirtualHost>\n")
                  .arg(m_Repository, folder)
                  .arg(m_HttpsPort)
                  .arg(CertificateFile(), pathRules);
    // Without a login the rules alone decide, for anyone.
    if (m_HasPathRules)
        config += QStringLiteral("<Location /public>\n  DAV svn\n  SVNPath \"%1\"\n%2</Location>\n")
                      .arg(m_Repository, pathRules);
    // Overwritten on each attempt with that attempt's ports.
    Write(folder + QStringLiteral("/httpd.conf"), config.toUtf8(),
          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool ApacheServer::Start()
{
    m_HttpPort = LocalPorts::Free();
    // Free may answer the same port twice; the two Listen lines need different ports.
    do {
        m_HttpsPort = LocalPorts::Free();
    } while (m_HttpsPort == m_HttpPort);
    WriteConfiguration();
    m_Process = std::make_unique<QProcess>();
    // Apache's output goes straight to the test's own output.
    m_Process->setProcessChannelMode(QProcess::ForwardedChannels);
    // -DFOREGROUND keeps Apache as this child process, so that Stop can signal it and QProcess
    // sees its end.
    m_Process->start(kServer,
                     {QStringLiteral("-f"), m_Folder + QStringLiteral("/httpd.conf"), QStringLiteral("-DFOREGROUND")});
    // A failure to launch is not a port clash, so it throws instead of letting the constructor
    // retry.
    if (!m_Process->waitForStarted(Waiting::kHangGuardMs))
        throw std::runtime_error("cannot start " + kServer.toStdString());
    // The check passes only when both ports accept; otherwise the server is stopped and false lets
    // the constructor try new ports.
    if (LocalPorts::ServesSoon(*m_Process,
                               [this] { return LocalPorts::Accepts(m_HttpPort) && LocalPorts::Accepts(m_HttpsPort); }))
        return true;
    Stop();
    return false;
}

void ApacheServer::Stop()
{
    // Returns at once when there is no process, as after a failed attempt already stopped it.
    if (!m_Process)
        return;
    // SIGTERM ends Apache and the processes it serves through.
    if (m_Process->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(m_Process->processId()), SIGTERM);
        // SIGKILL follows only if SIGTERM did not end the process in time.
        if (!m_Process->waitForFinished(Waiting::kHangGuardMs)) {
            ::kill(static_cast<pid_t>(m_Process->processId()), SIGKILL);
            m_Process->waitForFinished(Waiting::kHangGuardMs);
        }
    }
    // Clearing the pointer lets a second call return early.
    m_Process.reset();
}
