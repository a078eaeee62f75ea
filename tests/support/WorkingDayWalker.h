#pragma once
// The walk behind WorkingDay::Walk: the repository and server it works on, what it answers for the
// user, the checks it records and one method per step of the day (WorkingDaySteps.cpp).
#include "tests/support/SvnFixture.h"
#include "tests/support/WorkingDay.h"

#include <QRect>
#include <QStringList>
#include <functional>

class SubversionGrid;
class SubversionTree;
class TreeView;
class TreeViewNode;
class frmMain;

namespace WorkingDay {

class Walker {
public:
    explicit Walker(const Options& options);
    Report Run();

private:
    // A check that makes the rest of the day pointless stops it (thrown only from the walk's own
    // code, never from inside a window it scripts).
    struct Stop {};

    // The repository, its server, the settings folder and the second client's check-out.
    void Prepare();
    // Starts the program (a new application object), runs `day` once its main window shows and
    // quits through the File menu.
    void StartProgram(const std::function<void()>& day);

    // Steps (WorkingDaySteps.cpp).
    void FirstStart();
    void ChooseTagsLayout();
    void CheckOutWithBrowse();
    void EditAddDeleteAndCommit();
    void ConflictResolvedWithMine();
    void LockTakenAndReleased();
    void ShowLogListsEveryRevision();
    void FileInformationChangesAProperty();
    void ShowInFileManager();
    void CompareWithRevision();
    void SmartTagTheTrunk();
    void SettingsFileAfterQuit();
    void SecondStartShowsTheSameTree();

    // Helpers (WorkingDay.cpp).
    void Step(const QString& name);
    void Expect(bool condition, const QString& what);
    void Require(bool condition, const QString& what);
    void WaitFor(const std::function<bool()>& condition, const QString& what);
    frmMain& Main();
    SubversionTree& Tree();
    SubversionGrid& Grid();
    QStringList TreeRows();
    void SelectFolder(const QString& path);
    void SelectRow(const QString& name);
    int RowOf(const QString& name);
    void SelectNode(TreeView& tree, const TreeViewNode& node);
    // Runs a command through its item of the menu bar, as the user chooses it there.
    void Command(const QString& menuItem);
    // Adds a working copy in `folder` (made empty) by check-out of `url` through the check-out
    // dialog, with the walk's credentials; with `browse`, Browse picks `url` in the browser from
    // the repository root instead of typing it.
    void AddWorkingCopy(const QString& folder, const QString& url, bool browse);
    // Commits the selected tree folder through the toolbar's Commit, ticking `tick` first.
    void CommitWithToolbar(const QStringList& tick, const QString& message);
    // svn run by the walk to check the program's work (timed apart from the program's runs);
    // ServerSvn against the server with the walk's credentials.
    QString CheckSvn(const QStringList& arguments, const QByteArray& input = {});
    QString ServerSvn(QStringList arguments);
    int HeadRevision();
    // The changed paths ("M /path") and message of a revision, from `svn log --xml -v`.
    QStringList ChangedPaths(int revision, QString* message);

    Options m_Options;
    Report m_Report;
    SvnFixture m_Svn;
    QString m_Step;
    QString m_Url;        // svn://127.0.0.1:port/repo
    QString m_Project;    // the project folder in the repository
    QString m_Wc;         // the day's working copy
    QString m_OtherWc;    // the colleague's working copy, also listed in the program
    QString m_ToolFolder; // the recording comparison tools, first on PATH
    QStringList m_Messages;
    QRect m_Geometry; // the main window's place and size when the first start quit
};

// The user and password of the server, and the names the day works on.
inline const QString kUser = QStringLiteral("zoë");
inline const QString kPassword = QStringLiteral("open sesame 'ö' \"@1\"");

} // namespace WorkingDay
