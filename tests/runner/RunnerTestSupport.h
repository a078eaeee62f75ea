#pragma once
#include "engine/AsyncWindow.h"
#include "engine/SubVersionShell.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

// Helpers of the runner's tests.

// Collects what an asynchronous run hands to its window.
class Collector : public AsyncWindow {
public:
    QString output;
    int completions = 0;
    RunEnd end;

protected:
    void AsyncData(const QString& piece) override { output += piece; }
    void AsyncDataComplete(const RunEnd& runEnd) override
    {
        ++completions;
        end = runEnd;
    }
};

// A process that has not ended (a zombie waiting for its parent counts as ended).
inline bool ProcessExists(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() && text[close + 2] != 'Z';
}

// Lets the event loop run until the shell's run has ended.
inline void WaitForEnd(SubVersionShell& shell)
{
    Waiting::Until([&shell] { return shell.Done(); });
    // Output that follows the end (none is expected) would arrive now.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
