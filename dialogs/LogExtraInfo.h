#pragma once
#include "engine/LogParser.h"

#include <QString>
#include <memory>

// The message and changed paths of one revision of the log window, read from the parser's entry
// as far as it has been read.
class LogExtraInfo {
public:
    explicit LogExtraInfo(std::shared_ptr<const LogEntry> entry);

    // The log message, every line followed by a line end.
    QString Message() const;
    int ChangeLogCount() const;
    // "Added", "Modified" or "Deleted" from the fourth character of changed-path line `index`;
    // "Unknown (c)" for any other character c (nothing when the line is shorter).
    QString GetChangeType(int index) const;
    // Line `index` from its sixth character on: the path and the copy source where svn gave one.
    QString GetChangeText(int index) const;

private:
    std::shared_ptr<const LogEntry> m_Entry;
};
