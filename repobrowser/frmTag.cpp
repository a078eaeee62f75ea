#include "frmTag.h"

#include "EditFieldEx.h"
#include "app/localization/Localization.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 490;
constexpr int WindowHeight = 466;
constexpr int VersionWidth = 80;
constexpr int TagPathHeight = 73;
const QString kPlaceholder = QStringLiteral("x.x");
} // namespace

using Widgets::MakeButton;
using Widgets::MakeLabel;
using Widgets::MakeLineEdit;

frmTag::frmTag(QWidget* parent, const QString& fromPath, int revision, const QString& destination,
               const QString& projectName)
    : CopyDialogBase(fromPath, QString(), revision),
      m_OriginalName(projectName.isEmpty() ? LastName(fromPath) : projectName), m_Destination(destination)
{
    CreateControls();
    Open();
    MakeWindowModal(this, parent);
    Widgets::FocusFirstField(*this);
}

void frmTag::CreateControls()
{
    CreateSharedControls(QStringLiteral("Tag..."), true);
    tbToPath->setFixedHeight(TagPathHeight);
    tbVersion = MakeLineEdit(grpCopyTo, QStringLiteral("tbVersion"));
    tbVersion->setFixedWidth(VersionWidth);
    StaticText1 = MakeLabel(grpCopyTo, QStringLiteral("StaticText1"), QStringLiteral("Version:"));
    StaticText1->setBuddy(tbVersion);
    StaticText2 = MakeLabel(grpCopyTo, QStringLiteral("StaticText2"), QStringLiteral("Final Path for tag:"));

    auto* to = new QGridLayout;
    to->addWidget(StaticText1, 0, 0);
    to->addWidget(tbVersion, 0, 1);
    to->setColumnStretch(2, 1);
    to->addWidget(StaticText2, 1, 0, 1, 3);
    to->addWidget(tbToPath, 2, 0, 1, 3);
    LayOutWindow(to, WindowWidth, WindowHeight);

    // Tab goes from the version to the log message, Cancel and OK, then round the paths and back to
    // the version. Only plain controls are moved: a field around a text control stays in the chain
    // just before the text control it hands the focus to, or Tab would reach the text control there
    // a second time and never come back to the version.
    setTabOrder(tbToPath->Field(), tbVersion);
    setTabOrder(tbComment->Field(), PushButton1);
    setTabOrder(PushButton1, btnOk);

    connect(btnOk, &QPushButton::clicked, this, &frmTag::btnOk_Action);
    connect(tbVersion, &QLineEdit::textChanged, this, &frmTag::tbVersion_TextChange);
}

void frmTag::Open()
{
    ShowPaths();
    tbVersion->setText(kPlaceholder);
    tbToPath->SetText(TagPath());
    tbVersion->selectAll();
}

QString frmTag::TagPath() const { return m_Destination + m_OriginalName + QLatin1Char(' ') + tbVersion->text(); }

void frmTag::tbVersion_TextChange()
{
    tbToPath->SetText(TagPath());
    const QString version = tbVersion->text();
    btnOk->setEnabled(!version.isEmpty() && version.compare(kPlaceholder, Qt::CaseInsensitive) != 0);
}

void frmTag::btnOk_Action() { Accept(); }
