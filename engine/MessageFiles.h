#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>
#include <vector>

// The messages of commit, mkdir, delete, copy and move, and the values of propset, reach svn
// through files (-F), never on the command line: a text of any length then runs (one argument may
// hold 128 KiB at most), and svn reads it byte for byte. The lists of items that add and delete
// take (--targets) are kept alike. Each file is private (mode 0600) in a folder of its own (0700) in the
// system's temporary folder, outside every working copy. A file waits for the run of the line that
// names it and goes when that run has ended, completed, failed or stopped; what is left goes with
// the object.
class MessageFiles {
public:
    MessageFiles();
    ~MessageFiles();
    MessageFiles(const MessageFiles&) = delete;
    MessageFiles& operator=(const MessageFiles&) = delete;

    // A new file that holds the message's UTF-8 bytes, waiting for its run; answers its path, or the
    // empty text when it could not be written (svn then reads no message from "" and commits nothing).
    QString Write(const QString& message);
    // The run of `line` starts: the waiting files that it names are kept for it, and the files of
    // the run before go.
    void RunStarts(const QString& line);
    // The current run has ended: its files go.
    void RunEnded();
    // The line will not run: the files that it names go.
    void Discard(const QString& line);

private:
    using File = std::unique_ptr<QTemporaryFile>;
    // Moves the waiting files that `line` names out of the waiting list.
    std::vector<File> TakeNamedBy(const QString& line);

    std::unique_ptr<QTemporaryDir> m_Folder;
    std::vector<File> m_Waiting;
    std::vector<File> m_Running;
};
