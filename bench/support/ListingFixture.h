#pragma once
#include <QString>
#include <QStringList>

// A working copy of a folder of 10,000 files, every other one modified, so that svn's status of it
// lists 5,000 items; made once and kept under /tmp.
namespace ListingFixture {

constexpr int FileCount = 10000;

QString Folder();
QString WorkingCopy();
// Makes the fixture unless an earlier run made it.
void Make();
// Runs svn on the fixture with its own configuration; its output goes into `outputFile`, or
// nowhere when it is empty. Throws when svn fails.
void Svn(const QStringList& arguments, const QString& outputFile = {});

} // namespace ListingFixture
