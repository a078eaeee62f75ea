#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Lets the user decide which copy of a conflicted file becomes the result: the own copy (the
// file's name plus ".mine") or the incoming one (the name plus ".r" and a revision). A sheet on
// the calling window that changes no file: construct it with the two names, call ShowModalWithin,
// then read ModalResult and Yours.
class frmChooseFile : public QDialog {
public:
    frmChooseFile(const QString& yourFile, const QString& theirFile, QWidget* parent = nullptr);

    // Shows the window modal to `parent`'s window and returns once it has closed.
    void ShowModalWithin(QWidget* parent);

    // True once OK was pressed.
    bool ModalResult = false;
    // After OK: true when the own copy was chosen, false for the incoming one.
    bool Yours = false;

private:
    void CreateControls();
    void Open();
    void optYours_Action();
    void optTheirs_Action();
    void btnOk_Action();
    void PushButton1_Action();

    QString m_YourFile;
    QString m_TheirFile;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* optYours = nullptr;
    QRadioButton* optTheirs = nullptr;
    QLineEdit* tbTheirs = nullptr;
    QLineEdit* tbYours = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
};
