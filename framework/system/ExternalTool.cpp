/*
 * Looks tools up on PATH through Qt and starts a found one detached.
 */
#include "ExternalTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace ExternalTool {

QString Find(const QString& name) { return QStandardPaths::findExecutable(name); }

bool Start(const QString& name, const QStringList& arguments)
{
    const QString program = Find(name);
    // Not found on PATH: no start is tried.
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace ExternalTool
