/*
 * Asks for a save path through a replaceable chooser held in a function-local static, or else
 * through Qt's save dialog opened in the home folder with the proposed name.
 */
#include "SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace {
SaveFileChooser& Chooser()
{
    static SaveFileChooser chooser;
    return chooser;
}
} // namespace

QString AskSaveFile(QWidget* parent, const QString& proposedName)
{
    if (Chooser())
        return Chooser()(proposedName);
    return QFileDialog::getSaveFileName(parent, QString(), QDir::home().filePath(proposedName));
}

void SetSaveFileChooser(SaveFileChooser chooser) { Chooser() = std::move(chooser); }
