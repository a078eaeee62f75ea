#pragma once
#include "dialogs/LogExtraInfo.h"
#include "engine/AsyncWindow.h"
#include "engine/LogParser.h"
#include "engine/SubVersionShell.h"

#include <QString>
#include <vector>

class LocalRoot;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The history of one working-copy item or repository URL: runs `svn log -v --xml` in the opener's
// shell, svn writing the XML into a private file that the shell reads while svn writes it, lists
// the revisions (number, author, date) as they arrive and shows the selected revision's message
// and changed paths. The command starts inside the constructor; the opener then calls ShowModal
// and reads nothing back. A run that fails shows svn's message (or the runner's words for a run it
// ended at a question on the terminal, or that failed without a message) in a message box, beside
// the entries read before the failure. OK (also Return and Escape) closes the window and ends a run
// still going; the closed window keeps nothing of the history.
class frmLogMessages : public AsyncWindow {
public:
    // Runs the `svn log -v --xml` line that the opener's `lineInto` builds for the file that svn
    // writes the XML into (LogAsync with that destination); it is called before the constructor
    // returns.
    frmLogMessages(const SubVersionShell::LineInto& lineInto, SubVersionShell& shell, QWidget* parent = nullptr);
    // Runs the log of `path` (every revision, verbose) with the working copy's credentials.
    frmLogMessages(const QString& path, const LocalRoot& root, SubVersionShell& shell, QWidget* parent = nullptr);

    void ShowModal();

protected:
    void AsyncData(const QString& piece) override;
    void AsyncDataComplete(const RunEnd& end) override;
    void done(int result) override;

private:
    void CreateControls();
    void AddNewRows();
    void ReleaseRows();
    void lstLogs_Change();
    void btnOk_Action();

    SubVersionShell& m_Subversion;
    std::vector<LogExtraInfo> m_ExtraInfo; // one per row of lstLogs, in row order
    LogParser m_Parser;
    bool m_RunEnded = false;

    QTreeWidget* lstLogs = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPlainTextEdit* tbMessage = nullptr;
    QTreeWidget* lstModifications = nullptr;
    QPushButton* btnOk = nullptr;
};
