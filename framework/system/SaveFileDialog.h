#pragma once
#include <QString>
#include <functional>

class QWidget;

// Asks the user where to save a file, proposing `proposedName`; answers the chosen path, or the
// empty text when the user cancelled. The dialog is modal to `parent`'s window.
QString AskSaveFile(QWidget* parent, const QString& proposedName);

// Replaces how AskSaveFile asks (tests answer a path instead of showing a dialog). Passing an
// empty function restores the real dialog.
using SaveFileChooser = std::function<QString(const QString& proposedName)>;
void SetSaveFileChooser(SaveFileChooser chooser);
