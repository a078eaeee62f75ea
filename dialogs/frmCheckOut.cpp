/*
 * Runs a modal dialog that checks out a repository URL into a given folder. The constructor builds
 * the controls, and Open restores the last stored URL and writes the revision label.
 * tbRepository_TextChange decides after each edit whether OK and Browse are usable. Browse hands
 * the URL, m_Revision and a typed-credential root to PickRepositoryUrl and takes back a path and
 * revision. OK starts CheckOutAsync and shows its output in frmUpdateList; only when that window's
 * ModalResult is true does the dialog store the URL, set ModalResult and NewRoot, and accept.
 */
#include "frmCheckOut.h"

#include "app/App.h"
#include "app/localization/Localization.h"
#include "dialogs/RepositoryUrlPicker.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Widgets::MakeButton;
using Widgets::MakeCheckBox;
using Widgets::MakeLabel;
using Widgets::MakeLineEdit;

namespace {
constexpr QSize StartingSize(488, 287);
// The width of the two groups and of the URL field within them.
constexpr int GroupWidth = 473;
constexpr int UrlFieldWidth = 423;
constexpr int CredentialFieldWidth = 189;
// The URL the field shows when no URL was stored.
const QString DesignUrl = QStringLiteral("svn://");
const QString RefusedScheme = QStringLiteral("svn+ssh");
// The shortest URL that OK accepts, in characters.
constexpr qsizetype ShortestUrl = 4;

// Built on each call; shown by tbRepository_TextChange whenever the URL starts with RefusedScheme.
QString SvnSshRefusal()
{
    return QStringLiteral("svn+ssh is not supported by Vorlane.  svn+ssh is very slow because the SSH logon cannot be "
                          "cached so it requires new SSH logon for every operation. Please use Apache or "
                          "authenticated Svnserve with Vorlane");
}
} // namespace

// CreateControls must run before Open, because Open writes into tbRepository and lblRevision.
// Window modality is applied only when a parent is given.
frmCheckOut::frmCheckOut(QWidget* parent, const FolderItem& localPath, SubVersionShell& shell)
    : QDialog(parent), m_LocalPath(localPath), m_Subversion(shell)
{
    CreateControls();
    Open();
    if (parent)
        MakeWindowModal(this, parent);
    Widgets::FocusFirstField(*this);
}

frmCheckOut::~frmCheckOut() = default;

void frmCheckOut::ShowModal() { exec(); }

void frmCheckOut::CreateControls()
{
    setWindowTitle(Localization::CheckOut());

    GroupBox1 = CreateRepositoryGroup();
    GroupBox2 = CreateLoginGroup();
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    // With Cancel not auto-default and OK the default, Enter triggers OK once it is enabled.
    PushButton1->setAutoDefault(false);
    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    btnOk->setEnabled(false);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});
    auto* content = new QVBoxLayout;
    content->addWidget(GroupBox1);
    content->addWidget(GroupBox2);
    content->addLayout(buttons);
    // The window may grow, but its controls keep their places: the room it gains stays empty.
    auto* window = new QGridLayout(this);
    window->addLayout(content, 0, 0);
    window->setColumnStretch(1, 1);
    window->setRowStretch(1, 1);
    // The window is at least StartingSize and at least the layout's hint; a 500x260 hint gives a
    // 500x287 window.
    resize(StartingSize.expandedTo(sizeHint()));

    connect(btnOk, &QPushButton::clicked, this, &frmCheckOut::btnOk_Action);
    connect(PushButton1, &QPushButton::clicked, this, &frmCheckOut::PushButton1_Action);
    connect(btnBrowse, &QPushButton::clicked, this, &frmCheckOut::btnBrowse_Action);
    // Connected after the design-time URL was set, so OK starts disabled.
    connect(tbRepository, &QLineEdit::textChanged, this, &frmCheckOut::tbRepository_TextChange);
}

QGroupBox* frmCheckOut::CreateRepositoryGroup()
{
    auto* group = new QGroupBox(Localization::Repository(), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setMinimumWidth(GroupWidth);
    tbRepository = MakeLineEdit(group, QStringLiteral("tbRepository"), DesignUrl);
    tbRepository->setMinimumWidth(UrlFieldWidth);
    btnBrowse = new QPushButton(QStringLiteral("..."), group);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setAutoDefault(false);
    // Fixed to the "..." text width plus 20 pixels, so the grid gives every other pixel of the row
    // to the URL field.
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(btnBrowse->text()) + 20);
    lblRevision = MakeLabel(group, QStringLiteral("lblRevision"), Localization::RevisionLabel());
    chkOnlyCheckOutTop =
        MakeCheckBox(group, QStringLiteral("chkOnlyCheckOutTop"), Localization::OnlyCheckOutTopFolder());

    auto* layout = new QGridLayout(group);
    layout->addWidget(tbRepository, 0, 0);
    layout->addWidget(btnBrowse, 0, 1);
    layout->addWidget(lblRevision, 1, 0, 1, 2);
    layout->addWidget(chkOnlyCheckOutTop, 2, 0, 1, 2);
    return group;
}

