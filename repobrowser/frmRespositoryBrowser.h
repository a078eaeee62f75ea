#pragma once
#include "engine/IRepositoryListener.h"
#include "engine/ListParser.h"
#include "framework/containers/StringArray.h"
#include "framework/plugin/TreeViewNode.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class LocalRoot;
class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class SubVersionShell;
class TreeView;

// The repository browser: one repository URL as a tree of folders and files (name, revision,
// author), listed lazily with `svn list` each time a folder is expanded. It serves as
// - a URL picker (open on a URL; ShowModal, then ModalResult, SelectedPath and Revision()),
// - a browser of a working copy's repository (opened on its URL and down to a folder; Show),
// - a destination picker (like the second, with a source URL that may not be chosen; ShowModal).
// In every form the window is modal to its parent window only. URLs are held percent-decoded;
// a folder's URL ends with "/". Every svn command runs synchronously in the window's own shell.
//
// The class is split by concern: the window, its controls, geometry and results
// (frmRespositoryBrowser.cpp), loading and listing (frmRespositoryBrowserListing.cpp) and the
// navigation between URLs and rows (frmRespositoryBrowserNavigation.cpp).
class frmRespositoryBrowser : public QMainWindow, public IRepositoryListener {
    Q_OBJECT

public:
    // Open on `url` (percent escapes allowed), at `revision` (-1: HEAD).
    frmRespositoryBrowser(QWidget* parent, const QString& url, int revision, std::shared_ptr<LocalRoot> root);
    // Open on the repository URL of the working copy `root`, opened down to the folder names `steps`.
    frmRespositoryBrowser(QWidget* parent, int revision, std::shared_ptr<LocalRoot> root, const StringArray& steps);
    // The destination picker: as above; `sourceUrl` and everything below it may not be chosen.
    frmRespositoryBrowser(QWidget* parent, int revision, std::shared_ptr<LocalRoot> root, const StringArray& steps,
                          const QString& sourceUrl);
    ~frmRespositoryBrowser() override;

    // Shows the window and returns once it has closed.
    void ShowModal();
    // Shows the window and returns at once; the window deletes itself once it has closed.
    void Show();

    // URL of the folder selected when OK was pressed (ends with "/"); empty until then.
    QString SelectedPath;
    // True only after OK.
    bool ModalResult = false;
    // Whether the selection is a folder, as of the last selection change.
    bool FolderIsSelected = false;

    // The revision browsed, -1 for HEAD.
    int Revision() const { return m_Revision; }
    // (Re)loads the tree from the root URL and opens it down to the steps; false when the root
    // could not be listed (svn's message has been shown). Lists the root and the folders of the
    // steps in one run.
    bool LoadRoot();
    // The deferred set-up, run once when the window is first drawn.
    void OnInitialUpdate();
    // Rewrites the revision label from the browsed revision.
    void SetRevisionLabel();
    // Whether `url` is `base` or lies below it (a plain prefix test, letter case ignored).
    static bool IsChildOrSameLevelAsUrl(const QString& url, const QString& base);

    // IRepositoryListener: one listed entry of the folder being expanded, or the listing's failure.
    void OnAddItem(const QString& name, const QString& revision, const QString& author) override;
    void OnError(const QString& message) override;

    // The tree, for the window's own commands and for tests.
    TreeView& Tree() const { return *treeBrowser; }

    // Commands on the selected entry (frmRespositoryBrowserCommands.cpp).
    // Opens the revision log of the selected entry up to the browsed revision.
    void ShowLog();
    // Open the copy and move dialog for `fromUrl` with the destination `toUrl` filled in, run the
    // copy or move the user confirms and then open the tree down to `toUrl`.
    void Copy(const QString& fromUrl, const QString& toUrl);
    void Move(const QString& fromUrl, const QString& toUrl);

    // Smart tagging (frmRespositoryBrowserTagging.cpp): tags the selected entry.
    void MakeTag();
    // The tags folder, searched from `node` upwards as the tags layout says; appends the text of
    // every folder searched in vain to `names`. Nil when none is in reach.
    TreeViewNode LookForTagsNode(TreeViewNode node, StringArray& names);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests drive the navigation through it, and wait through it for the opening to end.
    friend struct BrowserNavigationProbe;

    // Marks a handler of this window as running for its lifetime: a window that deletes itself
    // after closing waits until no handler of it is running.
    class BusyScope {
    public:
        explicit BusyScope(frmRespositoryBrowser& window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<frmRespositoryBrowser> m_Window;
    };

    void Construct(QWidget* parent);
    void CreateControls();
    void LayOutColumns();
    void ReadGeometry();
    void WriteGeometry();
    void CloseWindow();
    bool CheckEnabled();

    void btnOk_Action();
    void btnCancel_Action();
    void treeBrowser_SelectionChanged();
    void treeBrowser_BeforeNodeExpanding(TreeViewNode node, int nodeIndex);
    void treeBrowser_NodeDoubleClick(TreeViewNode node, int nodeIndex);
    void treeBrowser_Open();

