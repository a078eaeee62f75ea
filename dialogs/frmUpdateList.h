#pragma once
#include "engine/AsyncWindow.h"
#include "engine/CommandOutputParser.h"
#include "engine/SubVersionShell.h"

#include <QString>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

// The window in which update, switch, check-out and commit run: it starts the command line it is
// given as soon as it is made, lists what the client reports as rows (what happened, to which
// item) and a message line while it runs, and enables OK once the run has ended. A run that the
// runner ended at a question on the terminal shows the runner's words, which tell the question,
// and lists nothing of it; one that failed without a message of svn says so. Made for one
// use: construct it, call ShowModal, then read ModalResult: True when the user pressed OK, False
// when the window closed itself because the item was up to date or was closed another way.
// Closing it before the run has ended stops listening and ends the run; svn then leaves its working
// copy locked, so the window cleans the working copy up and says so.
class frmUpdateList : public AsyncWindow {
public:
    // `adding`: commit output (else update, switch or check-out output). `shell` runs the command
    // and must outlive the window. `workingCopy`: the folder of the working copy that the command
    // changes (a check-out's destination, with `endedRun` CheckOut), cleaned up when the run is
    // stopped; empty for none.
    frmUpdateList(const QString& command, SubVersionShell& shell, bool adding, bool checkingOut,
                  const QString& workingCopy, QWidget* parent = nullptr,
                  SubVersionShell::EndedRun endedRun = SubVersionShell::EndedRun::InWorkingCopy);
    ~frmUpdateList() override;

    // Shows the window modally; returns at once when it has already closed itself.
    void ShowModal();

protected:
    void AsyncData(const QString& piece) override;
    void AsyncDataComplete(const RunEnd& end) override;
    // Escape presses OK, and only while OK is enabled.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Open();
    void btnOk_Action();
    // Shows what the parser has read since the last call (while the run goes on, at most every
    // tenth of a second: m_ShowTimer).
    void ShowOutput();
    void ShowMessage(const CommandOutputMessage& message);
    void CloseUpToDate(const QString& revision);
    void CleanUpStoppedRun();

    bool m_Adding;
    bool m_CheckingOut;
    QString m_AsyncCommand;
    SubVersionShell& m_Subversion;
    QString m_WorkingCopy;
    SubVersionShell::EndedRun m_EndedRun;

    CommandOutputParser m_Parser;
    qsizetype m_RowsShown = 0;
    CommandOutputMessage m_MessageShown;
    bool m_Running = false;
    bool m_Closed = false;

    QPushButton* btnOk = nullptr;
    QTreeWidget* lstUpdateList = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lblError = nullptr;
    QTimer* m_ShowTimer = nullptr;
};
