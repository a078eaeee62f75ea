#include "frmUpdateList.h"

#include "app/StoppedRunReport.h"
#include "app/localization/Localization.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Widgets.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 525;
constexpr int kHeight = 350;
constexpr int kMinimumSize = 64;
constexpr int kActionColumnWidth = 120;
constexpr int kMessageHeight = 84;
constexpr int kProgressHeight = 12;
// What svn printed is shown at most this often while it runs: svn prints an item a line, and the
// list laid out and painted again for each line would take the program more time than svn's work.
constexpr int kShowEveryMs = 100;
const QColor kErrorColour(128, 0, 0);
const QColor kResultColour(0, 0, 0);

QString ActionText(const CommandOutputRow& row)
{
    using Kind = CommandOutputRow::Kind;
    switch (row.Action) {
    case Kind::Added:
        return Localization::Added();
    case Kind::Deleted:
        return Localization::Deleted();
    case Kind::Updated:
        return Localization::Updated();
    case Kind::Conflict:
        return Localization::Conflict();
    case Kind::Merged:
        return Localization::Merged();
    case Kind::Restored:
        return Localization::Restored();
    case Kind::Skipped:
        return Localization::Skipped();
    case Kind::Transmitting:
        return Localization::Transmitting();
    case Kind::ClientWord:
        break;
    }
    return row.Word;
}

QString MessageLine(const CommandOutputMessage& message)
{
    using Kind = CommandOutputMessage::Kind;
    switch (message.What) {
    case Kind::LockError:
        return Localization::Fill(Localization::CommitError1(), u'\'' + message.Text + u'\'');
    case Kind::AtRevision:
        return Localization::AtRevision() + QStringLiteral(": ") + message.Text;
    case Kind::UpdatedToRevision:
        return Localization::UpdatedToRevision() + u' ' + message.Text;
    case Kind::CommittedRevision:
        return Localization::CommitedRevision() + message.Text;
    case Kind::None:
    case Kind::Error:
    case Kind::CheckedOut:
        break;
    }
    // svn's own lines end in CR; the label breaks lines at LF.
    return QString(message.Text).replace(u'\r', u'\n');
}

// The message line, then svn's summary of conflicts and skipped items on the lines below it.
QString MessageText(const CommandOutputMessage& message)
{
    const QString line = MessageLine(message);
    if (message.Summary.isEmpty())
        return line;
    const QString summary = QString(message.Summary).replace(u'\r', u'\n');
    return line.isEmpty() ? summary : line + u'\n' + summary;
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

frmUpdateList::frmUpdateList(const QString& command, SubVersionShell& shell, bool adding, bool checkingOut,
                             const QString& workingCopy, QWidget* parent, SubVersionShell::EndedRun endedRun)
    : AsyncWindow(parent), m_Adding(adding), m_CheckingOut(checkingOut), m_AsyncCommand(command), m_Subversion(shell),
      m_WorkingCopy(workingCopy), m_EndedRun(endedRun),
      m_Parser(adding ? CommandOutputParser::Mode::Commit : CommandOutputParser::Mode::Update)
{
    CreateControls();
    Open();
    if (m_Adding)
        setWindowTitle(Localization::CommitList());
}

frmUpdateList::~frmUpdateList() = default;

void frmUpdateList::CreateControls()
{
    setWindowTitle(Localization::frmUpdateList_Title());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    setMinimumSize(kMinimumSize, kMinimumSize);

    btnOk = Widgets::MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &frmUpdateList::btnOk_Action);

    lstUpdateList = new QTreeWidget(this);
    lstUpdateList->setObjectName(QStringLiteral("lstUpdateList"));
    lstUpdateList->setColumnCount(2);
    lstUpdateList->setHeaderLabels({Localization::Action(), Localization::File()});
    lstUpdateList->setRootIsDecorated(false);
    lstUpdateList->setItemsExpandable(false);
    lstUpdateList->setUniformRowHeights(true);
    lstUpdateList->setSelectionMode(QAbstractItemView::SingleSelection);
    lstUpdateList->setDragEnabled(false);
    lstUpdateList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstUpdateList->header()->setSectionsMovable(false);
    lstUpdateList->header()->setSectionResizeMode(QHeaderView::Fixed);
    lstUpdateList->header()->setStretchLastSection(true);
    lstUpdateList->setColumnWidth(0, kActionColumnWidth);

    ProgressBar1 = Widgets::MakeProgressBar(this, QStringLiteral("ProgressBar1"), kProgressHeight);

    m_ShowTimer = new QTimer(this);
    m_ShowTimer->setSingleShot(true);
    m_ShowTimer->setInterval(kShowEveryMs);
    connect(m_ShowTimer, &QTimer::timeout, this, &frmUpdateList::ShowOutput);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedHeight(kMessageHeight);
    lblError = Widgets::MakeLabel(GroupBox1, QStringLiteral("lblError"), QString(), true);
    lblError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(lblError, kErrorColour);
    // A message longer than the frame holds scrolls instead of being cut off.
    auto* scroller = new QScrollArea(GroupBox1);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(lblError);
    scroller->viewport()->setAutoFillBackground(false);
    lblError->setAutoFillBackground(false);
    auto* message = new QVBoxLayout(GroupBox1);
    message->addWidget(scroller);

    QHBoxLayout* buttons = Widgets::ButtonRow({btnOk});

    auto* window = new QVBoxLayout(this);
    window->addWidget(lstUpdateList, 1);
    window->addWidget(GroupBox1);
    window->addWidget(ProgressBar1);
    window->addLayout(buttons);
    resize(kWidth, kHeight);
}

