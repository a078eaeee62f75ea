#pragma once
#include <QString>
#include <functional>

class QObject;

// Shows a file or folder selected in the desktop's file manager: the freedesktop.org request
// org.freedesktop.FileManager1.ShowItems over the session bus; when no file manager answers it,
// the folder that holds the item is opened by the desktop's opener instead (xdg-open, judged by its
// exit status; where there is none on PATH, Qt's own ways). When that fails too, `notShown` is
// called, as long as `context` lives. Never waits for the file manager or the opener.
void RevealInFileManager(const QString& path, QObject* context, std::function<void()> notShown);

// Replaces how RevealInFileManager reaches the desktop (tests record the paths instead); a
// revealer that answers false stands for a desktop on which both ways failed. Passing an empty
// function restores the real one.
using FileManagerRevealer = std::function<bool(const QString& path)>;
void SetFileManagerRevealer(FileManagerRevealer revealer);
