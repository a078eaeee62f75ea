#pragma once
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QWidget>

// Helpers of the dialog tests: screenshots, processes of a session; waiting is Waiting::Until.
namespace DialogTest {

// Saves a picture of `window` as NAME.png in $TEST_OUTPUT_DIR.
inline void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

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
