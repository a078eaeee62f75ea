/*
 * Builds a real Subversion setup inside one temporary folder and runs the svn tools against it as
 * child processes. The constructor makes the folder, points HOME at its home/ subfolder, creates
 * the repository with svnadmin and checks out wc/; the destructor stops any server and puts HOME
 * back. Every svn call goes through Svn, which adds --non-interactive and the fixture's
 * configuration folder before Run waits on the process with the hang guard. StartServer writes
 * svnserve's configuration into repo/conf, then starts svnserve on a free loopback port, moving to
 * another port when one was taken; StopServer ends it by signal.
 */
#include "SvnFixture.h"
#include "tests/support/LocalPorts.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <stdexcept>

namespace {

// Runs `program` without a shell, with standard and error output merged into one answer. A program
// that cannot start throws; one that crashes reports -1 as its exit code.
QString Run(const QString& program, const QStringList& arguments, int* exitCode, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(Waiting::kHangGuardMs))
        throw std::runtime_error(("cannot start " + program).toStdString());
    // The input is written and the channel then closed, so a program that reads standard input to
    // its end (as svn does with --password-from-stdin) sees end of file and does not wait for
    // more.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(Waiting::kHangGuardMs);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// The result is a QTemporaryDir template, whose XXXXXX is replaced by random letters. Memory is
// used only when asked for and /dev/shm is writable; otherwise the system temporary folder serves,
// so asking for Memory elsewhere falls back without error. For example, an application named
// "tests" asking for Memory gives /dev/shm/tests-XXXXXX.
QString FolderTemplate(SvnFixture::Place place)
{
    const QString memory = QStringLiteral("/dev/shm");
    const QString base =
        place == SvnFixture::Place::Memory && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("svn-fixture");
    return base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

} // namespace

// Every failure here throws, so a fixture that was built has a repository and a working copy
// checked out of it.
SvnFixture::SvnFixture(Place place) : m_Dir(FolderTemplate(place))
{
    if (!m_Dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // Both whether HOME was set and its value are kept, since an unset HOME must be unset again
    // rather than set to an empty value.
    m_HadHome = qEnvironmentVariableIsSet("HOME");
    m_OldHome = qgetenv("HOME");
    // The configuration folder exists before any svn run, and HOME points into the fixture from
    // here on, for svn and for anything else the test starts.
    QDir(Root()).mkpath(QStringLiteral("home/.subversion"));
    qputenv("HOME", QFile::encodeName(Home()));
    int code = 0;
    QString output = Run(QStringLiteral("svnadmin"), {QStringLiteral("create"), RepositoryPath()}, &code);
    if (code != 0)
        throw std::runtime_error(("svnadmin create failed: " + output).toStdString());
    output = Svn({QStringLiteral("checkout"), RepositoryUrl(), WorkingCopy()}, &code);
    if (code != 0)
        throw std::runtime_error(("checkout failed: " + output).toStdString());
}

// The server goes first; the temporary folder itself is removed afterwards by m_Dir's destructor.
SvnFixture::~SvnFixture()
{
    StopServer();
    if (m_HadHome)
        qputenv("HOME", m_OldHome);
    else
        qunsetenv("HOME");
}

QString SvnFixture::Root() const { return m_Dir.path(); }
QString SvnFixture::Home() const { return Root() + QStringLiteral("/home"); }
QString SvnFixture::RepositoryPath() const { return Root() + QStringLiteral("/repo"); }
QString SvnFixture::RepositoryUrl() const { return QStringLiteral("file://") + RepositoryPath(); }
QString SvnFixture::WorkingCopy() const { return Root() + QStringLiteral("/wc"); }

QString SvnFixture::Svn(const QStringList& arguments, int* exitCode, const QByteArray& input) const
{
    QStringList all = arguments;
    all << QStringLiteral("--non-interactive") << QStringLiteral("--config-dir")
        << Home() + QStringLiteral("/.subversion");
    return Run(QStringLiteral("svn"), all, exitCode, input);
}

void SvnFixture::WriteFile(const QString& relativePath, const QByteArray& content) const
{
    QString path = WorkingCopy() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

QByteArray SvnFixture::ReadFile(const QString& relativePath) const
{
    QFile file(WorkingCopy() + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "add --force" on "wc/." adds everything unversioned below it and passes over what is already
// versioned; its exit code is overwritten by the commit's, so only a failed commit throws.
int SvnFixture::CommitAll(const QString& message) const
{
    int code = 0;
    Svn({QStringLiteral("add"), QStringLiteral("--force"), WorkingCopy() + QStringLiteral("/.")}, &code);
    QString output = Svn({QStringLiteral("commit"), QStringLiteral("-m"), message, WorkingCopy()}, &code);
    if (code != 0)
        throw std::runtime_error(("commit failed: " + output).toStdString());
    // The revision is read from the repository URL because the working copy stays at its older
    // revision after a commit; output that is no number answers 0.
    return Svn({QStringLiteral("info"), QStringLiteral("--show-item"), QStringLiteral("revision"), RepositoryUrl()})
        .trimmed()
        .toInt();
}

QString SvnFixture::CheckOutAgain(const QString& relativePath) const
{
    QString path = Root() + QLatin1Char('/') + relativePath;
    int code = 0;
    QString output = Svn({QStringLiteral("checkout"), RepositoryUrl(), path}, &code);
    if (code != 0)
        throw std::runtime_error(("checkout failed: " + output).toStdString());
    return path;
}

QString SvnFixture::ImportFiles(const QString& folder, int count) const
{
    // The tree is built in a folder of its own, which is removed when this method returns, after
    // the import.
    QTemporaryDir tree(Root() + QStringLiteral("/import-XXXXXX"));
    constexpr int kFilesPerFolder = 100;
    for (int i = 0; i < count; ++i) {
        // Files go a hundred to a folder: file 250, for example, lands in part2/file250.txt.
        const QString subFolder = tree.path() + QStringLiteral("/part%1").arg(i / kFilesPerFolder);
        QDir().mkpath(subFolder);
        QFile file(subFolder + QStringLiteral("/file%1.txt").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(i) + '\n') <= 0)
            throw std::runtime_error(("cannot write " + file.fileName()).toStdString());
    }
    const QString url = RepositoryUrl() + QLatin1Char('/') + folder;
    int code = 0;
    const QString output = Svn({QStringLiteral("import"), QStringLiteral("-q"), QStringLiteral("-m"),
                                QStringLiteral("import"), tree.path(), url},
                               &code);
    if (code != 0)
        throw std::runtime_error(("import failed: " + output).toStdString());
    return url;
}

QString SvnFixture::StartServer(const QString& user, const QString& password, const QByteArray& authz)
{
    // A running server is stopped first, so its configuration can be rewritten and a new port
    // chosen.
    StopServer();
    QFile config(RepositoryPath() + QStringLiteral("/conf/svnserve.conf"));
    QFile users(RepositoryPath() + QStringLiteral("/conf/passwd"));
    QFile rules(RepositoryPath() + QStringLiteral("/conf/authz"));
    if (!config.open(QIODevice::WriteOnly) || !users.open(QIODevice::WriteOnly) || !rules.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the server configuration");
    config.write("[general]\nanon-access = none\nauth-access = write\npassword-db = passwd\nrealm = Vorlane test\n");
    // The authz-db line is written only when rules were given; the authz file itself is written,
    // possibly empty, in either case.
    if (!authz.isEmpty())
        config.write("authz-db = authz\n");
    users.write("[users]\n" + user.toUtf8() + " = " + password.toUtf8() + "\n");
    rules.write(authz);
    config.close();
    users.close();
    rules.close();

    // Free() closes its probing socket before svnserve binds, so another process may take the port
    // in between; five attempts each choose a new port.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int port = LocalPorts::Free();
        m_Server = std::make_unique<QProcess>();
        m_Server->setProcessChannelMode(QProcess::ForwardedChannels);
        m_Server->start(QStringLiteral("svnserve"),
                        {QStringLiteral("--foreground"), QStringLiteral("-d"), QStringLiteral("-r"), Root(),
                         QStringLiteral("--listen-host"), QStringLiteral("127.0.0.1"), QStringLiteral("--listen-port"),
                         QString::number(port)});
        if (!m_Server->waitForStarted(Waiting::kHangGuardMs))
            throw std::runtime_error("cannot start svnserve");
        // ServesSoon answers false when svnserve ended, as it does when its port is taken, or
        // never accepted a connection within the hang guard.
        if (LocalPorts::ServesSoon(*m_Server, [port] { return LocalPorts::Accepts(port); }))
            return QStringLiteral("svn://127.0.0.1:%1/repo").arg(port);
        StopServer(); // the port was taken meanwhile: try another
    }
    throw std::runtime_error("svnserve did not start listening");
}

// SIGTERM gets five seconds to end the server, then SIGKILL five more. The QProcess is dropped
// either way, so ServerPid answers 0 afterwards.
void SvnFixture::StopServer()
{
    if (!m_Server)
        return;
    if (m_Server->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(m_Server->processId()), SIGTERM);
        if (!m_Server->waitForFinished(5000)) {
            ::kill(static_cast<pid_t>(m_Server->processId()), SIGKILL);
            m_Server->waitForFinished(5000);
        }
    }
    m_Server.reset();
}

qint64 SvnFixture::ServerPid() const { return m_Server ? m_Server->processId() : 0; }
