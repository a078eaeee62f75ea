/*
 * Gives the folder-listing fixture its paths, runs svn with the fixture's own config folder, and
 * makes the fixture once.
 */
#include "ListingFixture.h"

#include "BenchFixture.h"

#include <QFile>
#include <stdexcept>

namespace ListingFixture {

QString Folder() { return QStringLiteral("/tmp/vorlane-bench-listing-10000"); }

QString WorkingCopy() { return Folder() + QStringLiteral("/wc"); }

void Svn(const QStringList& arguments, const QString& outputFile)
{
    BenchFixture::Run(QStringLiteral("svn"),
                      QStringList{"--non-interactive", "--config-dir", Folder() + "/config"} + arguments, outputFile);
}

void Make()
{
    // The folder argument is empty, so the files are imported at the repository's top.
    BenchFixture::MakeRepository(Folder(), "", FileCount, "file %1 of the listing.txt", "benchmark", [] {
        Svn({"checkout", "-q", "file://" + Folder() + "/repo", WorkingCopy()});
        // Every even-numbered file gets a line appended after checkout, so half the files show as
        // modified: with 10,000 files, 5,000.
        for (int i = 0; i < FileCount; i += 2) {
            QFile file(WorkingCopy() + QString("/file %1 of the listing.txt").arg(i, 5, 10, QChar(u'0')));
            if (!file.open(QIODevice::Append) || file.write("changed\n") < 0)
                throw std::runtime_error("cannot change the benchmark's files");
        }
    });
}

} // namespace ListingFixture
