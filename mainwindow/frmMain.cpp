/*
 * Builds the main window and opens it. The constructor first creates the toolbar, then the
 * splitter with the tree side and the grid side. It wires events, context menus and menu handlers
 * only after both sides exist, so lstLocalPaths and grdList are already set. Open then sets the
 * toolbar icons, reads the stored geometry, makes the command runner and loads the working copies.
 * Toolbar commands go through RunOneCommand, which lets only one run at a time. Closing stores the
 * geometry and ends a running command before the window closes.
 */
#include "frmMain.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/images/Images.h"
#include "app/images/ToolbarPicture.h"
#include "app/localization/Localization.h"
#include "engine/SubVersionShell.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QAction>
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The right side of the splitter is never narrower than this; the left side may be closed.
constexpr int kGridSideMinimumWidth = 200;
// The tree side snaps closed when dragged narrower than this.
constexpr int kTreeSideDockWidth = 65;

// A null picture gives an empty icon, so a missing image is never dereferenced.
QIcon IconOf(const Picture& picture) { return picture ? QIcon(*picture) : QIcon(); }

// Each item gets an object name. Items created with enabled false wait for a selection before they
// can be used.
QAction* AddToolbarItem(QToolBar* toolbar, const QString& name, const QString& caption, bool enabled)
{
    QAction* item = toolbar->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

void AddSeparator(QToolBar* toolbar, const QString& name) { toolbar->addSeparator()->setObjectName(name); }

// A column of a list over its 22-pixel bar.
QWidget* ListOverBar(QWidget* list, ListContextBar* bar)
{
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the list has a stretch of 1, so the bar keeps its own height at the bottom and the list
    // takes all the spare height.
    layout->addWidget(list, 1);
    layout->addWidget(bar);
    return side;
}
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    CreateControls();
    Open();
}

frmMain::~frmMain() = default;

void frmMain::RunOneCommand(const std::function<void()>& command)
{
    // A command that arrives while another is running is dropped, not queued.
    if (m_CommandRunning)
        return;
    // The rollback resets the flag when command returns or throws, so a failing command does not
    // block every later one.
    const QScopedValueRollback<bool> running(m_CommandRunning, true);
    command();
}

void frmMain::ConnectCommand(QAction* item, std::function<void()> command)
{
    // The lambda owns its own copy of the command, which it runs on every trigger.
    connect(item, &QAction::triggered, this, [this, command = std::move(command)] { RunOneCommand(command); });
}

void frmMain::CreateControls()
{
    MainMenuBar().ShowIn(this);
    setWindowTitle(QStringLiteral("Vorlane"));
    resize(kDesignSize);
    setMinimumSize(500, 400);
    setMaximumSize(32000, 32000);

    CreateToolbar();
    ConnectWorkingCopyCommands();
    WindowSplitter1 = new QSplitter(Qt::Horizontal, this);
    WindowSplitter1->setObjectName(QStringLiteral("WindowSplitter1"));
    // No side may collapse by default. The tree side alone is made collapsible below, so the grid
    // side always keeps its 200-pixel minimum.
    WindowSplitter1->setChildrenCollapsible(false);
    WindowSplitter1->addWidget(CreateTreeSide());
    WindowSplitter1->addWidget(CreateGridSide());
    HookViewEvents();
    HookContextMenus();
    AddMenuHandlers();
    WindowSplitter1->setCollapsible(0, true);
    // Stretch factors 0 and 1 give all of a window resize to the grid side, so the tree side keeps
    // its width.
    WindowSplitter1->setStretchFactor(0, 0);
    WindowSplitter1->setStretchFactor(1, 1);
    setCentralWidget(WindowSplitter1);
}

