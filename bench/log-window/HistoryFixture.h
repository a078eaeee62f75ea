#pragma once
#include <QString>

// A repository of a long history, made once and kept under /tmp: 50,000 revisions, each changing one
// path, but for one in the middle that adds a folder of 19,999 files (20,000 changed paths). The
// history is written as a dump file and loaded with `svnadmin load`, which takes minutes where
// commits one by one would take hours.
namespace HistoryFixture {

constexpr int Revisions = 50000;
constexpr int BigRevision = Revisions / 2;
constexpr int BigRevisionPaths = 20000;
// The log of the repository's top lists revision 0 too.
constexpr int ListedRevisions = Revisions + 1;

QString Folder();
QString RepositoryUrl();
// Makes the repository unless an earlier run made it.
void Make();

} // namespace HistoryFixture
