#pragma once
#include <QString>

// A message longer than one command-line argument may be (128 KiB): 200 KiB of lines with both
// quotes, "$", backquotes, a backslash, letters beyond ASCII and a no-break space, ending in a line
// end and holding an empty line.
inline QString LongMessage()
{
    const QString line = QString::fromUtf8("Say \"hi\" and 'bye': $HOME `id` $(date) \\n ünïcödé 日本語 "
                                           "no\u00a0break, line %1\n");
    QString message = QStringLiteral("A long message\n\n");
    for (qsizetype bytes = message.size(), i = 0; bytes < 200 * 1024; ++i) {
        const QString next = line.arg(i);
        message += next;
        bytes += next.toUtf8().size();
    }
    return message;
}