void frmUpdateList::Open()
{
    if (m_AsyncCommand.isEmpty())
        return;
    btnOk->setEnabled(false);
    ProgressBar1->setVisible(true);
    ProgressBar1->setMaximum(0);
    m_Running = true;
    m_Subversion.RunCommandAsync(m_AsyncCommand, this);
}

void frmUpdateList::ShowModal()
{
    if (!m_Closed)
        exec();
}

void frmUpdateList::AsyncData(const QString& piece)
{
    m_Parser.Feed(piece);
    if (!m_ShowTimer->isActive())
        m_ShowTimer->start();
}

void frmUpdateList::AsyncDataComplete(const RunEnd& end)
{
    m_ShowTimer->stop();
    m_Parser.Finish(end);
    m_Running = false;
    ShowOutput();
    // The rows are laid out before OK is offered (the view would do it on its next pass), so that
    // whoever reads the window once the run has ended, a screen reader too, finds them in place.
    lstUpdateList->doItemsLayout();
    btnOk->setEnabled(true);
    ProgressBar1->setVisible(false);
}

void frmUpdateList::ShowOutput()
{
    if (m_Closed)
        return;
    if (m_Parser.UpToDate()) {
        CloseUpToDate(m_Parser.UpToDateRevision());
        return;
    }
    const QList<CommandOutputRow>& rows = m_Parser.Rows();
    // Rows read from a question that the run stopped at go once the run has ended.
    while (m_RowsShown > rows.size())
        delete lstUpdateList->takeTopLevelItem(int(--m_RowsShown));
    QList<QTreeWidgetItem*> added;
    for (; m_RowsShown < rows.size(); ++m_RowsShown) {
        const CommandOutputRow& row = rows[m_RowsShown];
        added.append(new QTreeWidgetItem({ActionText(row), row.File}));
    }
    lstUpdateList->addTopLevelItems(added);
    if (m_Parser.Message() != m_MessageShown)
        ShowMessage(m_Parser.Message());
}

void frmUpdateList::ShowMessage(const CommandOutputMessage& message)
{
    m_MessageShown = message;
    // An error keeps the label's colour: dark red, or black once a result line has been shown.
    if (message.IsResult())
        SetTextColour(lblError, kResultColour);
    lblError->setText(MessageText(message));
}

void frmUpdateList::CloseUpToDate(const QString& revision)
{
    m_Running = false;
    m_Subversion.StopAsyncEvents();
    MsgBox(Localization::ItemIsUpToDate() + QStringLiteral(" (") + Localization::Revision() + u' ' + revision + u')');
    m_Closed = true;
    done(QDialog::Rejected);
}

void frmUpdateList::btnOk_Action()
{
    ModalResult = true;
    m_Closed = true;
    done(QDialog::Accepted);
}

void frmUpdateList::reject()
{
    if (btnOk->isEnabled())
        btnOk_Action();
}

// The shell ends the run of a window that closes (or goes) before the run has ended.
void frmUpdateList::closeEvent(QCloseEvent* event)
{
    const bool stopped = m_Running;
    if (m_Running) {
        m_Running = false;
        m_Subversion.StopAsyncEvents();
    }
    m_Closed = true;
    event->accept();
    done(QDialog::Rejected);
    if (stopped)
        CleanUpStoppedRun();
}

// svn stopped in the middle of its work leaves its working copy locked until a cleanup, so that
// update, commit or a second check-out would be refused.
void frmUpdateList::CleanUpStoppedRun()
{
    if (const std::optional<QString> output = m_Subversion.CleanupEndedRun(m_WorkingCopy, m_EndedRun))
        ReportStoppedRunCleanup(m_WorkingCopy, *output, m_Subversion.LastRunVerdict());
}
