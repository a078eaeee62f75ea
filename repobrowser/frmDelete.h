#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// Confirms a delete on the server and asks for its log message. A sheet on the repository
// browser that runs no command: construct it, call ShowModalWithin, read ModalResult and, after
// OK, Comment. OK is always enabled: an empty message is accepted.
class frmDelete : public QDialog {
public:
    explicit frmDelete(QWidget* parent = nullptr);

    // Shows the window modal to `parent`'s window and returns once it has closed.
    void ShowModalWithin(QWidget* parent);

    // True once OK was pressed.
    bool ModalResult = false;
    // The comment field's text when OK was pressed; empty otherwise.
    QString Comment;

private:
    void btnOk_Action();
    void PushButton1_Action();

    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* tbComment = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
};
