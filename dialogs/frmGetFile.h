#pragma once
#include "engine/AsyncWindow.h"
#include "framework/files/FolderItem.h"

#include <QString>

class LocalRoot;
class QLabel;
class QProgressBar;
class SubVersionShell;

// Fetches one file at a revision, named by its repository URL or by its working-copy path (whose
// history svn then follows back to the revision), into a new file while a small window shows an
// indeterminate progress bar and the file's name. svn writes the file's bytes straight into the
// destination (they never pass the terminal as text), so binary files arrive unchanged; a text
// file gets the separator as its line ends when one is given. The fetch starts inside the
// constructor and the window closes itself when it has ended; the caller then reads ModalResult
// (the file was written), FileNotFound and ErrorMessage. A failed fetch, and one stopped by
// closing the window, leave no destination file behind.
class frmGetFile : public AsyncWindow {
public:
    // `separator` replaces every line end of a text file ("\n" or "\r"); empty keeps the bytes.
    frmGetFile(const QString& target, int revision, const LocalRoot& root, const FolderItem& destination,
               SubVersionShell& shell, const QString& separator, QWidget* parent = nullptr);

    // Waits until the window has closed; returns at once when the fetch has already ended.
    void ShowModal();

    // The item does not exist at the revision (or the revision does not exist).
    bool FileNotFound = false;
    // svn's error text when the fetch failed for another reason (line breaks as CR).
    QString ErrorMessage;

protected:
    void AsyncData(const QString& piece) override;
    void AsyncDataComplete(const RunEnd& end) override;
    void done(int result) override;

private:
    void CreateControls();
    void Open(const QString& target, int revision, const LocalRoot& root);
    bool ApplySeparator();

    FolderItem m_Destination;
    SubVersionShell& m_Subversion;
    QString m_Separator;
    QString m_Messages; // what the run printed: svn's messages only
    bool m_RunEnded = false;

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblGettingFile = nullptr;
};
