#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The start-up dialog shown when no svn client was found: asks for the folder that holds the
// client and points to the Subversion project's package download page. Made for one use: construct
// it with the folder to show, call ShowModal, then read ModalResult and SubversionPath.
class frmSubversionNotFound : public QDialog {
    Q_OBJECT

public:
    // The address of the Subversion project's package download page, shown and opened by the dialog.
    static const QString DownloadPage;

    explicit frmSubversionNotFound(const QString& path, QWidget* parent = nullptr);

    // Shows the dialog modally and returns once it has closed.
    void ShowModal();

    // True once OK has been pressed.
    bool ModalResult = false;
    // On entry the folder shown for editing; after OK the folder typed, ending with "/".
    QString SubversionPath;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void Open();
    void btnOk_Action();
    void PushButton1_Action();
    void StaticText4_MouseDown();

    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* tbUnixPathToSubversion = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* Canvas1 = nullptr;
};
