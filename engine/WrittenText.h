#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFile;

// What svn writes into a file, read while it still writes: the text is svn's UTF-8 decoded as one
// piece would be, with every line end (CR LF, LF or CR) as one CR. Only whole lines are read while
// svn writes, so a character or a CR LF is never cut.
class WrittenText {
public:
    // The file must stay open while the text reads it.
    explicit WrittenText(QFile& file);

    // Appends to `text` the lines that svn has ended since the last read.
    void AppendWritten(QString& text);
    // Appends to `text` all that is left once svn has ended, a last line without a line end too.
    void AppendRest(QString& text);

private:
    static void Append(QByteArrayView bytes, QString& text);

    QFile& m_File;
    QByteArray m_Unread; // what svn wrote after its last line end so far
};
