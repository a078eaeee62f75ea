// The repository browser's window: construction in its three forms, the controls, the deferred
// set-up on the first paint, the geometry kept in the settings, the enabling rule and the results.
#include "frmRespositoryBrowser.h"

#include "app/App.h"
#include "app/MacOS.h"
#include "app/images/Images.h"
#include "app/localization/Localization.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/SubVersionShell.h"
#include "engine/XmlUtilities.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/HostGraphics.h"
#include "framework/ui/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The initial size, and through setMinimumSize the smallest the window may be.
constexpr int kWidth = 628;
constexpr int kHeight = 425;
// The revision and author columns keep their widths; the name column takes the rest.
constexpr int kRevisionColumnWidth = 60;
constexpr int kAuthorColumnWidth = 196;
// Floor of the name column: a tree 600 wide gives it 600 - 60 - 196 = 344, while one 300 wide
// would give 44 and so gets 100.
constexpr int kNarrowestNameColumn = 100;
// The window attributes every toolbar window asks for.
constexpr int kToolbarWindowAttributes = 0x40880;

// Settings element that holds the window's Left, Top, Width and Height.
const QString kGeometryElement = QStringLiteral("RepositoryBrowser");

// A stored number, or `fallback` when the text is none.
int StoredNumber(const QString& text, int fallback)
{
    // Surrounding spaces are trimmed. Text that is no whole number, empty text included, yields
    // fallback, so " 120 " gives 120 and "abc" gives fallback.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// Counts one more running handler. The QPointer lets the destructor notice a window already
// destroyed.
frmRespositoryBrowser::BusyScope::BusyScope(frmRespositoryBrowser& window) : m_Window(&window) { ++window.m_Busy; }

frmRespositoryBrowser::BusyScope::~BusyScope()
{
    // A destroyed window has nothing left to count down.
    if (!m_Window)
        return;
    // The last handler ending on a closed, self-deleting window schedules the deletion that
    // closeEvent put off. deleteLater waits until control is back in the event loop.
    if (--m_Window->m_Busy == 0 && m_Window->m_WindowClosed && m_Window->m_DeleteWhenIdle)
        m_Window->deleteLater();
}

// The URL form decodes the path up front. Each window gets its own shell, which closeEvent stops.
frmRespositoryBrowser::frmRespositoryBrowser(QWidget* parent, const QString& url, int revision,
                                             std::shared_ptr<LocalRoot> root)
    : m_Path(RepositoryUrl::Decoded(url)), m_Root(std::move(root)),
      m_Subversion(std::make_unique<SubVersionShell>(App().Log, *App().SettingsManager)), m_Revision(revision)
{
    Construct(parent);
}

// Delegates with an empty source URL, so nothing is barred from being chosen.
frmRespositoryBrowser::frmRespositoryBrowser(QWidget* parent, int revision, std::shared_ptr<LocalRoot> root,
                                             const StringArray& steps)
    : frmRespositoryBrowser(parent, revision, std::move(root), steps, QString())
{}

// Both working-copy forms set m_OnWorkingCopy, so the set-up reads the working copy, and keep the
// steps. m_Path is left empty here.
frmRespositoryBrowser::frmRespositoryBrowser(QWidget* parent, int revision, std::shared_ptr<LocalRoot> root,
                                             const StringArray& steps, const QString& sourceUrl)
    : m_Root(std::move(root)), m_Subversion(std::make_unique<SubVersionShell>(App().Log, *App().SettingsManager)),
      m_Steps(steps), m_NonSelectableUrl(sourceUrl), m_Revision(revision), m_OnWorkingCopy(true)
{
    Construct(parent);
}

frmRespositoryBrowser::~frmRespositoryBrowser() = default;

void frmRespositoryBrowser::Construct(QWidget* parent)
{
    CreateControls();
    MacOS::SetWindowModality(this, MacOS::kWindowModalityWindowModal, parent);
    // Asks for a paint; the first paint queues the set-up in paintEvent.
    update();
}

void frmRespositoryBrowser::CreateControls()
{
    using Widgets::MakeButton;
    setWindowTitle(Localization::RepositoryBrowser());
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    // A very large maximum leaves the window freely resizable above the minimum.
    setMaximumSize(32000, 32000);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);

    btnOk = MakeButton(content, QStringLiteral("btnOk"), Localization::OK());
    // OK stays disabled until CheckEnabled finds a folder that may be chosen.
    btnOk->setEnabled(false);
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &frmRespositoryBrowser::btnOk_Action);
    btnCancel = MakeButton(content, QStringLiteral("btnCancel"), Localization::Cancel());
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &frmRespositoryBrowser::btnCancel_Action);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape clicks Cancel, so it takes the same path as the button.
    connect(escape, &QShortcut::activated, btnCancel, &QPushButton::click);
    btnCopyTo = MakeButton(content, QStringLiteral("btnCopyTo"), Localization::CopyTo());
    btnCopyTo->setEnabled(false);
    btnCopyTo->setAutoDefault(false);

    btnRevision = new QToolButton(content);
    btnRevision->setObjectName(QStringLiteral("btnRevision"));
    btnRevision->setText(QStringLiteral("..."));
    btnRevision->setFixedSize(33, 27);
    btnRevision->setFocusPolicy(Qt::NoFocus);
    lblRevision = Widgets::MakeLabel(content, QStringLiteral("lblRevision"), Localization::RevisionLabel());
    lblRevision->setMinimumWidth(245);

    m_Toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_Toolbar->setObjectName(QStringLiteral("toolbar"));
    m_Toolbar->setMovable(false);
    m_Toolbar->setFloatable(false);
    m_Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_Toolbar->setIconSize(QSize(32, 32));
    // Hiding the toggle action keeps the toolbar from being hidden through the window's context
    // menu.
    m_Toolbar->toggleViewAction()->setVisible(false);
    auto addItem = [this](const QString& name, const QString& caption, bool enabled) {
        QAction* item = m_Toolbar->addAction(caption);
        item->setObjectName(name);
        item->setEnabled(enabled);
        return item;
    };
    btnShowLogs = addItem(QStringLiteral("btnShowLogs"), Localization::ShowLog2(), false);
    btnNewFolder = addItem(QStringLiteral("btnNewFolder"), Localization::NewFolder(), false);
    // Delete starts enabled; CheckEnabled sets each toolbar item again on every selection change.
    btnDelete = addItem(QStringLiteral("btnDelete"), Localization::Delete(), true);

    btnMoveTo = MakeButton(content, QStringLiteral("btnMoveTo"), Localization::MoveTo());
    btnMoveTo->setEnabled(false);
    btnMoveTo->setAutoDefault(false);

    treeBrowser = new TreeView(content);
    treeBrowser->setObjectName(QStringLiteral("treeBrowser"));
    // The columns are name, revision and author, titled in treeBrowser_Open.
    treeBrowser->SetColumnCount(3);
    treeBrowser->SetHasHeader(true);
    treeBrowser->SetQuartzShading(true);
    treeBrowser->SetUseFocusRing(true);
    treeBrowser->SetMacHighlightFullRow(true);
    treeBrowser->SetMacExpanderStyle(0);
    treeBrowser->SetMacDrawTreeLines(false);
    treeBrowser->SetMultiSelection(false);
    treeBrowser->SetSelectionSeparator(0);
    treeBrowser->SetNodeHeight(0);
    treeBrowser->SetNodeEvenColor(Qt::white);
    treeBrowser->SetNodeOddColor(Qt::white);
    treeBrowser->SetBackColor(Qt::white);
    treeBrowser->SelectionChanged = [this] { treeBrowser_SelectionChanged(); };
    treeBrowser->BeforeNodeExpanding = [this](TreeViewNode node, int row) {
        treeBrowser_BeforeNodeExpanding(node, row);
    };
    treeBrowser->NodeDoubleClick = [this](TreeViewNode node, int row) { treeBrowser_NodeDoubleClick(node, row); };
    treeBrowser->Open = [this] { treeBrowser_Open(); };
    // Lets eventFilter see the tree's resizes.
    treeBrowser->installEventFilter(this);

    // Added after Delete, so it is the last toolbar item.
    btnTag = addItem(QStringLiteral("btnTag"), Localization::Tag(), false);

    auto* top = new QHBoxLayout;
    top->addWidget(btnRevision);
    top->addWidget(lblRevision, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnCopyTo);
    bottom->addWidget(btnMoveTo);
    bottom->addStretch(1);
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnOk);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(11, 7, 11, 10);
    layout->addLayout(top);
    layout->addWidget(treeBrowser, 1);
    layout->addLayout(bottom);
    // The tree takes the keys first; Tab then goes through the buttons from left to right.
    treeBrowser->setFocus();
    setTabOrder(treeBrowser, btnCopyTo);
    setTabOrder(btnCopyTo, btnMoveTo);
    setTabOrder(btnMoveTo, btnCancel);
    setTabOrder(btnCancel, btnOk);

    // Made once; a missing image leaves an empty ObjectRef.
    m_FolderPicture = Images::Folder() ? HostPicture::New(Images::Folder()->toImage()) : ObjectRef();
    m_DocumentPicture = Images::Document() ? HostPicture::New(Images::Document()->toImage()) : ObjectRef();
    ConnectCommands();
    treeBrowser->OpenControl();
}

