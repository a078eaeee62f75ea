#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class LocalRoot;
class QFileInfo;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class SubVersionShell;
class StatusItem;

// The commit dialog: lists the changes under a working-copy path with check boxes (non-versioned
// folders with their contents), asks for a comment, and on OK adds the ticked non-versioned items,
// deletes the ticked missing ones (each kind in as few svn runs as svn allows, the progress bar
// following svn's lines) and commits every ticked path in the command-output window. A Stop of
// the adding or deleting ends OK's work before the commit and leaves the dialog open.
// Made for one use: construct it (the status query runs in the constructor), call ShowModal, then
// read ModalResult: True when the commit was run, whatever its outcome.
class frmCommit : public QDialog {
public:
    // Columns of the change list; the last three are hidden.
    enum Column { NameColumn, StatusColumn, LetterColumn, PathColumn, LevelColumn, ColumnCount };

    // `shell` and `root` must outlive the dialog.
    frmCommit(const QString& path, SubVersionShell& shell, const LocalRoot& root, QWidget* parent = nullptr);
    ~frmCommit() override;

    // Shows the dialog modally; returns at once when it has already closed itself.
    void ShowModal();

    bool ModalResult = false;

private:
    // Layout and the buttons (frmCommit.cpp).
    void CreateControls();
    void btnOk_Action();
    // Adds and deletes the items at the paths, in their order. False when the runner ended the
    // step (the user stopped it) or the paths could not be handed to svn, which the user is told.
    bool Schedule(const QStringList& additions, const QStringList& deletions);
    void PushButton1_Action();
    void closeTimer_Action();
    void CloseWindow();

    // Filling the list (frmCommitList.cpp).
    void Open();
    void AddStatusRow(const StatusItem& item);
    void AddNonversionedContent(const QString& folder, int level);
    void AddRow(const QString& name, const QString& statusText, const QString& letter, const QString& path,
                const QString& level, bool ticked, bool italic);
    bool IsIgnored(const QFileInfo& item, const QStringList& pieces) const;
    static bool IsIgnored(const QFileInfo& item);

    // Ticks (frmCommitTicks.cpp).
    void lstUpdateList_CellAction(QTreeWidgetItem* row, int column);
    void CheckEnabled();

    SubVersionShell& m_Subversion;
    QString m_Path;
    const LocalRoot& m_Root;
    bool m_Closed = false;

    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPlainTextEdit* tbComment = nullptr;
    QLabel* StaticText1 = nullptr;
    QTreeWidget* lstUpdateList = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* closeTimer = nullptr;
};
