#include "frmLogMessages.h"

#include "app/localization/Localization.h"
#include "engine/LocalRoot.h"
#include "framework/system/FreedMemory.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Widgets.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 740;
constexpr int WindowHeight = 600;
constexpr int RevisionColumnWidth = 100;
constexpr int AuthorColumnWidth = 140;
constexpr int ChangeColumnWidth = 80;
constexpr int PathColumnWidth = 1000;
} // namespace

frmLogMessages::frmLogMessages(const SubVersionShell::LineInto& lineInto, SubVersionShell& shell, QWidget* parent)
    : AsyncWindow(parent), m_Subversion(shell)
{
    CreateControls();
    m_Subversion.RunCommandAsyncIntoFile(lineInto, this);
}

frmLogMessages::frmLogMessages(const QString& path, const LocalRoot& root, SubVersionShell& shell, QWidget* parent)
    : frmLogMessages([&](const FolderItem& destination) { return shell.LogAsync(path, -1, true, root, destination); },
                     shell, parent)
{}

void frmLogMessages::CreateControls()
{
    setWindowTitle(QStringLiteral("Log"));
    setModal(true);
    resize(WindowWidth, WindowHeight);

    lstLogs = new QTreeWidget(this);
    lstLogs->setObjectName(QStringLiteral("lstLogs"));
    lstLogs->setColumnCount(3);
    lstLogs->setHeaderLabels({Localization::Revision(), Localization::Author(), Localization::Date()});
    lstLogs->setColumnWidth(0, RevisionColumnWidth);
    lstLogs->setColumnWidth(1, AuthorColumnWidth);
    lstLogs->header()->setStretchLastSection(true);
    // A click on a heading changes nothing: the rows stay in the order of the output.
    lstLogs->header()->setSectionsClickable(false);
    lstLogs->setSortingEnabled(false);
    lstLogs->setRootIsDecorated(false);
    lstLogs->setUniformRowHeights(true);
    lstLogs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstLogs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    GroupBox1 = new QGroupBox(Localization::Modifications(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(Localization::Comment(), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));

    tbMessage = new QPlainTextEdit(GroupBox2);
    tbMessage->setObjectName(QStringLiteral("tbMessage"));
    tbMessage->setReadOnly(true);
    tbMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    lstModifications = new QTreeWidget(GroupBox1);
    lstModifications->setObjectName(QStringLiteral("lstModifications"));
    lstModifications->setColumnCount(2);
    lstModifications->setHeaderHidden(true);
    lstModifications->setColumnWidth(0, ChangeColumnWidth);
    lstModifications->setColumnWidth(1, PathColumnWidth);
    lstModifications->header()->setStretchLastSection(false);
    lstModifications->setRootIsDecorated(false);
    lstModifications->setSelectionMode(QAbstractItemView::SingleSelection);
    lstModifications->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstModifications->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnOk = Widgets::MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);

    auto* comment = new QVBoxLayout(GroupBox2);
    comment->addWidget(tbMessage);
    auto* modifications = new QVBoxLayout(GroupBox1);
    modifications->addWidget(lstModifications);
    QHBoxLayout* buttons = Widgets::ButtonRow({btnOk});
    auto* window = new QVBoxLayout(this);
    window->addWidget(lstLogs, 1);
    window->addWidget(GroupBox2, 1);
    window->addWidget(GroupBox1, 1);
    window->addLayout(buttons);

    connect(lstLogs, &QTreeWidget::itemSelectionChanged, this, &frmLogMessages::lstLogs_Change);
    connect(btnOk, &QPushButton::clicked, this, &frmLogMessages::btnOk_Action);
}

void frmLogMessages::ShowModal() { exec(); }

void frmLogMessages::AsyncData(const QString& piece)
{
    m_Parser.Feed(piece);
    AddNewRows();
}

void frmLogMessages::AsyncDataComplete(const RunEnd& end)
{
    m_RunEnded = true;
    m_Parser.Finish();
    AddNewRows();
    // A log that could not be read would look like an empty history: svn's message tells why.
    if (const QString failure = m_Parser.Failure(end); !failure.isEmpty())
        MsgBox(failure);
}

// The entries a piece completed go into the list in one insertion: the view lays out all its rows
// again after each insertion, so a long history added entry by entry would be laid out once per
// entry. A row says that it never has children, which spares the layout asking each row for them.
void frmLogMessages::AddNewRows()
{
    const auto& entries = m_Parser.Entries();
    if (m_ExtraInfo.size() == entries.size())
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(entries.size() - m_ExtraInfo.size()));
    for (std::size_t i = m_ExtraInfo.size(); i < entries.size(); ++i) {
        const LogEntry& entry = *entries[i];
        auto* row = new QTreeWidgetItem({entry.Revision, entry.Author, entry.Date});
        row->setFlags(row->flags() | Qt::ItemNeverHasChildren);
        rows.append(row);
        m_ExtraInfo.emplace_back(entries[i]);
    }
    lstLogs->addTopLevelItems(rows);
}

void frmLogMessages::lstLogs_Change()
{
    const QList<QTreeWidgetItem*> selected = lstLogs->selectedItems();
    if (selected.isEmpty())
        return;
    const LogExtraInfo& info = m_ExtraInfo.at(static_cast<std::size_t>(lstLogs->indexOfTopLevelItem(selected.first())));
    tbMessage->setPlainText(info.Message());
    lstModifications->clear();
    for (int i = 0; i < info.ChangeLogCount(); ++i)
        lstModifications->addTopLevelItem(new QTreeWidgetItem({info.GetChangeType(i), info.GetChangeText(i)}));
}

void frmLogMessages::btnOk_Action() { accept(); }

// However the window closes (OK, Return, Escape, its close box), it stops listening to a run still
// going; the shell ends that run when the window has closed. The closed window keeps nothing of the
// history, which may run to many megabytes.
void frmLogMessages::done(int result)
{
    if (!m_RunEnded)
        m_Subversion.StopAsyncEvents();
    m_RunEnded = true;
    AsyncWindow::done(result);
    ReleaseRows();
}

void frmLogMessages::ReleaseRows()
{
    lstLogs->clear();
    lstModifications->clear();
    tbMessage->clear();
    m_ExtraInfo = {};
    m_Parser = LogParser();
    // The C library would keep what the rows took; it goes back once the window itself has gone
    // too, on the next turn of the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { GiveBackFreedMemory(); });
}
