#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Asks for the name of a folder to create and, for a folder in a repository, the comment of that
// change. It creates nothing itself: construct it (local True for a working-copy folder, without
// the comment), call ShowModalWithin, read ModalResult, then FolderName and Comment.
//
// A name that would not name a new folder inside the chosen one (".", "..", or one holding "/")
// is refused with a message and the dialog stays open.
class frmNewFolder : public QDialog {
public:
    explicit frmNewFolder(bool local, QWidget* parent = nullptr);

    // Shows the dialog modal to `parent`'s window and returns once it has closed.
    void ShowModalWithin(QWidget* parent);

    // Whether `name` names one new folder inside another: not empty, not "." or "..", no "/".
    static bool IsFolderName(const QString& name);

    // True once OK was pressed.
    bool ModalResult = false;
    // The name as typed, set by OK.
    QString FolderName;
    // The comment as typed, set by OK (empty for a local folder).
    QString Comment;

private:
    void CreateControls();
    void Open();
    void tbFolderName_TextChange();
    void btnOk_Action();
    void btnCancel_Action();

    bool m_Local = false;

    QLineEdit* tbFolderName = nullptr;
    QPlainTextEdit* tbComment = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* grpComment = nullptr;
};
