/*
 * Writes a Subversion dump file of the long history and loads it into a new repository with
 * svnadmin, once per machine. Properties builds each property block, Revision wraps one block into
 * a revision record, and AddFolder, AddFile and ChangeFile append the node records that follow it.
 * WriteDump strings these records together and writes them out in pieces; Make builds the
 * repository and leaves a marker so that later runs skip the work.
 */
#include "HistoryFixture.h"

#include "bench/support/BenchFixture.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace HistoryFixture {

namespace {

// A property block of a dump file: "K" and "V" records, then PROPS-END.
class Properties {
public:
    void Add(const QByteArray& name, const QByteArray& value)
    {
        // Each length counts the bytes of the name or value alone, without its newline: the name
        // "svn:log" gives "K 7".
        m_Block += "K " + QByteArray::number(name.size()) + '\n' + name + '\n';
        m_Block += "V " + QByteArray::number(value.size()) + '\n' + value + '\n';
    }
    QByteArray Block() const { return m_Block + "PROPS-END\n"; }

private:
    QByteArray m_Block;
};

// A block with no records is just "PROPS-END\n", 10 bytes; every added folder and file uses it as
// its property block.
const QByteArray kEmptyProperties = Properties().Block();

QByteArray Revision(int number, const QByteArray& message)
{
    // Dates step ten minutes per revision from a fixed start, so revision 6 is dated one hour
    // after revision 0; the format pads the milliseconds with "000" to six digits.
    static const QDateTime start(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);
    Properties properties;
    properties.Add("svn:author", "developer");
    properties.Add(
        "svn:date",
        start.addSecs(qint64(number) * 600).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'")).toUtf8());
    properties.Add("svn:log", message);
    const QByteArray block = properties.Block();
    // Both lengths are the block's size, because a revision record carries properties but no text.
    const QByteArray length = QByteArray::number(block.size());
    return "Revision-number: " + QByteArray::number(number) + "\nProp-content-length: " + length +
        "\nContent-length: " + length + "\n\n" + block + '\n';
}

QByteArray AddFolder(const QByteArray& path)
{
    const QByteArray length = QByteArray::number(kEmptyProperties.size());
    return "Node-path: " + path + "\nNode-kind: dir\nNode-action: add\nProp-content-length: " + length +
        "\nContent-length: " + length + "\n\n" + kEmptyProperties + "\n\n";
}

QByteArray AddFile(const QByteArray& path, const QByteArray& text)
{
    // Content-length is the property block plus the text: for "content\n", 10 + 8 = 18.
    return "Node-path: " + path +
        "\nNode-kind: file\nNode-action: add\nProp-content-length: " + QByteArray::number(kEmptyProperties.size()) +
        "\nText-content-length: " + QByteArray::number(text.size()) +
        "\nContent-length: " + QByteArray::number(kEmptyProperties.size() + text.size()) + "\n\n" + kEmptyProperties +
        text + "\n\n";
}

QByteArray ChangeFile(const QByteArray& path, const QByteArray& text)
{
    const QByteArray length = QByteArray::number(text.size());
    return "Node-path: " + path + "\nNode-kind: file\nNode-action: change\nText-content-length: " + length +
        "\nContent-length: " + length + "\n\n" + text + "\n\n";
}

void WriteDump(const QString& path)
{
    QFile dump(path);
    if (!dump.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the history's dump file");
    QByteArray out = "SVN-fs-dump-format-version: 2\n\n";
    out += Revision(0, "Start of the long history");
    const auto text = [](int number) { return "Notes of revision " + QByteArray::number(number) + '\n'; };
    for (int number = 1; number <= Revisions; ++number) {
        out += Revision(number,
                        "Change number " + QByteArray::number(number) + " of the long history\nwith a second line");
        if (number == 1) {
            out += AddFile("notes.txt", text(number));
        } else if (number == BigRevision) {
            out += AddFolder("imported");
            // The loop counts from 1 to 19,999, so these files plus the folder make 20,000 changed
            // paths.
            for (int file = 1; file < BigRevisionPaths; ++file)
                out +=
                    AddFile("imported/file " + QByteArray::number(file).rightJustified(5, '0') + ".txt", "content\n");
        } else {
            out += ChangeFile("notes.txt", text(number));
        }
        // The buffer is written once it passes 1 MiB and again after the last revision, so the
        // whole dump is never held in memory at once.
        if (out.size() > (1 << 20) || number == Revisions) {
            if (dump.write(out) != out.size())
                throw std::runtime_error("cannot write the history's dump file");
            out.clear();
        }
    }
}

} // namespace

QString Folder() { return QStringLiteral("/tmp/vorlane-bench-history-50000"); }

QString RepositoryUrl() { return QStringLiteral("file://") + Folder() + QStringLiteral("/repo"); }

void Make()
{
    // The marker is written only at the end, so a make that stopped partway leaves none, and the
    // next run clears the folder and starts over.
    if (QFile::exists(Folder() + "/ready"))
        return;
    QDir(Folder()).removeRecursively();
    QDir().mkpath(Folder());
    const QString dump = Folder() + "/history.dump";
    WriteDump(dump);
    BenchFixture::Run("svnadmin", {"create", Folder() + "/repo"});
    // sh receives the repository as $0 and the dump as $1, which keeps paths with spaces whole in
    // the redirection.
    BenchFixture::Run("sh", {"-c", "svnadmin load -q --no-flush-to-disk \"$0\" < \"$1\"", Folder() + "/repo", dump});
    QFile::remove(dump);
    QFile ready(Folder() + "/ready");
    if (!ready.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot mark the benchmark fixture");
}

} // namespace HistoryFixture
