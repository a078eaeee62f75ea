/*
 * Shows a dialog that asks for either HEAD or a numbered older revision, and optionally whether
 * only the top folder is to be updated. The constructor builds the widgets, presets them from
 * Revision, and then places the focus. Every radio-button toggle and every edit of the field goes
 * through CheckEnabled. CheckEnabled enables the field only while "older" is chosen, and enables
 * OK only for HEAD or a non-negative number. OK stores Revision (-1 for HEAD), Checked and
 * ModalResult. Cancel only rejects, which leaves ModalResult false and Revision at its preset.
 */
#include "frmSelectRevision.h"

#include "app/localization/Localization.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <limits>

namespace {
constexpr int WindowWidth = 382;
constexpr int HeightWithBox = 200;
constexpr int HeightWithoutBox = 180;
constexpr int RevisionFieldWidth = 80;
// The label and field stand indented under the radio buttons' captions.
constexpr int RevisionRowIndent = 24;
} // namespace

using Widgets::MakeButton;
using Widgets::MakeCheckBox;
using Widgets::MakeLabel;
using Widgets::MakeLineEdit;
using Widgets::MakeRadioButton;

frmSelectRevision::frmSelectRevision(int revision, bool showTopFolderBox, QWidget* parent)
    : QDialog(parent), Revision(revision), m_ShowCheckbox(showTopFolderBox)
{
    // CreateControls must run first because Open sets widgets that it creates, and those settings
    // fire the signals it connects.
    CreateControls();
    Open();
    Widgets::FocusFirstField(*this);
}

void frmSelectRevision::CreateControls()
{
    setWindowTitle(Localization::SelectRevision());

    GroupBox1 = new QGroupBox(Localization::Revision(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    optHead = MakeRadioButton(GroupBox1, QStringLiteral("optHead"), Localization::HeadRevision());
    // Choosing it by an arrow key leaves the focus in the revision field, as a click does.
    optOlder = MakeRadioButton(GroupBox1, QStringLiteral("optOlder"), Localization::OlderRevision());
    tbRevision = MakeLineEdit(GroupBox1, QStringLiteral("tbRevision"));
    tbRevision->setFixedWidth(RevisionFieldWidth);
    // The field starts disabled, and CheckEnabled enables it once "older" is checked.
    tbRevision->setEnabled(false);
    StaticText1 = MakeLabel(GroupBox1, QStringLiteral("StaticText1"), Localization::RevisionLabel());
    // With the label as buddy, the label's shortcut moves the focus into the field.
    StaticText1->setBuddy(tbRevision);
    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    // Enter presses OK.
    btnOk->setDefault(true);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    // Without this, Cancel would take over Enter whenever it has the focus.
    PushButton1->setAutoDefault(false);
    chkOnlyUpdateTopFolder =
        MakeCheckBox(this, QStringLiteral("chkOnlyUpdateTopFolder"), Localization::OnlyUpdateTheTopFolder());
    // The box stays hidden unless Open finds that the caller asked for it.
    chkOnlyUpdateTopFolder->setVisible(false);

    auto* revisionRow = new QHBoxLayout;
    revisionRow->addSpacing(RevisionRowIndent);
    revisionRow->addWidget(StaticText1);
    revisionRow->addWidget(tbRevision);
    revisionRow->addStretch(1);
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(optHead);
    group->addWidget(optOlder);
    group->addLayout(revisionRow);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});

    auto* window = new QVBoxLayout(this);
    window->addWidget(GroupBox1);
    window->addWidget(chkOnlyUpdateTopFolder);
    window->addStretch(1);
    window->addLayout(buttons);

    // A switch emits toggled for both buttons, one turning off and one on, so only the one turning
    // on reacts.
    connect(optHead, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optHead_Action();
    });
    connect(optOlder, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optOlder_Action();
    });
    connect(tbRevision, &QLineEdit::textChanged, this, &frmSelectRevision::tbRevision_TextChange);
    connect(btnOk, &QPushButton::clicked, this, &frmSelectRevision::btnOk_Action);
    connect(PushButton1, &QPushButton::clicked, this, &frmSelectRevision::PushButton1_Action);
}

void frmSelectRevision::Open()
{
    if (m_ShowCheckbox)
        chkOnlyUpdateTopFolder->setVisible(true);
    resize(WindowWidth, m_ShowCheckbox ? HeightWithBox : HeightWithoutBox);
    // Only -1 means HEAD. Any other preset is shown as a number; a preset of -5 shows "-5", which
    // leaves OK disabled.
    if (Revision == -1) {
        optHead->setChecked(true);
    } else {
        optOlder->setChecked(true);
        tbRevision->setText(QString::number(Revision));
    }
    // This runs once more, whichever signals the presets fired, so that OK and the field match the
    // choice.
    CheckEnabled();
}

void frmSelectRevision::ShowModalWithin(QWidget* parent)
{
    MakeWindowModal(this, parent);
    // exec blocks until accept or reject closes the dialog.
    exec();
}

void frmSelectRevision::CheckEnabled()
{
    // svn knows no negative revision, and one would reach it as HEAD.
    const QString text = tbRevision->text();
    // An empty field gives a disabled OK, "-3" parses to -3 and also disables it, and "12x" parses
    // to 12 and enables it.
    btnOk->setEnabled(optHead->isChecked() || (!text.isEmpty() && ParseRevision(text) >= 0));
    tbRevision->setEnabled(optOlder->isChecked());
}

void frmSelectRevision::optHead_Action() { CheckEnabled(); }

void frmSelectRevision::optOlder_Action()
{
    CheckEnabled();
    tbRevision->setFocus();
}

void frmSelectRevision::tbRevision_TextChange() { CheckEnabled(); }

void frmSelectRevision::btnOk_Action()
{
    // Only the leading number counts, so "  +42x" becomes 42.
    Revision = optHead->isChecked() ? -1 : ParseRevision(tbRevision->text());
    Checked = chkOnlyUpdateTopFolder->isChecked();
    // This is set before accept so that it can be read once exec has returned.
    ModalResult = true;
    accept();
}

void frmSelectRevision::PushButton1_Action() { reject(); }

int frmSelectRevision::ParseRevision(const QString& text)
{
    // The pattern is anchored at the start: group 1 holds the optional sign and group 2 the
    // digits.
    static const QRegularExpression leadingNumber(QStringLiteral(R"(^\s*([+-]?)(\d+))"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    // Any number of digits: read as a double first, so that a long one clamps instead of failing.
    double value = match.captured(2).toDouble();
    if (match.captured(1) == QLatin1String("-"))
        value = -value;
    // For example, "99999999999" reads as about 1e11, which is above 2147483647, so the result is
    // that maximum.
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    // The value is within the int range here, where a double holds every whole number exactly.
    return static_cast<int>(value);
}
