#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A command line whose words together pass the system's limit on one program's arguments (ARG_MAX,
// about 2 MiB with the environment on Linux) cannot start svn even from a script file. Its
// positional words, the single-quoted words after "--" that the command builders write, go to svn
// in a --targets file instead (one target per line): the builders stay as they are. Operations on
// many working-copy items (add, delete) name them in such a file from the start.
namespace TargetsFile {

// The line with its positional words replaced by "--targets 'file'", and the file's content in
// `content`; the empty text when the line has no such words or a target holds a line end.
QString MoveTargets(const QString& line, const QString& file, QByteArray& content);

// svn reads a targets file line by line: a path that holds a line end cannot be named in one.
bool CanName(const QString& path);
// The text of a targets file that names `paths` (each CanName), one a line, each with an empty peg
// ("@"), so that a name holding "@" is taken whole and blanks at its end are kept.
QString Naming(const QStringList& paths);

}
