#pragma once
#include <QDialog>
#include <memory>

class LocalRoot;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SubVersionShell;

// The Edit Working Copy window: the directory names the file views leave out, the user name and
// password of the working copy's svn commands, and whether the repository browser takes the
// working copy's own URL as its root. Made for one use with the caller's working copy and shell,
// then shown with ShowModal. OK changes the working copy in place and rewrites its entry in the
// settings; Cancel changes nothing. The stored password is never shown: the field starts empty
// and a password typed into it replaces the stored one.
class frmEditRoot : public QDialog {
    Q_OBJECT

public:
    frmEditRoot(std::shared_ptr<LocalRoot> root, SubVersionShell& shell, QWidget* parent = nullptr);

    // Shows the window modally and returns once it has closed.
    void ShowModal();

private:
    void CreateControls();
    QWidget* CreateDirectoryIgnoresPage();
    QWidget* CreateLoginPage();
    QWidget* CreateRepositoryBrowserPage();
    void Open();
    void CheckEnabled();
    bool LoginDiffers() const;
    bool IgnoresDiffer() const;
    void btnOk_Action();
    void PushButton1_Action();

    std::shared_ptr<LocalRoot> m_Root;
    SubVersionShell& m_Subversion;

    QTabWidget* TabPanel1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* tbUsername = nullptr;
    QLineEdit* tbPassword = nullptr;
    QLabel* StaticText3 = nullptr;
    QPlainTextEdit* tbDirectoryIgnores = nullptr;
    QLabel* StaticText4 = nullptr;
    QCheckBox* chkRootIsSameAsWorking = nullptr;
};
