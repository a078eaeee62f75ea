#pragma once
#include "tests/support/Waiting.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// An outside tool on PATH (a comparison or merge tool, the desktop's opener), for as long as the
// object lives, that writes each argument it gets on a line of its own and ends with `exitStatus`.
class FakeTool {
public:
    explicit FakeTool(const QString& name, int exitStatus = 0) : m_Name(name), m_Path(qgetenv("PATH"))
    {
        QFile tool(m_Bin.path() + "/" + name);
        EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\necho $$ > \"$0.pid\"\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"; mv \"$0.tmp\" \"$0.args\"\n");
        tool.write("exit " + QByteArray::number(exitStatus) + "\n");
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

    // Whether the tool has started since its arguments were last read.
    bool HasRun() const { return QFileInfo::exists(m_Bin.path() + "/" + m_Name + ".args"); }

    // Runs the event loop until the process of the tool's last start has ended and its parent, this
    // program, has taken its exit status (a tool that the program waits for).
    void WaitUntilReaped() const
    {
        QFile pid(m_Bin.path() + "/" + m_Name + ".pid");
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly)) << "the tool never ran";
        const QString process = "/proc/" + QString::fromUtf8(pid.readAll()).trimmed();
        EXPECT_TRUE(Waiting::Until([&process] { return !QFileInfo::exists(process); }));
        QCoreApplication::processEvents(); // the end, where it is taken apart from its announcement
    }

private:
    QTemporaryDir m_Bin;
    QString m_Name;
    QByteArray m_Path;
};
