/*
 * Answers the computer's name through a replaceable function kept in a function-local static, or,
 * while that function is empty, Qt's host name with /etc/hostname as fallback.
 */
#include "ComputerName.h"

#include <QFile>
#include <QSysInfo>

namespace {
ComputerNameSource& Source()
{
    static ComputerNameSource source;
    return source;
}

QString HostName()
{
    const QString name = QSysInfo::machineHostName();
    if (!name.isEmpty())
        return name;
    QFile file(QStringLiteral("/etc/hostname"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops the file's trailing line feed.
    return QString::fromUtf8(file.readAll()).trimmed();
}
}

QString ComputerName() { return Source() ? Source()() : HostName(); }

void SetComputerNameSource(ComputerNameSource source) { Source() = std::move(source); }