void frmRespositoryBrowser::treeBrowser_Open()
{
    // Widths and titles are set only once the tree control has opened.
    LayOutColumns();
    treeBrowser->SetColumnHeaderText(0, Localization::File());
    treeBrowser->SetColumnHeaderText(1, Localization::Revision());
    treeBrowser->SetColumnHeaderText(2, Localization::Author());
}

void frmRespositoryBrowser::LayOutColumns()
{
    const int nameWidth =
        std::max(kNarrowestNameColumn, treeBrowser->width() - kRevisionColumnWidth - kAuthorColumnWidth);
    treeBrowser->SetColumnWidth(0, nameWidth);
    treeBrowser->SetColumnWidth(1, kRevisionColumnWidth);
    treeBrowser->SetColumnWidth(2, kAuthorColumnWidth);
}

bool frmRespositoryBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // The name column takes every change of the tree's width.
    if (watched == treeBrowser && event->type() == QEvent::Resize && treeBrowser->IsOpen())
        LayOutColumns();
    return QMainWindow::eventFilter(watched, event);
}

void frmRespositoryBrowser::ShowModal()
{
    // An already closed window is not shown again.
    if (m_WindowClosed)
        return;
    QEventLoop loop;
    // closeEvent quits this loop through m_ModalLoop, which is how ShowModal returns. The pointer
    // is cleared because the loop goes out of scope.
    m_ModalLoop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    m_ModalLoop = nullptr;
}

