#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Benchmark data kept between runs in a folder under /tmp: made once, then marked ready.
namespace BenchFixture {

// Runs `program` with English UTF-8 messages; its output goes into `outputFile` (discarded when
// empty). Throws when it fails.
void Run(const QString& program, const QStringList& arguments, const QString& outputFile = {});

// The folder `name` in memory where there is a memory file system (/dev/shm), else under /tmp.
QString MemoryFolder(const QString& name);

// What the imported folder holds.
enum class Entries { Files, Folders };

// Makes `fixture`/repo, whose folder `folder` holds `count` files (or empty folders) named by
// `nameFormat` ("%1" is the entry's number in five digits), imported by `author`; `finish` then
// completes the fixture (a working copy, changes). Does nothing when the fixture is ready from an
// earlier run.
void MakeRepository(const QString& fixture, const QString& folder, int count, const QString& nameFormat,
                    const QString& author, const std::function<void()>& finish = {}, Entries entries = Entries::Files);

} // namespace BenchFixture
