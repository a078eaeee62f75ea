#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QTimer;

// A small modal window shown while a long synchronous job goes on: a line of text, an
// indeterminate progress bar and a Stop button. The other windows keep repainting meanwhile, but
// take no input.
class BusyWindow : public QDialog {
public:
    BusyWindow(const QString& text, const QString& stopCaption, QWidget* parent = nullptr);

    // Shows a busy window until `ended` answers true (it is asked as events arrive) or the user
    // presses Stop or closes the window. Answers true when the user stopped the job.
    static bool WaitUntil(const std::function<bool()>& ended, const QString& text, const QString& stopCaption);

private:
    QTimer* m_Check;
};
