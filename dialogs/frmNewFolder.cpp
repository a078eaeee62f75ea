/*
 * Builds the new-folder dialog and checks the typed name. The constructor builds the controls,
 * then Open hides the comment group for a local folder and shrinks the window, then focus goes to
 * the first field. OK stays disabled while the name field is empty. Pressing it runs IsFolderName,
 * and only a name that passes sets FolderName, Comment and ModalResult before the dialog is
 * accepted. Cancel rejects and leaves ModalResult false.
 */
#include "frmNewFolder.h"

#include "app/localization/Localization.h"
#include "framework/system/MsgBox.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 382;
constexpr int WindowHeight = 260;
// The comment group's height and the gap above it, which the local form leaves out.
constexpr int CommentGroupHeight = 150;
constexpr int GroupGap = 7;
} // namespace

using Widgets::MakeButton;
using Widgets::MakeLineEdit;

frmNewFolder::frmNewFolder(bool local, QWidget* parent) : QDialog(parent), m_Local(local)
{
    CreateControls();
    Open();
    Widgets::FocusFirstField(*this);
}

void frmNewFolder::CreateControls()
{
    setWindowTitle(Localization::frmNewFolder_Title());
    resize(WindowWidth, WindowHeight);

    tbFolderName = MakeLineEdit(this, QStringLiteral("tbFolderName"));
    tbComment = new QPlainTextEdit(this);
    tbComment->setObjectName(QStringLiteral("tbComment"));
    // Tab moves to the next control instead of typing a tab into the comment.
    tbComment->setTabChangesFocus(true);
    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    // The name is empty at first; tbFolderName_TextChange enables OK as soon as any text is typed.
    btnOk->setEnabled(false);
    btnOk->setAutoDefault(false);
    btnCancel = MakeButton(this, QStringLiteral("btnCancel"), Localization::Cancel());
    btnCancel->setAutoDefault(false);
    GroupBox1 = new QGroupBox(Localization::FolderName(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    grpComment = new QGroupBox(Localization::Comment(), this);
    grpComment->setObjectName(QStringLiteral("grpComment"));

    auto* name = new QVBoxLayout(GroupBox1);
    name->addWidget(tbFolderName);
    auto* comment = new QVBoxLayout(grpComment);
    comment->addWidget(tbComment);
    QHBoxLayout* buttons = Widgets::ButtonRow({btnCancel, btnOk});
    auto* window = new QVBoxLayout(this);
    window->setSpacing(GroupGap);
    window->addWidget(GroupBox1);
    window->addWidget(grpComment, 1);
    window->addStretch(0);
    window->addLayout(buttons);

    connect(tbFolderName, &QLineEdit::textChanged, this, &frmNewFolder::tbFolderName_TextChange);
    connect(btnOk, &QPushButton::clicked, this, &frmNewFolder::btnOk_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmNewFolder::btnCancel_Action);
}

void frmNewFolder::Open()
{
    if (!m_Local)
        return;
    grpComment->hide();
    tbComment->hide();
    // Removes the hidden group's height and the gap above it: 260 - 150 - 7 leaves a window 103
    // pixels high.
    resize(WindowWidth, WindowHeight - CommentGroupHeight - GroupGap);
}

void frmNewFolder::ShowModalWithin(QWidget* parent)
{
    MakeWindowModal(this, parent);
    exec();
}

bool frmNewFolder::IsFolderName(const QString& name)
{
    // "." and ".." name folders that already exist, and a "/" would make a path of several levels:
    // "a/b" is refused, "a.b" passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
        !name.contains(QLatin1Char('/'));
}

// Only emptiness is checked here, so "." enables OK and is then refused by btnOk_Action.
void frmNewFolder::tbFolderName_TextChange() { btnOk->setEnabled(!tbFolderName->text().isEmpty()); }

void frmNewFolder::btnOk_Action()
{
    const QString name = tbFolderName->text();
    if (!IsFolderName(name)) {
        MsgBox(Localization::Fill(Localization::InvalidFolderName(), name));
        // The dialog stays open with the refused name selected, ready to be typed over.
        tbFolderName->setFocus();
        tbFolderName->selectAll();
        return;
    }
    FolderName = name;
    // The local form never reads its hidden comment field, so a local folder always gets an empty
    // Comment.
    Comment = m_Local ? QString() : Widgets::TypedText(*tbComment);
    ModalResult = true;
    accept();
}

void frmNewFolder::btnCancel_Action() { reject(); }
