#pragma once
#include <QString>
#include <functional>

// Opens a file in the desktop's default application for its type, which comes to the front.
// Answers false when no application could be started for it.
bool OpenFile(const QString& path);

// Replaces how OpenFile reaches the desktop (tests record the paths instead). Passing an empty
// function restores the desktop's own.
using FileOpener = std::function<bool(const QString& path)>;
void SetFileOpener(FileOpener opener);
