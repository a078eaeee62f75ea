#pragma once
#include <QString>
#include <functional>

// Shows a file or folder selected in the desktop's file manager: the freedesktop.org request
// org.freedesktop.FileManager1.ShowItems over the session bus; when no file manager answers it,
// the folder that holds the item is opened instead. Answers false when the request could not be
// made at all. Never waits for the file manager.
bool RevealInFileManager(const QString& path);

// Replaces how RevealInFileManager reaches the desktop (tests record the paths instead).
// Passing an empty function restores the real one.
using FileManagerRevealer = std::function<bool(const QString& path)>;
void SetFileManagerRevealer(FileManagerRevealer revealer);
