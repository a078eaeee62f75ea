#pragma once
#include <QDateTime>
#include <QString>

// The information block of one working-copy item, as `svn info` prints it.
class FileInformation {
public:
    QString URL;
    int CurrentRevision = 0;
    QString LastChangedAuthor;
    int LastChangedRevision = 0;
    QDateTime LastChangedDate; // null when svn printed no date
    bool IsDirectory = false;
};
