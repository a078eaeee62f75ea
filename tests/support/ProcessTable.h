#pragma once
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The processes of this machine as Linux's /proc lists them: tests look there for the processes a
// run started or left behind.
namespace ProcessTable {

// The fields of /proc/<pid>/stat after the command's name, counted from the state (0).
enum class Field { Parent = 1, Session = 3 };

// The ids of the processes whose `field` holds `value`.
inline QList<qint64> Processes(Field field, qint64 value)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        // The command's name, in parentheses, may hold blanks and parentheses itself.
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > int(field) && fields[int(field)].toLongLong() == value)
            found.append(pid.toLongLong());
    }
    return found;
}

}
