#pragma once
#include <QDialog>

class QPushButton;

// The Preferences window, made anew for each use and shown modally. OK writes the edited settings
// into App().SettingsManager and closes; Cancel closes without writing. The settings reach the
// file when the program quits.
class frmPreferences : public QDialog {
    Q_OBJECT

public:
    explicit frmPreferences(QWidget* parent = nullptr);

    // Shows the window modally and returns once it has closed.
    void ShowModal();

private:
    void btnOk_Action();
    void PushButton1_Action();

    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
};
