/*
 * Builds a confirmation dialog with a log-message box and Cancel and OK buttons. ShowModalWithin
 * makes it window modal to the parent and blocks in exec. OK copies the typed text into Comment
 * and sets ModalResult before closing, while Cancel only rejects and leaves both untouched.
 */
#include "frmDelete.h"

#include "app/localization/Localization.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 382;
constexpr int WindowHeight = 190;
} // namespace

using Widgets::MakeButton;

frmDelete::frmDelete(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Delete"));
    resize(WindowWidth, WindowHeight);

    GroupBox1 = new QGroupBox(Localization::DeleteComment(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    tbComment = new QPlainTextEdit(GroupBox1);
    tbComment->setObjectName(QStringLiteral("tbComment"));
    tbComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of entering a tab character.
    tbComment->setTabChangesFocus(true);
    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    // Return still goes to OK, the default button, while Cancel has the focus.
    PushButton1->setAutoDefault(false);

    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(tbComment);
    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});
    auto* window = new QVBoxLayout(this);
    // Stretch 1 gives the group all extra height.
    window->addWidget(GroupBox1, 1);
    window->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &frmDelete::btnOk_Action);
    connect(PushButton1, &QPushButton::clicked, this, &frmDelete::PushButton1_Action);
    Widgets::FocusFirstField(*this);
}

void frmDelete::ShowModalWithin(QWidget* parent)
{
    MakeWindowModal(this, parent);
    exec();
}

void frmDelete::btnOk_Action()
{
    Comment = Widgets::TypedText(*tbComment);
    // Set before accept, so it is in place when exec returns.
    ModalResult = true;
    accept();
}

void frmDelete::PushButton1_Action() { reject(); }