QGroupBox* frmCheckOut::CreateLoginGroup()
{
    auto* group = new QGroupBox(Localization::Login(), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setMinimumWidth(GroupWidth);
    StaticText1 = MakeLabel(group, QStringLiteral("StaticText1"), Localization::Username());
    tbUsername = MakeLineEdit(group, QStringLiteral("tbUsername"));
    StaticText2 = MakeLabel(group, QStringLiteral("StaticText2"), Localization::Password());
    tbPassword = MakeLineEdit(group, QStringLiteral("tbPassword"));
    // The password is masked; it leaves the dialog only through TypedRoot.
    tbPassword->setEchoMode(QLineEdit::Password);
    for (QLineEdit* field : {tbUsername, tbPassword})
        field->setMinimumWidth(CredentialFieldWidth);
    // A mnemonic in each label moves focus to its field.
    StaticText1->setBuddy(tbUsername);
    StaticText2->setBuddy(tbPassword);

    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(22, 12, 12, 12);
    layout->addWidget(StaticText1, 0, 0);
    layout->addWidget(tbUsername, 0, 1);
    layout->addWidget(StaticText2, 1, 0);
    layout->addWidget(tbPassword, 1, 1);
    // The empty third column takes the spare width, so both credential fields stay at their
    // minimum width.
    layout->setColumnStretch(2, 1);
    return group;
}

void frmCheckOut::Open()
{
    // A stored URL replaces the design-time one and goes through the URL rule at once.
    const QString last = App().SettingsManager->LastServerPath();
    if (!last.isEmpty()) {
        {
            // Blocked so setText emits no textChanged. Without it, the rule would run twice, and
            // an svn+ssh URL would show its message twice.
            const QSignalBlocker quiet(tbRepository);
            tbRepository->setText(last);
        }
        tbRepository_TextChange();
    }
    // m_Revision starts at -1, so the label first reads Head.
    lblRevision->setText(RevisionText(m_Revision));
}

QString frmCheckOut::RevisionText(int revision)
{
    // -1 gives the Head text; 42 gives the label, a blank and "42".
    return Localization::RevisionLabel() + QLatin1Char(' ') +
        (revision == -1 ? Localization::Head() : QString::number(revision));
}

std::shared_ptr<LocalRoot> frmCheckOut::TypedRoot() const
{
    // A new record is built on each call from the folder and the current field texts, so Browse
    // and OK each see the credentials as typed at that moment.
    return std::make_shared<LocalRoot>(m_LocalPath, tbUsername->text(), tbPassword->text());
}

void frmCheckOut::tbRepository_TextChange()
{
    const QString url = tbRepository->text();
    if (url.left(RefusedScheme.size()).compare(RefusedScheme, Qt::CaseInsensitive) == 0) {
        MsgBox(SvnSshRefusal());
        btnOk->setEnabled(false);
        btnBrowse->setEnabled(false);
        return;
    }
    // Counted in code points, so a character made of a surrogate pair counts once; "svn:" (4)
    // enables OK and "svn" (3) does not.
    btnOk->setEnabled(url.toUcs4().size() >= ShortestUrl);
    btnBrowse->setEnabled(true);
}

void frmCheckOut::btnBrowse_Action()
{
    const RepositoryUrlChoice choice = PickRepositoryUrl(this, tbRepository->text(), m_Revision, TypedRoot());
    // On cancel from the picker, the URL and revision stay as they were.
    if (!choice.ModalResult)
        return;
    m_Revision = choice.Revision;
    lblRevision->setText(RevisionText(m_Revision));
    // Not blocked, so textChanged runs the URL rule on the picked path after the label already
    // shows the new revision.
    tbRepository->setText(choice.SelectedPath);
}

void frmCheckOut::btnOk_Action()
{
    std::shared_ptr<LocalRoot> root = TypedRoot();
    // Recursion is the inverse of the top-only box. The returned command is what the output window
    // runs.
    const QString command = m_Subversion.CheckOutAsync(tbRepository->text(), m_Revision, m_LocalPath.ShellPath(),
                                                       !chkOnlyCheckOutTop->isChecked(), *root);
    frmUpdateList output(command, m_Subversion, false, true, m_LocalPath.ShellPath(), this,
                         SubVersionShell::EndedRun::CheckOut);
    output.ShowModal();
    // Any other way of closing the output leaves this dialog open: nothing is stored, and NewRoot
    // stays null.
    if (!output.ModalResult)
        return;
    // Stored only after a dismissed run, so the next Open restores this URL.
    App().SettingsManager->SetLastServerPath(tbRepository->text());
    ModalResult = true;
    // The same record whose credentials went into the check-out becomes NewRoot.
    NewRoot = std::move(root);
    accept();
}

// reject leaves ModalResult false.
void frmCheckOut::PushButton1_Action() { reject(); }
