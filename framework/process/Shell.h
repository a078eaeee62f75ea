#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class ProcessGroupEnd;
class QSocketNotifier;
class QTemporaryDir;
class QTemporaryFile;
class QTimer;

// A child process run by /bin/sh -c (a command too long for one argument from a script file) with a
// pseudo-terminal as its controlling terminal (echo off), so that programs which read a password
// from their terminal can be answered with WriteLine.
// Standard output and error output both arrive through the terminal. The child runs in its own
// session and process group with LC_ALL=C.UTF-8 and without LANGUAGE, in an empty private folder.
//
// Output is read as text with every line end (CR LF, LF or CR) brought to a single CR; a UTF-8
// sequence or a CR LF pair split between two reads is put together again.
//
// Events: DataAvailable (output is waiting), Completed (the process ended and all its output has
// been read: raised once per process), WaitingForInput (the process has been blocked reading its
// terminal with no output and no input in between). They are raised on the thread that owns the
// shell, from the event loop or inside Poll. A process ended by Close raises no more events.
class Shell : public QObject {
public:
    Shell();
    ~Shell() override;

    // The mode of a run on the pseudo-terminal, where a prompt can be answered.
    static constexpr int kInteractiveMode = 2;
    // Kind of run; every run is interactive (on the pseudo-terminal) whatever the value.
    int Mode() const { return m_Mode; }
    void SetMode(int mode) { m_Mode = mode; }

    // What the next process reads on its standard input: the given bytes, then end of input.
    // Without this call it reads the terminal. Applies to the next Execute only.
    void SetStandardInput(const QByteArray& data)
    {
        m_StandardInput = data;
        m_HasStandardInput = true;
    }

    // Starts `command` (may hold several lines) and returns at once. A process still running from
    // an earlier Execute is closed first.
    virtual void Execute(const QString& command);
    // Runs `command` followed by a blank and `parameters`.
    virtual void Execute(const QString& command, const QString& parameters);
    // Everything printed since the last read, line ends as single CRs.
    virtual QString ReadAll();
    // Writes to the terminal input of the process.
    virtual void Write(const QString& text);
    virtual void WriteLine(const QString& text);
    // Ends the process and every process it started (its whole process group): SIGTERM now,
    // SIGKILL after a grace time, followed on the event loop; returns at once.
    virtual void Close();
    // Reads what is waiting and raises the due events on the calling thread. Waits up to
    // `maxWaitMs` milliseconds for something to happen when nothing is due.
    virtual void Poll(int maxWaitMs = 0);

    // A process runs, or its end has not been reported yet.
    bool IsRunning() const { return m_Pid > 0 || m_Exited; }
    // Every process that the last Close ended has gone (true when Close ended none).
    bool ClosedProcessesGone() const;
    // The exit status of the last process once it has ended by itself; -1 while it runs, when it
    // was ended by a signal or by Close, or when it could not start.
    int ExitStatus() const { return m_ExitStatus; }
    // The process id of the running command interpreter, 0 when none runs.
    int ProcessId() const { return m_Pid; }

protected:
    virtual void DataAvailable() {}
    virtual void Completed() {}
    virtual void WaitingForInput() {}

private:
    bool StartChild(const QByteArray& command);
    bool WriteScript(const QByteArray& command);
    void ReadOutput();
    void CheckExited();
    void DrainAfterExit();
    void RaiseDue();
    void CheckInputWait();
    bool BlockedOnTerminalRead() const;
    void ReleaseProcess();

    int m_Mode = 0;
    QByteArray m_StandardInput;
    bool m_HasStandardInput = false;
    int m_Pid = 0;
    int m_Master = -1;
    int m_PidFd = -1;
    unsigned long m_TerminalDevice = 0;
    std::unique_ptr<QTemporaryDir> m_WorkFolder;
    std::unique_ptr<QTemporaryFile> m_Script; // the command of a run too long for one argument
    QPointer<ProcessGroupEnd> m_Ending;       // follows the end of the processes the last Close ended
    QSocketNotifier* m_OutputNotifier = nullptr;
    QSocketNotifier* m_ExitNotifier = nullptr;
    QTimer* m_Watch = nullptr; // input-wait checks, and the end of the process where no pidfd exists
    unsigned m_Generation = 0; // changes whenever a process starts or is let go

    QByteArray m_Pending;        // output read but not yet handed out, line ends already CR
    bool m_LastWasCr = false;    // the last byte read was a CR: an LF right after it is dropped
    bool m_MasterHungUp = false; // every holder of the terminal has closed it
    bool m_Exited = false;       // the process has ended; Completed not yet raised
    bool m_Reaped = false;
    int m_ExitStatus = -1;   // the interpreter's exit status has been collected
    bool m_Flushing = false; // the process is gone: ReadAll hands out even a broken UTF-8 tail
    int m_InputWaitSeen = 0; // consecutive checks that saw a blocked terminal read
    bool m_InputWaitReported = false;
    QElapsedTimer m_SinceInputWaitCheck;
};
