/*
 * Makes and runs the benchmarks' svn data: Run starts a program with a fixed locale and throws
 * with its error text when it fails, and MakeRepository builds a repository once per fixture
 * folder by writing seed entries, importing them through Run and marking the folder ready, so
 * later runs reuse it.
 */
#include "BenchFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace BenchFixture {

QString MemoryFolder(const QString& name)
{
    // /dev/shm is used only when it is writable; e.g. name "x" gives "/dev/shm/x", else "/tmp/x".
    return (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/")
                                                               : QStringLiteral("/tmp/")) +
        name;
}

void Run(const QString& program, const QStringList& arguments, const QString& outputFile)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    environment.remove("LANGUAGE");
    process.setProcessEnvironment(environment);
    // An empty outputFile sends the output to the null device, so nothing is kept.
    process.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("failed: " + program.toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
}

void MakeRepository(const QString& fixture, const QString& folder, int count, const QString& nameFormat,
                    const QString& author, const std::function<void()>& finish, Entries entries)
{
    // The ready marker is written last, so a run that failed midway leaves no marker and the next
    // run starts over from an emptied folder.
    if (QFile::exists(fixture + "/ready"))
        return;
    QDir(fixture).removeRecursively();
    const QString seed = fixture + "/seed/" + folder;
    QDir().mkpath(seed);
    for (int i = 0; i < count; ++i) {
        // Each number is padded to five digits with zeros, e.g. 42 becomes 00042.
        const QString path = seed + "/" + nameFormat.arg(i, 5, 10, QChar(u'0'));
        if (entries == Entries::Folders) {
            if (!QDir().mkdir(path))
                throw std::runtime_error("cannot make the benchmark's folders");
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("content\n") < 0)
            throw std::runtime_error("cannot write the benchmark's files");
    }
    Run("svnadmin", {"create", fixture + "/repo"});
    Run("svn",
        {"import", "-q", "--non-interactive", "--config-dir", fixture + "/config", "-m", "Benchmark data", "--username",
         author, fixture + "/seed", "file://" + fixture + "/repo"});
    QDir(fixture + "/seed").removeRecursively();
    if (finish)
        finish();
    QFile ready(fixture + "/ready");
    if (!ready.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot mark the benchmark fixture");
}

} // namespace BenchFixture