void frmMain::CreateToolbar()
{
    auto* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->toggleViewAction()->setVisible(false);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    btnBack = AddToolbarItem(toolbar, QStringLiteral("btnBack"), Localization::Back(), false);
    btnBack->setIcon(IconOf(Images::BackToolbarIcon()));
    btnForward = AddToolbarItem(toolbar, QStringLiteral("btnForward"), Localization::Forward(), false);
    btnForward->setIcon(IconOf(Images::ForwardToolbarIcon()));
    AddSeparator(toolbar, QStringLiteral("StandardToolbarItem1"));
    btnShowLogs = AddToolbarItem(toolbar, QStringLiteral("btnShowLogs"), Localization::ShowLog2(), false);
    btnUpdate = AddToolbarItem(toolbar, QStringLiteral("btnUpdate"), Localization::UpdateButtonText(), false);
    btnCommit = AddToolbarItem(toolbar, QStringLiteral("btnCommit"), Localization::CommitButtonText(), false);
    AddSeparator(toolbar, QStringLiteral("StandardToolbarItem2"));
    btnRefresh = AddToolbarItem(toolbar, QStringLiteral("btnRefresh"), Localization::Refresh(), true);
    AddSeparator(toolbar, QStringLiteral("StandardToolbarItem3"));
    btnNewFolder = AddToolbarItem(toolbar, QStringLiteral("btnNewFolder"), Localization::NewFolder(), false);
    btnDelete = AddToolbarItem(toolbar, QStringLiteral("btnDelete"), Localization::Delete(), false);
}

QWidget* frmMain::CreateTreeSide()
{
    lstLocalPaths = new SubversionTree;
    lstLocalPaths->setObjectName(QStringLiteral("lstLocalPaths"));
    HookTreeEvents();
    lstLocalPaths->OpenControl();
    contextBar = new ListContextBar;
    contextBar->setObjectName(QStringLiteral("contextBar"));
    contextBar->OpenControl();

    QWidget* side = ListOverBar(lstLocalPaths, contextBar);
    // The tree side is 65 pixels at minimum. Dragging it narrower than that closes it, because it
    // is the one collapsible side.
    side->setMinimumWidth(kTreeSideDockWidth);
    return side;
}

QWidget* frmMain::CreateGridSide()
{
    grdList = new SubversionGrid;
    grdList->setObjectName(QStringLiteral("grdList"));
    // The grid's callbacks are set before grdList_ControlCreated runs.
    grdList->ControlResized = [this] { grdList_ControlResized(); };
    grdList->GetContextFolderItem = [this] { return grdList_GetContextFolderItem(); };
    grdList->MouseDown = [this](int x, int y) { grdList_MouseDown(x, y); };
    grdList->CellDblClick = [this](int, int row) { grdList_CellDblClick(row); };
    grdList->DropObject = [this](const QList<QUrl>& items) { grdList_DropObject(items); };
    grdList_ControlCreated();

    statusBar = new ListContextBar;
    statusBar->setObjectName(QStringLiteral("statusBar"));
    // The Open handler is assigned before OpenControl.
    statusBar->Open = [this] { statusBar_Open(); };
    statusBar->OpenControl();

    QWidget* side = ListOverBar(grdList, statusBar);
    side->setMinimumWidth(kGridSideMinimumWidth);
    return side;
}

void frmMain::statusBar_Open()
{
    // The bar starts with no default buttons and a count of "0" until the first listing writes the
    // real count.
    statusBar->HasDefaultButtons = false;
    statusBar->Text = Localization::Fill(Localization::Items(), QStringLiteral("0"));
}

void frmMain::Open()
{
    btnUpdate->setIcon(
        IconOf(Images::ComposeToolbarPicture(Images::UpdateToolbarIcon(), Images::UpdateToolbarIconMask())));
    btnCommit->setIcon(
        IconOf(Images::ComposeToolbarPicture(Images::CommitToolbarIcon(), Images::CommitToolbarIconMask())));
    btnShowLogs->setIcon(IconOf(App().LogsIcon));
    btnNewFolder->setIcon(IconOf(App().GetNewFolderIcon()));
    btnDelete->setIcon(IconOf(App().GetDeleteIcon()));
    btnRefresh->setIcon(IconOf(App().GetRefreshIcon()));

    ReadGeometry();
    // m_Subversion stays null until this line, so Subversion() must not be called earlier.
    // CancelClose checks it for null because of this.
    m_Subversion = std::make_unique<SubVersionShell>(App().Log, *App().SettingsManager);
    LoadLocalPaths();
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent fires on every show. The flag applies the stored splitter position only on the
    // first show, once the splitter has been laid out.
    if (m_Shown)
        return;
    m_Shown = true;
    WindowSplitter1_InitialPosition();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    CancelClose();
    // CancelClose never refuses, so the close is always accepted.
    event->accept();
}

void frmMain::CancelClose()
{
    StoreGeometry();
    // Close is called only while the runner reports a command still running.
    if (m_Subversion && m_Subversion->IsRunning())
        m_Subversion->Close();
}
