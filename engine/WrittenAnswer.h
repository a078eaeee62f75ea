#pragma once
#include "WrittenText.h"

#include <QString>
#include <QStringView>

class QFile;

// What svn writes into a private file, read while svn still writes it, straight into the debug-log
// entry of the run. An answer may run to megabytes (the XML status of a large folder) and the log
// keeps every run's answer: taken as it comes, the memory for it is taken while svn works, and the
// whole is never copied into the log afterwards. The text is read as WrittenText reads it.
class WrittenAnswer {
public:
    // `entryHead`: the beginning of the log entry, before the text (the command line and a line
    // end). The file must stay open while the answer reads it.
    WrittenAnswer(QFile& file, const QString& entryHead);

    // Reads the lines that svn has ended since the last read.
    void ReadWritten();
    // Reads all that is left once svn has ended, a last line without a line end too.
    void ReadRest();

    // What svn wrote, as text.
    QStringView Text() const { return QStringView(m_Entry).sliced(m_TextStart); }
    // The log entry: its head, then the text.
    const QString& Entry() const { return m_Entry; }

private:
    WrittenText m_Written;
    QString m_Entry;
    qsizetype m_TextStart;
};
