#pragma once
#include "tests/support/Waiting.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// A comparison or merge tool on PATH, for as long as the object lives, that writes each argument it
// gets on a line of its own.
class FakeTool {
public:
    explicit FakeTool(const QString& name) : m_Name(name), m_Path(qgetenv("PATH"))
    {
        QFile tool(m_Bin.path() + "/" + name);
        EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"; mv \"$0.tmp\" \"$0.args\"\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_Bin.path().toUtf8() + ":" + m_Path);
    }
    ~FakeTool() { qputenv("PATH", m_Path); }

    // The arguments of the tool's next start, once it has started (the tool is started detached).
    QStringList NextArguments() const
    {
        const QString file = m_Bin.path() + "/" + m_Name + ".args";
        Waiting::Repeat([] { QThread::msleep(20); }, [&file] { return QFileInfo::exists(file); });
        QFile args(file);
        if (!args.open(QIODevice::ReadOnly))
            return {"<the tool never ran>"};
        const QStringList arguments = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        args.remove();
        return arguments;
    }

private:
    QTemporaryDir m_Bin;
    QString m_Name;
    QByteArray m_Path;
};
