#pragma once
#include "framework/files/FolderItem.h"

#include <QString>
#include <functional>

class QWidget;

// Asks the user for an existing folder with the desktop's folder chooser, modal to `parent`;
// answers an invalid item when the chooser was cancelled.
FolderItem ChooseFolder(QWidget* parent, const QString& title);

// Replaces the chooser (tests answer with a folder instead of showing a window). Passing an empty
// function restores the real chooser.
using FolderChooser = std::function<FolderItem(QWidget* parent, const QString& title)>;
void SetFolderChooser(FolderChooser chooser);
