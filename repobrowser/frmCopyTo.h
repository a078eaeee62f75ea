#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class EditFieldEx;
class LocalRoot;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class SubVersionShell;

// The copy and move dialog: shows the item to copy or move and the revision the browser shows it
// at, lets the user pick the destination folder in a destination picker (a second repository
// browser), optionally a new name for a folder, and a log message. It runs no svn command but the
// one that finds the working copy's URL for the picker. Construct it, call ShowModal, read
// ModalResult and, after OK, FromPath, ToPath, RenameTo and Comment. OK needs a destination chosen
// with Browse.
class frmCopyTo : public QDialog {
public:
    frmCopyTo(QWidget* parent, const QString& from, const QString& to, int revision, SubVersionShell& shell,
              std::shared_ptr<LocalRoot> root, bool moving);
    frmCopyTo(QWidget* parent, const QString& from, int revision, SubVersionShell& shell,
              std::shared_ptr<LocalRoot> root, bool moving);

    // Shows the dialog modal to its parent window and returns once it has closed.
    void ShowModal();

    // The URL of the item to copy or move; a folder's ends with "/".
    QString FromPath;
    // The destination folder: as given, and after OK the To field's text.
    QString ToPath;
    // True once OK was pressed.
    bool ModalResult = false;
    // After OK: the log message.
    QString Comment;
    // After OK: the new name when one was asked for (differing from the old one), else empty.
    QString RenameTo;

private:
    void CreateControls();
    void Open();
    void btnOk_Action();
    void PushButton1_Action();
    void chkRenameTo_Action();
    void btnBrowse_Action();

    SubVersionShell& m_Subversion;
    std::shared_ptr<LocalRoot> m_Root;
    int m_Revision = -1;
    QString m_OriginalName;
    bool m_Moving = false;

    QGroupBox* grpCopyFrom = nullptr;
    EditFieldEx* tbFromPath = nullptr;
    QGroupBox* grpCopyTo = nullptr;
    EditFieldEx* tbToPath = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    EditFieldEx* tbComment = nullptr;
    QLabel* lblRevision = nullptr;
    QCheckBox* chkRenameTo = nullptr;
    EditFieldEx* tbRename = nullptr;
    QToolButton* btnBrowse = nullptr;
};
