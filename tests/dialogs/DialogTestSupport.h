#pragma once
#include "tests/support/Screenshot.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QWidget>

// Helpers of the dialog tests: screenshots, processes of a session; waiting is Waiting::Until.
namespace DialogTest {

using ::SaveScreenshot;

// The ids of the processes whose session is led by `leader`.
inline QStringList SessionProcesses(int leader)
{
    QStringList members;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 3 && fields[3].toInt() == leader)
            members.append(pid);
    }
    return members;
}

}
