#pragma once
#include <QDialog>
#include <QString>

class EditFieldEx;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;

// What the copy and move dialog and the tag dialog share: the item's URL and revision in the From
// group, the destination in the To group, the log message, OK and Cancel, and the results the
// caller reads after ShowModal. Each dialog adds its own controls to the To group.
class CopyDialogBase : public QDialog {
public:
    // Shows the dialog modal to its parent window and returns once it has closed.
    void ShowModal();

    // The URL of the item; a folder's ends with "/".
    QString FromPath;
    // The destination: as given, and after OK the To field's text.
    QString ToPath;
    // True once OK was pressed.
    bool ModalResult = false;
    // After OK: the log message.
    QString Comment;

    // The last name of a URL: a folder's (ending with "/") is the field before that "/".
    static QString LastName(const QString& url);

protected:
    CopyDialogBase(const QString& fromPath, const QString& toPath, int revision);

    // Makes the shared controls, in the order the keyboard visits them: the From group, the To group
    // with its path field (several lines when `multiLineTo`), OK, Cancel and the comment group.
    void CreateSharedControls(const QString& title, bool multiLineTo);
    // Lays out the window: From, the To group with `toContent`, the comment taking the rest, and
    // the buttons; the window keeps the given size unless its content needs more.
    void LayOutWindow(QLayout* toContent, int width, int height);
    // Shows the item, the destination and the revision.
    void ShowPaths();
    // Keeps the To field's text and the comment, and closes with OK.
    void Accept();

    int m_Revision = -1;

    QGroupBox* grpCopyFrom = nullptr;
    EditFieldEx* tbFromPath = nullptr;
    QGroupBox* grpCopyTo = nullptr;
    EditFieldEx* tbToPath = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    EditFieldEx* tbComment = nullptr;
    QLabel* lblRevision = nullptr;
};
