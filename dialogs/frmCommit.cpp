// The commit dialog: layout, OK, Cancel and the close timer.
#include "frmCommit.h"

#include "app/localization/Localization.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/RunnerMessage.h"
#include "engine/SubVersionShell.h"
#include "framework/containers/StringArray.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 444;
constexpr int kHeight = 405;
constexpr int kMinimumSize = 64;
constexpr int kCommentHeight = 122;
constexpr int kNameColumnWidth = 250;
constexpr int kProgressHeight = 12;
// Open starts the single-shot timer when the list is empty, so the dialog closes itself 200 ms
// after it is shown.
constexpr int kCloseDelayMs = 200;
// The letters of the rows that can be committed: added, deleted, modified, replaced, not versioned
// (added first) and missing (deleted first).
const QStringList kCommittedLetters = {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("M"),
                                       QStringLiteral("R"), QStringLiteral("?"), QStringLiteral("!")};

} // namespace

frmCommit::frmCommit(const QString& path, SubVersionShell& shell, const LocalRoot& root, QWidget* parent)
    : QDialog(parent), m_Subversion(shell), m_Path(path), m_Root(root)
{
    CreateControls();
    Open();
    Widgets::FocusFirstField(*this);
}

frmCommit::~frmCommit() = default;

void frmCommit::CreateControls()
{
    setWindowTitle(Localization::frmCommit_Title());
    setModal(true);
    setMinimumSize(kMinimumSize, kMinimumSize);

    btnOk = Widgets::MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, &frmCommit::btnOk_Action);
    PushButton1 = Widgets::MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &frmCommit::PushButton1_Action);

    tbComment = new QPlainTextEdit(this);
    tbComment->setObjectName(QStringLiteral("tbComment"));
    // Tab moves focus to the list instead of inserting a tab into the comment.
    tbComment->setTabChangesFocus(true);
    tbComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tbComment->setFixedHeight(kCommentHeight);
    StaticText1 = Widgets::MakeLabel(this, QStringLiteral("StaticText1"), Localization::CommentColon());
    StaticText1->setBuddy(tbComment);

    lstUpdateList = new QTreeWidget(this);
    lstUpdateList->setObjectName(QStringLiteral("lstUpdateList"));
    lstUpdateList->setColumnCount(ColumnCount);
    lstUpdateList->setHeaderLabels({Localization::File(), QStringLiteral("Status")});
    lstUpdateList->setRootIsDecorated(false);
    lstUpdateList->setItemsExpandable(false);
    lstUpdateList->setUniformRowHeights(true);
    lstUpdateList->setSelectionMode(QAbstractItemView::SingleSelection);
    lstUpdateList->setSortingEnabled(false);
    lstUpdateList->header()->setSectionsMovable(false);
    lstUpdateList->header()->setStretchLastSection(false);
    lstUpdateList->header()->setSectionResizeMode(StatusColumn, QHeaderView::Stretch);
    lstUpdateList->setColumnWidth(NameColumn, kNameColumnWidth);
    // The hidden columns carry each row's status letter, full path and nesting level, which
    // btnOk_Action and the tick handler read.
    for (int column : {LetterColumn, PathColumn, LevelColumn})
        lstUpdateList->setColumnHidden(column, true);
    // Every check-box change spreads ticks and rechecks OK. Open blocks this signal while it fills
    // the list.
    connect(lstUpdateList, &QTreeWidget::itemChanged, this, &frmCommit::lstUpdateList_CellAction);

    ProgressBar1 = Widgets::MakeProgressBar(this, QStringLiteral("ProgressBar1"), kProgressHeight);

    closeTimer = new QTimer(this);
    closeTimer->setObjectName(QStringLiteral("closeTimer"));
    closeTimer->setSingleShot(true);
    closeTimer->setInterval(kCloseDelayMs);
    connect(closeTimer, &QTimer::timeout, this, &frmCommit::closeTimer_Action);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});

    auto* window = new QVBoxLayout(this);
    window->addWidget(StaticText1);
    window->addWidget(tbComment);
    window->addWidget(lstUpdateList, 1);
    window->addWidget(ProgressBar1);
    window->addLayout(buttons);
    setTabOrder(tbComment, lstUpdateList);
    setTabOrder(lstUpdateList, PushButton1);
    setTabOrder(PushButton1, btnOk);
    resize(kWidth, kHeight);
}

void frmCommit::ShowModal()
{
    // Open may already have called CloseWindow inside the constructor (for example, on a failed
    // status query); m_Closed skips exec in that case.
    if (!m_Closed)
        exec();
}

void frmCommit::btnOk_Action()
{
    // Disabled for the duration of the work so a second click cannot start another run; it is
    // turned back on only when Schedule fails.
    btnOk->setEnabled(false);
    StringArray paths;
    QStringList additions;
    QStringList deletions;
    for (int i = 0; i < lstUpdateList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lstUpdateList->topLevelItem(i);
        const QString letter = row->text(LetterColumn);
        // Unticked rows and letters outside the committable set are skipped. A ticked "?" row goes
        // to additions and paths, a ticked "!" row to deletions and paths, and a ticked "M" row to
        // paths only.
        if (row->checkState(NameColumn) != Qt::Checked || !kCommittedLetters.contains(letter))
            continue;
        const QString path = row->text(PathColumn);
        if (letter == QLatin1String("?"))
            additions.append(path);
        else if (letter == QLatin1String("!"))
            deletions.append(path);
        paths.Append(path);
    }
    // When scheduling fails, the dialog stays open with OK usable, and nothing is committed.
    if (!Schedule(additions, deletions)) {
        btnOk->setEnabled(true);
        return;
    }
    const QString command = m_Subversion.CommitAsync(paths, Widgets::TypedText(*tbComment), m_Root);

    frmUpdateList output(command, m_Subversion, true, false, m_Root.Path.ShellPath(), this);
    output.ShowModal();
    // Set whatever the commit printed, so CloseWindow ends the dialog as Accepted.
    ModalResult = true;
    CloseWindow();
}

bool frmCommit::Schedule(const QStringList& additions, const QStringList& deletions)
{
    const qsizetype items = additions.size() + deletions.size();
    // With nothing to add or delete, the progress bar is left hidden.
    if (items == 0)
        return true;
    // One range spans both steps. With 3 additions and 2 deletions it runs 0..5, and a deletion
    // report of 1 shows as 3+1 = 4.
    ProgressBar1->setRange(0, int(items));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // Painted at once rather than at the next event-loop pass.
    ProgressBar1->repaint();
    // A returned message means the step ended early. Deletions run only when every addition went
    // through.
    std::optional<QString> ended =
        m_Subversion.AddItems(additions, [this](int handled) { ProgressBar1->setValue(handled); });
    if (!ended) {
        const int added = int(additions.size());
        ended = m_Subversion.DeleteItems(deletions, m_Root,
                                         [this, added](int handled) { ProgressBar1->setValue(added + handled); });
    }
    ProgressBar1->setVisible(false);
    if (!ended)
        return true;
    // The user who stopped the step has been told that the working copy was cleaned up.
    if (*ended != RunnerMessage::StoppedByUser())
        MsgBox(*ended);
    return false;
}

// Closes with ModalResult still false, so the result is Rejected.
void frmCommit::PushButton1_Action() { CloseWindow(); }

void frmCommit::closeTimer_Action() { CloseWindow(); }

void frmCommit::CloseWindow()
{
    // Read by ShowModal to skip exec once the dialog has ended.
    m_Closed = true;
    done(ModalResult ? QDialog::Accepted : QDialog::Rejected);
}
