/*
 * Builds the Edit Working Copy dialog's three tabs, fills them from the working copy, and keeps OK
 * enabled only while some field differs from the stored values. The controls and their change
 * signals are set up first, and the fields are filled after. So Open's setting of the fields
 * already triggers CheckEnabled, which finds nothing changed and leaves OK disabled. OK checks the
 * login group and the ignore group separately, copies only a changed group into the working copy,
 * and rewrites its settings entry after each one; Cancel rejects without touching anything.
 */
#include "frmEditRoot.h"

#include "app/App.h"
#include "app/localization/Localization.h"
#include "engine/LocalRoot.h"
#include "framework/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Widgets::MakeButton;
using Widgets::MakeCheckBox;
using Widgets::MakeLabel;
using Widgets::MakeLineEdit;

namespace {
// The dialog is at least this size and grows only where the content's size hint asks for more; for
// example, a hint of 500 x 360 gives 500 x 380.
constexpr QSize StartingSize(460, 380);
// The minimum width of both login fields; the empty third grid column takes any extra width.
constexpr int CredentialFieldWidth = 189;

// User names compare letter case aside; directory names match folder names exactly, so a change of
// their case alone is a change.
bool UserNameDiffers(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) != 0; }
}

frmEditRoot::frmEditRoot(std::shared_ptr<LocalRoot> root, SubVersionShell& shell, QWidget* parent)
    : QDialog(parent), m_Root(std::move(root)), m_Subversion(shell)
{
    CreateControls();
    Open();
    Widgets::FocusFirstField(*this);
}

void frmEditRoot::ShowModal() { exec(); }

void frmEditRoot::CreateControls()
{
    setWindowTitle(Localization::EditWorkingCopy2());
    setModal(true);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->addTab(CreateDirectoryIgnoresPage(), Localization::DirectoryIgnores());
    TabPanel1->addTab(CreateLoginPage(), Localization::Login());
    TabPanel1->addTab(CreateRepositoryBrowserPage(), Localization::RepositoryBrowser());
    TabPanel1->setCurrentIndex(0);

    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    // OK starts disabled; only CheckEnabled turns it on.
    btnOk->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, &frmEditRoot::btnOk_Action);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    // With auto-default off, Cancel does not take over as default when it has focus, so Enter
    // stays with OK.
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &frmEditRoot::PushButton1_Action);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});
    auto* window = new QVBoxLayout(this);
    window->addWidget(TabPanel1, 1);
    window->addLayout(buttons);

    // Every change of a control may enable or disable OK.
    connect(tbUsername, &QLineEdit::textChanged, this, &frmEditRoot::CheckEnabled);
    connect(tbPassword, &QLineEdit::textChanged, this, &frmEditRoot::CheckEnabled);
    connect(tbDirectoryIgnores, &QPlainTextEdit::textChanged, this, &frmEditRoot::CheckEnabled);
    connect(chkRootIsSameAsWorking, &QCheckBox::toggled, this, &frmEditRoot::CheckEnabled);

    // The window is not resizable; it grows only where the desktop's fonts need more room.
    setFixedSize(StartingSize.expandedTo(sizeHint()));
}

QWidget* frmEditRoot::CreateDirectoryIgnoresPage()
{
    auto* page = new QWidget;
    StaticText4 = MakeLabel(page, QStringLiteral("StaticText4"), Localization::DirectoryNamesOnePerLine());
    tbDirectoryIgnores = new QPlainTextEdit(page);
    tbDirectoryIgnores->setObjectName(QStringLiteral("tbDirectoryIgnores"));
    tbDirectoryIgnores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of typing a tab into the list.
    tbDirectoryIgnores->setTabChangesFocus(true);
    StaticText4->setBuddy(tbDirectoryIgnores);
    StaticText3 = MakeLabel(page, QStringLiteral("StaticText3"), Localization::IgnoreMaskNotes2(), true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(StaticText4);
    layout->addWidget(tbDirectoryIgnores, 1);
    layout->addWidget(StaticText3);
    return page;
}

QWidget* frmEditRoot::CreateLoginPage()
{
    auto* page = new QWidget;
    StaticText1 = MakeLabel(page, QStringLiteral("StaticText1"), Localization::Username());
    StaticText2 = MakeLabel(page, QStringLiteral("StaticText2"), Localization::Password());
    tbUsername = MakeLineEdit(page, QStringLiteral("tbUsername"));
    tbPassword = MakeLineEdit(page, QStringLiteral("tbPassword"));
    tbPassword->setEchoMode(QLineEdit::Password);
    for (QLineEdit* field : {tbUsername, tbPassword})
        field->setMinimumWidth(CredentialFieldWidth);
    StaticText1->setBuddy(tbUsername);
    StaticText2->setBuddy(tbPassword);

    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(40, 30, 40, 12);
    layout->addWidget(StaticText1, 0, 0);
    layout->addWidget(tbUsername, 0, 1);
    layout->addWidget(StaticText2, 1, 0);
    layout->addWidget(tbPassword, 1, 1);
    // The empty third column and third row take the spare space, which keeps both fields at their
    // minimum width in the top left corner.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* frmEditRoot::CreateRepositoryBrowserPage()
{
    auto* page = new QWidget;
    chkRootIsSameAsWorking =
        MakeCheckBox(page, QStringLiteral("chkRootIsSameAsWorking"), Localization::RootSameAsWorkingCopy());

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 30, 12, 12);
    layout->addWidget(chkRootIsSameAsWorking);
    layout->addStretch(1);
    return page;
}

void frmEditRoot::Open()
{
    tbUsername->setText(m_Root->UserName);
    tbDirectoryIgnores->setPlainText(m_Root->HardIgnoredDirectoriesText());
    chkRootIsSameAsWorking->setChecked(m_Root->RootIsSameAsWorkingCopy);
}

// A change in either group is enough to enable OK; returning every field to its stored value
// disables OK again.
void frmEditRoot::CheckEnabled() { btnOk->setEnabled(LoginDiffers() || IgnoresDiffer()); }

bool frmEditRoot::LoginDiffers() const
{
    // Any text in the password field counts as a change, because the stored password is never
    // shown. A user name that differs only in case, such as "Ann" for "ann", does not count.
    return UserNameDiffers(tbUsername->text(), m_Root->UserName) || !tbPassword->text().isEmpty();
}

bool frmEditRoot::IgnoresDiffer() const
{
    // The field is compared with the same stored text that Open put into it, and the box with the
    // stored flag.
    return tbDirectoryIgnores->toPlainText() != m_Root->HardIgnoredDirectoriesText() ||
        chkRootIsSameAsWorking->isChecked() != m_Root->RootIsSameAsWorkingCopy;
}

void frmEditRoot::btnOk_Action()
{
    Settings& settings = *App().SettingsManager;
    // Both groups are compared with the stored values, and only a changed group is copied into the
    // working copy.
    if (LoginDiffers()) {
        m_Root->UserName = tbUsername->text();
        m_Root->Password = tbPassword->text();
        // The settings entry is rewritten after each group, so a change to both groups writes it
        // twice.
        settings.UpdateLocalPath(*m_Root);
    }
    if (IgnoresDiffer()) {
        // The field hands back LF line ends, the form in which the names are kept.
        m_Root->SetHardIgnoredDirectoriesText(tbDirectoryIgnores->toPlainText());
        m_Root->RootIsSameAsWorkingCopy = chkRootIsSameAsWorking->isChecked();
        settings.UpdateLocalPath(*m_Root);
    }
    // accept() closes the dialog and ends ShowModal's exec().
    accept();
}

void frmEditRoot::PushButton1_Action() { reject(); }
