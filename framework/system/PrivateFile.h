#pragma once
#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `data` atomically (a temporary file renamed over it), readable
// and writable by the owner only (mode 0600) from the moment it is created. Creates the folder
// when it is missing. Throws std::runtime_error when the file cannot be written; the old file is
// then left as it was.
void WritePrivateFile(const QString& path, const QByteArray& data);
