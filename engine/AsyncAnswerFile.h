#pragma once
#include "WrittenText.h"
#include "framework/files/FolderItem.h"

#include <QString>
#include <QTemporaryFile>

// The answer of an asynchronous run whose line sends svn's standard output into a private
// temporary file (svn writes a long answer one entry per write, and each write to the terminal
// costs svn more than its own work, while a file takes what svn writes at once): the file is read
// while svn writes it, beside the terminal, which brings svn's messages. Both are handed out in
// whole lines only, so a line of the one never cuts a line of the other; what is left comes with
// the end of the run. The file goes with the object.
class AsyncAnswerFile {
public:
    AsyncAnswerFile();

    // The file could be made: svn can write into it.
    bool IsOpen() const { return m_File.isOpen(); }
    FolderItem Destination() const { return FolderItem(m_File.fileName()); }

    // The lines that svn has ended in the file since the last read.
    QString ReadWritten();
    // The lines of the terminal that `piece` ends: the text before its last line end, with the
    // terminal's text held back before it; the rest waits for its line end.
    QString TerminalLines(const QString& piece);
    // All that is left once the run has ended, `terminalRest` being the terminal's last piece: the
    // file's rest, then the terminal's, which begins a line of its own.
    QString Rest(const QString& terminalRest);

private:
    QTemporaryFile m_File;
    WrittenText m_Written;
    QString m_TerminalLine; // the terminal's text since its last line end
};
