#pragma once
#include <QByteArray>
#include <QString>

// A command line whose words together pass the system's limit on one program's arguments (ARG_MAX,
// about 2 MiB with the environment on Linux) cannot start svn even from a script file. Its
// positional words, the single-quoted words after "--" that the command builders write, go to svn
// in a --targets file instead (one target per line): the builders stay as they are.
namespace TargetsFile {

// The line with its positional words replaced by "--targets 'file'", and the file's content in
// `content`; the empty text when the line has no such words or a target holds a line end.
QString MoveTargets(const QString& line, const QString& file, QByteArray& content);

}
