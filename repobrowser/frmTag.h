#pragma once
#include <QDialog>
#include <QString>

class EditFieldEx;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tag dialog of smart tagging: shows the item to tag and the revision it is taken at, asks for
// a version and a log message, and shows the tag's full URL, the destination folder followed by
// the project name (or the item's own name), a blank and the version. It runs nothing itself:
// construct it, call ShowModal, read ModalResult and, after OK, FromPath, ToPath and Comment.
class frmTag : public QDialog {
public:
    // `destination` is the folder that receives the tag (ends with "/"); `projectName` may be empty.
    frmTag(QWidget* parent, const QString& fromPath, int revision, const QString& destination,
           const QString& projectName);

    // Shows the dialog modal to its parent window and returns once it has closed.
    void ShowModal();

    // The URL of the item to tag.
    QString FromPath;
    // After OK: the full URL of the tag to make.
    QString ToPath;
    // True once OK was pressed.
    bool ModalResult = false;
    // After OK: the log message.
    QString Comment;

private:
    void CreateControls();
    void Open();
    void btnOk_Action();
    void PushButton1_Action();
    void tbVersion_TextChange();
    QString TagPath() const;

    int m_Revision = -1;
    QString m_OriginalName;
    QString m_Destination;

    QGroupBox* grpCopyFrom = nullptr;
    EditFieldEx* tbFromPath = nullptr;
    QGroupBox* grpCopyTo = nullptr;
    EditFieldEx* tbToPath = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    EditFieldEx* tbComment = nullptr;
    QLabel* lblRevision = nullptr;
    QLineEdit* tbVersion = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
};
