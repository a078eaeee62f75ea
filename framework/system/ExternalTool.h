#pragma once
#include <QString>
#include <QStringList>

// Outside programs such as the comparison and merge tools. A tool is looked up on PATH and started
// detached with its arguments handed over one by one, so no shell ever reads a path: blanks,
// quotes and "$" reach the tool as they are. The program never waits for a tool nor reads from it,
// and tools started one after the other run side by side.
namespace ExternalTool {

// The full path of the program named `name` on PATH, or "" when there is none.
QString Find(const QString& name);

// Starts the program named `name` with `arguments`; false when it is not on PATH or did not start.
bool Start(const QString& name, const QStringList& arguments);

} // namespace ExternalTool
