#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for one revision: HEAD or a numbered older one, and, when the caller wants it, whether only
// the top folder is to be updated. A sheet on the calling window, made for one question: construct
// it, call ShowModalWithin, then read ModalResult and, after OK, Revision and Checked. It runs no
// svn command and does not check that the revision exists.
class frmSelectRevision : public QDialog {
public:
    // `revision` is the preset (-1 for HEAD); `showTopFolderBox` shows the top-folder check box.
    frmSelectRevision(int revision, bool showTopFolderBox, QWidget* parent = nullptr);

    // Shows the window modal to `parent`'s window and returns once it has closed.
    void ShowModalWithin(QWidget* parent);

    // True once OK was pressed.
    bool ModalResult = false;
    // The preset and, after OK, the chosen revision; -1 means HEAD.
    int Revision;
    // The state of the top-folder box when OK was pressed (false while the box is hidden).
    bool Checked = false;

    // The leading whole number of `text` (after blanks, with an optional sign, clamped to the
    // Integer range); 0 when the text does not begin with a number.
    static int ParseRevision(const QString& text);

private:
    void CreateControls();
    void Open();
    void CheckEnabled();
    void optHead_Action();
    void optOlder_Action();
    void tbRevision_TextChange();
    void btnOk_Action();
    void PushButton1_Action();

    bool m_ShowCheckbox;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* optHead = nullptr;
    QRadioButton* optOlder = nullptr;
    QLineEdit* tbRevision = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QCheckBox* chkOnlyUpdateTopFolder = nullptr;
};
