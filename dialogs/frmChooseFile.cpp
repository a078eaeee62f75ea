/*
 * Asks which of two conflicting copies to keep, showing both names read-only under two radio
 * buttons. The constructor builds the controls and puts the names into the fields. OK stays
 * disabled until one button is checked; pressing it records the choice in Yours and sets
 * ModalResult. ShowModalWithin applies window modality and blocks until the dialog closes.
 */
#include "frmChooseFile.h"

#include "app/localization/Localization.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 388;
constexpr int WindowHeight = 211;
// Each name stands indented under its radio button.
constexpr int NameIndent = 20;

// Read-only and disabled: the names are shown for reference only and can neither be edited nor
// take focus.
QLineEdit* MakeNameField(QWidget* parent, const QString& name)
{
    QLineEdit* field = Widgets::MakeLineEdit(parent, name);
    field->setReadOnly(true);
    field->setEnabled(false);
    return field;
}
} // namespace

using Widgets::MakeButton;

// No modality is set here; ShowModalWithin applies it against the parent it is given.
frmChooseFile::frmChooseFile(const QString& yourFile, const QString& theirFile, QWidget* parent)
    : QDialog(parent), m_YourFile(yourFile), m_TheirFile(theirFile)
{
    CreateControls();
    Open();
}

void frmChooseFile::CreateControls()
{
    setWindowTitle(Localization::ChooseFile());
    resize(WindowWidth, WindowHeight);

    GroupBox1 = new QGroupBox(Localization::ChooseFile(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    optYours = new QRadioButton(Localization::Yours(), GroupBox1);
    optYours->setObjectName(QStringLiteral("optYours"));
    optTheirs = new QRadioButton(Localization::Theirs(), GroupBox1);
    optTheirs->setObjectName(QStringLiteral("optTheirs"));
    tbTheirs = MakeNameField(GroupBox1, QStringLiteral("tbTheirs"));
    tbYours = MakeNameField(GroupBox1, QStringLiteral("tbYours"));
    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    // Both radio buttons start unchecked, so OK waits for a choice.
    btnOk->setEnabled(false);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    PushButton1->setAutoDefault(false);

    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(optYours);
    auto* yoursRow = new QHBoxLayout;
    yoursRow->addSpacing(NameIndent);
    yoursRow->addWidget(tbYours);
    group->addLayout(yoursRow);
    group->addSpacing(8);
    group->addWidget(optTheirs);
    auto* theirsRow = new QHBoxLayout;
    theirsRow->addSpacing(NameIndent);
    theirsRow->addWidget(tbTheirs);
    group->addLayout(theirsRow);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});

    auto* window = new QVBoxLayout(this);
    window->addWidget(GroupBox1);
    window->addStretch(1);
    window->addLayout(buttons);

    // toggled fires both for the button that loses its check and for the one that gains it; only
    // the gaining one calls the handler.
    connect(optYours, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optYours_Action();
    });
    connect(optTheirs, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optTheirs_Action();
    });
    connect(btnOk, &QPushButton::clicked, this, &frmChooseFile::btnOk_Action);
    connect(PushButton1, &QPushButton::clicked, this, &frmChooseFile::PushButton1_Action);
}

void frmChooseFile::Open()
{
    tbYours->setText(m_YourFile);
    tbTheirs->setText(m_TheirFile);
}

void frmChooseFile::ShowModalWithin(QWidget* parent)
{
    MakeWindowModal(this, parent);
    exec();
}

// Both handlers apply the same test. Radio buttons that share a parent are auto-exclusive, and a
// click cannot uncheck them, so once enabled OK stays enabled.
void frmChooseFile::optYours_Action() { btnOk->setEnabled(optTheirs->isChecked() || optYours->isChecked()); }

void frmChooseFile::optTheirs_Action() { btnOk->setEnabled(optTheirs->isChecked() || optYours->isChecked()); }

void frmChooseFile::btnOk_Action()
{
    // OK can only be pressed with one button checked, so false here means the incoming copy.
    Yours = optYours->isChecked();
    ModalResult = true;
    accept();
}

// Cancel leaves ModalResult and Yours false.
void frmChooseFile::PushButton1_Action() { reject(); }