void frmRespositoryBrowser::Show()
{
    // From here on the window deletes itself after closing, either at once or when its last
    // BusyScope ends.
    m_DeleteWhenIdle = true;
    show();
}

void frmRespositoryBrowser::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Updated makes only the first paint queue the set-up.
    if (Updated)
        return;
    Updated = true;
    // The set-up runs svn and may close the window, so it runs right after this paint.
    QMetaObject::invokeMethod(this, &frmRespositoryBrowser::OnInitialUpdate, Qt::QueuedConnection);
}

void frmRespositoryBrowser::OnInitialUpdate()
{
    // The window may have closed before the queued call ran.
    if (!Alive())
        return;
    // Keeps a self-deleting window alive until the set-up returns, even if it closes meanwhile.
    BusyScope busy(*this);
    MacOS::ChangeWindowAttributes(this, kToolbarWindowAttributes, 0);
    ReadGeometry();
    auto icon = [](const Picture& picture) { return picture ? QIcon(*picture) : QIcon(); };
    btnShowLogs->setIcon(icon(App().LogsIcon));
    btnNewFolder->setIcon(icon(App().GetNewFolderIcon()));
    btnDelete->setIcon(icon(App().GetDeleteIcon()));
    btnTag->setIcon(icon(App().GetTagIcon()));
    if (m_OnWorkingCopy)
        ReadWorkingCopy();
    // Reading the working copy runs svn, during which the window may have closed.
    if (!Alive())
        return;
    // When the working copy's URL could not be found, svn's message is shown and the window
    // closes.
    if (!m_PathError.isEmpty()) {
        OnError(m_PathError);
        CloseWindow();
        return;
    }
    SetRevisionLabel();
    // The destination picker hides Copy To and Move To.
    if (!m_NonSelectableUrl.isEmpty()) {
        btnCopyTo->hide();
        btnMoveTo->hide();
    }
    // OpenFromTop has already shown svn's message when it fails.
    if (Alive() && !OpenFromTop())
        CloseWindow();
}

