#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class FileInformation;
class LocalRoot;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class SubVersionShell;

// The File Information window of one working-copy item: what `svn info` reports (URL, current
// revision, revision, author and date of the last change) and the item's versioned properties.
// A file's "svn:needs-lock" is switched with a check box at once; a folder's ignore mask
// ("svn:ignore", which svn refuses on a file) is written when Close is pressed. Show Log opens the
// item's revision log. svn runs when the window opens (inside the constructor); the caller then
// calls ShowModal and reads ModalResult (true after Close: the caller refreshes its view).
class frmProperties : public QDialog {
public:
    frmProperties(const QString& path, SubVersionShell& shell, LocalRoot& root, QWidget* parent = nullptr);
    ~frmProperties() override;

    void ShowModal();

    // True when the user left the window with Close.
    bool ModalResult = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void PlaceControls();
    void Open();
    void LoadProperties();
    // Shows svn's error when `output` holds one; answers true when it did.
    bool ShowFailure(const QString& output);
    void btnShowLog_Action();
    void chkNeedsExclusiveLocking_Action();
    void btnClose_Action();

    SubVersionShell& m_Subversion;
    QString m_Path;
    LocalRoot& m_Root;
    QString m_OriginalIgnoreMask; // the mask as last put into the field (line ends as LF)
    bool IsUpdating = false;      // LoadProperties fills the controls: the check box's handler waits
    std::shared_ptr<FileInformation> m_FileInformation;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* tbUrl = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QTreeWidget* lstProperties = nullptr;
    QPlainTextEdit* tbIgnoreMask = nullptr;
    QLabel* lblLastChangedRevision = nullptr;
    QLabel* lblAuthor = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblCurrentRevision = nullptr;
    QPushButton* btnShowLog = nullptr;
    QCheckBox* chkNeedsExclusiveLocking = nullptr;
    QPushButton* btnClose = nullptr;
};