    // Commands, menus and the context menu (frmRespositoryBrowserCommands.cpp,
    // frmRespositoryBrowserMenus.cpp).
    void ConnectCommands();
    void NewFolder();
    void Delete();
    void CopyTo();
    void MoveTo();
    void SaveAs();
    void CopyOrMove(const QString& fromUrl, const QString& toUrl, bool moving);
    // Whether a new item `url` would land on one that exists; says so when it does.
    bool DestinationTaken(const QString& url);
    // Lists an expanded or collapsed folder again and leaves it expanded.
    void ListAfresh(TreeViewNode folder);
    void btnRevision_Action();
    void EnableMenuItems();
    bool treeBrowser_ConstructContextualMenu(QMenu& base, int x, int y);
    bool treeBrowser_ContextualMenuAction(QAction* item);

    // Drag and drop (frmRespositoryBrowserDragDrop.cpp).
    bool treeBrowser_MouseDown(int x, int y, bool isRightButton);
    void treeBrowser_BeginDragNode(TreeViewNode node, int nodeIndex, ObjectRef drag);
    void treeBrowser_DragOverNode(TreeViewNode node, int nodeIndex, ObjectRef obj);
    void treeBrowser_DropObject(TreeViewNode dropOn, ObjectRef obj);
    void treeBrowser_DragExit(ObjectRef obj);

    // Loading (frmRespositoryBrowserListing.cpp): the root node alone, selected, with the root and
    // the folders that the steps name below it listed in one run; svn's message when the root
    // could not be listed. Then the steps opened from it, each folder taking its listing.
    QString ListRoot();
    void OpenSteps();
    // On a working copy: its URL and its repository's top, and from the same run the listings of
    // the working copy's folder and of the top, kept for ListRoot. A folder that is no working
    // copy leaves svn's message for the set-up to show.
    void ReadWorkingCopy();
    // The listings the reading of the working copy made, when one is the root's of `folders` (the
    // root, then each step's folder): those are taken, and the other folders listed in one run.
    // False when there is none for the root.
    bool TakeOpenedListings(const QStringList& folders);

    // Navigation (frmRespositoryBrowserNavigation.cpp).
    QString GetSelectedUrl() const;
    QString GetSelectedName() const;
    bool SelectedIsFolder() const;
    bool SelectNamedNode(const TreeViewNode& parent, int parentIndex, const QString& name);
    void StepwiseSelect(const StringArray& steps, bool collapseFirst);
    void BrowseTo(const QString& url);
    // The node of the folder that holds `url`, when that folder is listed in the tree; nil otherwise.
    TreeViewNode ListedFolderOf(const QString& url);
    // The opening: unless the working copy takes its own URL as the top, the tree starts at the
    // repository's top and opens down to the URL given (and then the steps given). The working
    // copy names the top; for a URL given svn is asked, and for one that does not exist at the
    // browsed revision, of its parents. Then one run lists the root and each folder on the way,
    // and the steps open as far as the names exist. Where the top may not be listed (path access
    // rules), the folders below it are tried in turn, each run listing the rest of the way; a
    // server out of reach or a refused login ends the tries at once. False when nothing could be
    // listed (svn's message has been shown).
    bool OpenFromTop();

    // Whether the window may run svn and show messages: false once it has closed.
    bool Alive() const { return !m_WindowClosed; }

    QString m_Path;
    // The repository's top as the working copy names it (decoded); empty when not known.
    QString m_TopUrl;
    std::shared_ptr<LocalRoot> m_Root;
    std::unique_ptr<SubVersionShell> m_Subversion;
    std::optional<StringArray> m_Steps;
    QString m_NonSelectableUrl;
    int m_Revision = -1;
    bool Updated = false;
    bool Closed = false;
    TreeViewNode m_ExpandingNode;
    QString m_ExpandingPath;
    bool m_AllowDrop = false;
    // The folders listed by the loading's one run, by URL: each folder's first expansion while
    // the steps are opened takes its entries; emptied once they are.
    std::map<QString, std::vector<ListParser::Entry>> m_LoadedListings;
    // The folders the reading of the working copy listed, by URL: the loading lists them no more.
    std::map<QString, std::vector<ListParser::Entry>> m_OpenedListings;

    // The window opens on the working copy of m_Root; its URL is read by the set-up.
    bool m_OnWorkingCopy = false;
    // The failure of finding the working copy's repository URL, shown by the set-up.
    QString m_PathError;
    // The pictures of the tree's rows, made once and shared by all of them.
    ObjectRef m_FolderPicture;
    ObjectRef m_DocumentPicture;
    // The window has closed: no more svn runs, messages or navigation steps.
    bool m_WindowClosed = false;
    // Handlers of this window on the stack; the window is deleted only when none is.
    int m_Busy = 0;
    bool m_DeleteWhenIdle = false;
    QEventLoop* m_ModalLoop = nullptr;

    QToolBar* m_Toolbar = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnCopyTo = nullptr;
    QToolButton* btnRevision = nullptr;
    QLabel* lblRevision = nullptr;
    QAction* btnShowLogs = nullptr;
    QAction* btnNewFolder = nullptr;
    QAction* btnDelete = nullptr;
    QPushButton* btnMoveTo = nullptr;
    TreeView* treeBrowser = nullptr;
    QAction* btnTag = nullptr;
};
