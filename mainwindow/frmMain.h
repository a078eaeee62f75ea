#pragma once
#include "framework/files/FolderItem.h"
#include "mainwindow/CommandAvailability.h"

#include <QList>
#include <QMainWindow>
#include <functional>
#include <memory>

class FolderItem;
class ISubVersionListCtrlInterface;
class ListContextBar;
class ListContextBarButton;
class LocalRoot;
class QAction;
class QMenu;
class QSplitter;
class QUrl;
class SubVersionShell;
class SubversionGrid;
class SubversionTree;
class TreeViewNode;

// The main window: the working-copy folder tree with its button bar on the left, the file grid with
// its item-count bar on the right, a splitter between them and a toolbar of the most used commands.
// The application makes one after the svn client was found and shows it; it lives until it is
// closed, by the user or when the program quits.
//
// One class over several files, one concern each: frmMain.cpp (controls, opening, closing),
// frmMainGeometry.cpp (the stored position, size and splitter position), frmMainGrid.cpp (the grid's
// events), frmMainTree.cpp (the folder tree's events and the history buttons), frmMainView.cpp (the
// active list, the refresh of the view and the toolbar's state), frmMainWorkingCopyCommands.cpp (the
// commands on a working copy), frmMainLocalOperations.cpp (file operations, locks and drops),
// frmMainConflicts.cpp (conflicts and comparison), frmMainMenus.cpp (the menu-bar items it serves and
// their enabling), frmMainContextMenus.cpp (the context menus and their command tags).
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The design size of the window and the splitter's design position (the width of the tree side).
    static constexpr QSize kDesignSize{663, 491};
    static constexpr int kDesignSplitterPosition = 196;

    // The splitter's position: the width of the tree side.
    int SplitterPosition() const;
    // The window's command runner, which the dialogs it opens use too.
    SubVersionShell& Subversion() { return *m_Subversion; }

    // Active list, view refresh and toolbar state (frmMainView.cpp).
    // Appends a row per item of the folder at `path` to the grid, with its state from one status
    // query, and writes the count (or svn's message when the query failed) into the status bar.
    void LocalPathToGrid(SubversionGrid& grid, const QString& path);
    // Enables Update, Commit, Show Log, New Folder and Delete from the active list's selection.
    void CheckEnabled();
    // The list the commands work on: the tree when it has the keyboard focus, else the grid when
    // it has it, else the tree.
    ISubVersionListCtrlInterface& GetActiveList();
    // Lists the folder selected in the tree into the grid (no row selected afterwards); unless the
    // refresh follows a change of the tree's selection, the selected tree row is read again too.
    void UpdateCurrentView(bool treeSelectionChanged);

    // Working-copy commands (frmMainWorkingCopyCommands.cpp), reached from the toolbar, the menus
    // and the context menus. Each takes its target from the selection at the moment it runs: the
    // working copy selected in the tree and, for the commands on an item, the active list's
    // selection. Without one it does nothing.
    // Updates the selected item to `revision` (-1: HEAD).
    void Update(int revision, bool recursive);
    void UpdateToRevision();
    void Commit();
    void Switch();
    // Adds a working copy from a chosen folder, by check-out when the folder is none yet.
    void AddWorkingCopy();
    void EditWorkingCopy();
    void RemoveWorkingCopy();
    void BrowseRepository();
    void ShowLog();
    void ShowDebugLog();
    void ShowFileInformation();

    // Local file operations, locks and drops (frmMainLocalOperations.cpp). Each works on the active
    // list's selection, the grid's first selected row or the selected tree folder.
    // Adds the grid's selected item to the "svn:ignore" list of its folder.
    void Ignore();
    // Makes a folder of a name the user gives in the selected tree folder.
    void NewFolder();
    // Deletes the grid's selected item from the disk, after a question; tells when it is not on disk.
    void Delete();
    void ShowInFinder();
    void Cleanup();
    // Takes the lock of the grid's selected file, after a question, and tells the outcome.
    void GetLock();
    void ReleaseLock();
    // Copies or moves dropped files into the selected tree folder.
    void grdList_DropObject(const QList<QUrl>& items);
    // Asks whether the item of the target folder that bears the source's name is to be replaced.
    bool AskReplaceFileFolder(const FolderItem& source, const FolderItem& target);

    // Conflicts and comparison (frmMainConflicts.cpp).
    void MarkResolved();
    // Opens the three-way merge of the conflicted file in meld.
    void EditConflict();
    // Puts the user's or the repository's copy in place of the conflicted file.
    void ChooseConflictFile();
    // Opens the selected file beside a chosen revision of it in the comparison tool.
    void CompareToRevision();
    // The repository's newest copy beside a conflicted file (an invalid item when there is none).
    FolderItem FindTheirMergeFile(const QString& path);

    // Context menus and command tags (frmMainContextMenus.cpp).
    // Appends the tree menu's items for the node (nil: no selected row) to `base`.
    void CreateTreeContextMenu(QMenu& base, const TreeViewNode& node);
    // Runs the command of an item of the tree menu (or the button bar's pop-up) by its tag.
    void ProcessTreeContextMenuAction(QAction* item);
    // Runs the command of a tag that both context menus offer; any other tag runs nothing.
    void ProcessCommand(const QString& tag);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Controls and opening (frmMain.cpp).
    // Runs a command of the toolbar, the menu bar or a context menu, unless another of them is still
    // starting or running: a second press while the first command opens its window would start a
    // second run on the same working copy.
    void RunOneCommand(const std::function<void()>& command);
    // The toolbar item runs `command` through RunOneCommand.
    void ConnectCommand(QAction* item, std::function<void()> command);
    void CreateControls();
    void CreateToolbar();
    QWidget* CreateTreeSide();
    QWidget* CreateGridSide();
    void Open();
    // The window is about to close, also when the program quits: stores the geometry and ends a
    // command that still runs. The window always closes.
    void CancelClose();
    void statusBar_Open();

    // Geometry (frmMainGeometry.cpp).
    // Places and sizes the window from the settings element "MainWindow" and reads the splitter's
    // position from it.
    void ReadGeometry();
    void StoreGeometry();
    // Where the window system would put a window of the design size: centred on the main screen.
    QRect FrameworkPlacement() const;
    void WindowSplitter1_InitialPosition();

    // The grid's events (frmMainGrid.cpp).
    void grdList_ControlCreated();
    void grdList_ControlResized();
    void grdList_MouseDown(int x, int y);
    // A versioned folder's row goes one level down in the tree; any other item opens in its
    // application (a folder in the file manager).
    void grdList_CellDblClick(int row);
    FolderItem grdList_GetContextFolderItem();
    void lstLocalPaths_NodeMouseDown(int nodeIndex);

    // The folder tree's events and the history buttons (frmMainTree.cpp).
    void HookTreeEvents();
    void LoadLocalPaths();
    void lstLocalPaths_Change();
    void lstLocalPaths_Clicked();
    void lstLocalPaths_ExpansionFailed(const QString& output);
    void lstLocalPaths_BackEnabled(bool enabled);
    void lstLocalPaths_ForwardEnabled(bool enabled);
    void lstLocalPaths_RootDoesNotExists(const std::shared_ptr<LocalRoot>& root);
    void btnBack_Action();
    void btnForward_Action();

    // Refresh and selection (frmMainView.cpp).
    void HookViewEvents();
    void btnRefresh_Action();
    void grdList_SelectionChanged();
    void grdList_Clicked();

    // Working-copy commands (frmMainWorkingCopyCommands.cpp).
    void ConnectWorkingCopyCommands();
    // The selected working copy, with the active list's selected path in `path`; nil when either
    // is missing.
    std::shared_ptr<LocalRoot> SelectedTarget(QString& path);
    void ReselectWorkingCopy(const QString& wcPath);
    bool IsWorkingCopyFolder(const FolderItem& folder);

    // Local file operations (frmMainLocalOperations.cpp).
    // Tells the user that the item is not on disk (a grid row of an item that svn alone reports, or
    // one that went after the listing) and answers true; answers false for an item on disk.
    bool TellWhenNotOnDisk(const FolderItem& item);

    // Menu-bar items and their enabling (frmMainMenus.cpp).
    void AddMenuHandlers();
    // Sets the served items' states from one reading of the active list's selection.
    void EnableMenuItems();
    // One reading of the list's selection, the grid's first selected row and the toolbar.
    CommandAvailability::Selection ReadSelection(ISubVersionListCtrlInterface& list);

    // Context menus (frmMainContextMenus.cpp).
    void HookContextMenus();
    bool grdList_ConstructContextualMenu(QMenu& base);
    bool grdList_ContextualMenuAction(QAction* item);
    void contextBar_ButtonDown(ListContextBarButton& button, int index);
    void contextBar_ButtonClick(int index);

    // Toolbar.
    QAction* btnBack = nullptr;
    QAction* btnForward = nullptr;
    QAction* btnShowLogs = nullptr;
    QAction* btnUpdate = nullptr;
    QAction* btnCommit = nullptr;
    QAction* btnRefresh = nullptr;
    QAction* btnNewFolder = nullptr;
    QAction* btnDelete = nullptr;

    // Content.
    QSplitter* WindowSplitter1 = nullptr;
    SubversionTree* lstLocalPaths = nullptr;
    ListContextBar* contextBar = nullptr;
    SubversionGrid* grdList = nullptr;
    ListContextBar* statusBar = nullptr;

    // The window's one command runner; every command and every dialog the window opens uses it.
    std::unique_ptr<SubVersionShell> m_Subversion;
    // The splitter position read from the settings, applied when the window first shows.
    int m_SplitterPosition = kDesignSplitterPosition;
    bool m_Shown = false;
    // A command of the toolbar, the menu bar or a context menu is starting or running.
    bool m_CommandRunning = false;
};
