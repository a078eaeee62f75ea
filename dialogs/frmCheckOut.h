#pragma once
#include "framework/files/FolderItem.h"

#include <QDialog>
#include <memory>

class LocalRoot;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SubVersionShell;

// Makes a new working copy by check-out into a chosen folder: asks for the repository URL, the
// user name and password, the revision (chosen by browsing the repository) and whether only the
// top folder is fetched, then runs the check-out in the command-output window. Made for one use
// with the parent window, the folder and the caller's shell; shown with ShowModal; then read
// ModalResult and, when it is true, NewRoot.
//
// The dialog closes with a result once a check-out run was dismissed with OK in its output
// window, whatever the run printed; an output window closed another way leaves the dialog open
// for another try. The password field is masked and the password goes only into the new working
// copy's record, which hands it to svn on its standard input.
class frmCheckOut : public QDialog {
    Q_OBJECT

public:
    frmCheckOut(QWidget* parent, const FolderItem& localPath, SubVersionShell& shell);
    ~frmCheckOut() override;

    // Shows the dialog and returns once it has closed.
    void ShowModal();

    // True once a check-out run was dismissed with OK in the output window.
    bool ModalResult = false;
    // The new working copy (the folder, the typed user name and password); nil until ModalResult.
    std::shared_ptr<LocalRoot> NewRoot;

private:
    void CreateControls();
    QGroupBox* CreateRepositoryGroup();
    QGroupBox* CreateLoginGroup();
    void Open();
    void btnOk_Action();
    void PushButton1_Action();
    void tbRepository_TextChange();
    void btnBrowse_Action();
    // The working-copy record of the folder with the typed credentials.
    std::shared_ptr<LocalRoot> TypedRoot() const;
    // "Revision:", a blank and "Head" or the number.
    static QString RevisionText(int revision);

    FolderItem m_LocalPath;
    SubVersionShell& m_Subversion;
    int m_Revision = -1;

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* tbRepository = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblRevision = nullptr;
    QCheckBox* chkOnlyCheckOutTop = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* tbUsername = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* tbPassword = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* btnOk = nullptr;
};
