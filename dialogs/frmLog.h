#pragma once
#include <QDialog>

class LogTextView;
class QPushButton;
class StringArray;

// The debug-log window: the recent svn command lines with what each printed, oldest first, in a
// read-only text view that shows a log of any size at once. Made for one showing: construct it with the runner's log, call ShowModal.
class frmLog : public QDialog {
public:
    // `log` is the runner's debug log itself; it must outlive the window.
    explicit frmLog(StringArray& log, QWidget* parent = nullptr);

    void ShowModal();

private:
    void CreateControls();
    void Open();
    void PushButton1_Action();

    StringArray& m_Log;

    QPushButton* PushButton1 = nullptr;
    LogTextView* tbLog = nullptr;
};