void frmRespositoryBrowser::ReadGeometry()
{
    const QDomElement node = App().SettingsManager->GetNamedNode(kGeometryElement);
    // Missing values fall back to -1 for the position and to the current size for width and
    // height. An empty store therefore leaves the window as it is.
    const int left =
        StoredNumber(Utilities::GetNamedNodeValue(node, QStringLiteral("Left"), QStringLiteral("-1"), true), -1);
    const int top =
        StoredNumber(Utilities::GetNamedNodeValue(node, QStringLiteral("Top"), QStringLiteral("-1"), true), -1);
    const int width =
        StoredNumber(Utilities::GetNamedNodeValue(node, QStringLiteral("Width"), QString::number(this->width()), true),
                     this->width());
    const int height = StoredNumber(
        Utilities::GetNamedNodeValue(node, QStringLiteral("Height"), QString::number(this->height()), true),
        this->height());
    // -1 alone stands for no stored position: the window keeps the place it was given.
    QPoint place = pos();
    if (left != -1)
        place.setX(left);
    if (top != -1)
        place.setY(top);
    if (place != pos())
        move(place);
    resize(width, height);
}

void frmRespositoryBrowser::WriteGeometry()
{
    // closeEvent calls this once, before marking the window closed.
    const QDomElement node = App().SettingsManager->GetNamedNode(kGeometryElement);
    Utilities::SetNamedNodeValue(node, QStringLiteral("Left"), QString::number(pos().x()));
    Utilities::SetNamedNodeValue(node, QStringLiteral("Top"), QString::number(pos().y()));
    Utilities::SetNamedNodeValue(node, QStringLiteral("Width"), QString::number(width()));
    Utilities::SetNamedNodeValue(node, QStringLiteral("Height"), QString::number(height()));
}

void frmRespositoryBrowser::CloseWindow() { close(); }

void frmRespositoryBrowser::closeEvent(QCloseEvent* event)
{
    // The close is always accepted. A repeat close stops here, so the geometry is written and the
    // shell closed just once.
    event->accept();
    if (m_WindowClosed)
        return;
    WriteGeometry();
    // Set before the shell is closed, so Alive is already false for any handler that resumes.
    m_WindowClosed = true;
    // Ends a command still running; the shell itself goes with the window, as a handler further
    // up the stack may still be inside one of its runs.
    m_Subversion->Close();
    // Ends ShowModal's loop.
    if (m_ModalLoop)
        m_ModalLoop->quit();
    // While a handler is still running, the last BusyScope deletes the window instead.
    if (m_DeleteWhenIdle && m_Busy == 0)
        deleteLater();
}

void frmRespositoryBrowser::SetRevisionLabel()
{
    // -1 shows the localized HEAD text; revision 1234 gives the label text followed by " 1234".
    const QString revision = m_Revision == -1 ? Localization::Head() : QString::number(m_Revision);
    lblRevision->setText(Localization::RevisionLabel() + QLatin1Char(' ') + revision);
}

void frmRespositoryBrowser::btnOk_Action()
{
    Closed = true;
    // Taken before closing, while the selection still exists.
    SelectedPath = GetSelectedUrl();
    ModalResult = true;
    CloseWindow();
}

void frmRespositoryBrowser::btnCancel_Action()
{
    // ModalResult and SelectedPath stay as they were.
    Closed = true;
    CloseWindow();
}

bool frmRespositoryBrowser::CheckEnabled()
{
    // Delete and New Folder need HEAD, and OK needs a folder outside the barred source URL. In a
    // picker whose source is S/, selecting S/lib/ disables OK and the revision button, while a
    // folder beside S enables OK. This method never enables Delete in the picker. It returns
    // whether a folder is selected, which becomes FolderIsSelected.
    const bool head = m_Revision == -1;
    const bool selected = treeBrowser->SelectedIndex() >= 0;
    const bool blocked = !m_NonSelectableUrl.isEmpty() && IsChildOrSameLevelAsUrl(GetSelectedUrl(), m_NonSelectableUrl);
    const bool folder = selected && SelectedIsFolder();
    btnOk->setEnabled(folder && !blocked);
    btnDelete->setEnabled(selected && head && m_NonSelectableUrl.isEmpty());
    btnNewFolder->setEnabled(folder && head);
    btnCopyTo->setEnabled(selected);
    btnMoveTo->setEnabled(selected);
    btnTag->setEnabled(selected && !App().SettingsManager->DisableSmartTags());
    btnRevision->setEnabled(!blocked);
    btnShowLogs->setEnabled(selected);
    return folder;
}

void frmRespositoryBrowser::treeBrowser_SelectionChanged() { FolderIsSelected = CheckEnabled(); }

void frmRespositoryBrowser::treeBrowser_NodeDoubleClick(TreeViewNode node, int)
{
    // Keeps the window alive should it close while the expansion runs.
    BusyScope busy(*this);
    // Only rows with an expander open; a double-click on a file does nothing here.
    if (node.HasExpander())
        node.SetExpanded(true, true);
}
