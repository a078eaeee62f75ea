#include "frmTag.h"

#include "CopyDialogParts.h"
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
    : FromPath(fromPath), m_Revision(revision),
      m_OriginalName(projectName.isEmpty() ? CopyDialogParts::LastName(fromPath) : projectName),
      m_Destination(destination)
{
    CreateControls();
    Open();
    MakeWindowModal(this, parent);
}

void frmTag::CreateControls()
{
    setWindowTitle(QStringLiteral("Tag..."));

    grpCopyFrom = new QGroupBox(Localization::From(), this);
    grpCopyFrom->setObjectName(QStringLiteral("grpCopyFrom"));
    tbFromPath = new EditFieldEx(grpCopyFrom, QStringLiteral("tbFromPath"), false);
    CopyDialogParts::ShowOnly(tbFromPath);
    grpCopyTo = new QGroupBox(Localization::ToLabel(), this);
    grpCopyTo->setObjectName(QStringLiteral("grpCopyTo"));
    tbToPath = new EditFieldEx(grpCopyTo, QStringLiteral("tbToPath"), true);
    tbToPath->setFixedHeight(TagPathHeight);
    CopyDialogParts::ShowOnly(tbToPath);
    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    PushButton1->setAutoDefault(false);
    GroupBox1 = new QGroupBox(Localization::Comment(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    tbComment = new EditFieldEx(GroupBox1, QStringLiteral("tbComment"), true);
    lblRevision = MakeLabel(grpCopyFrom, QStringLiteral("lblRevision"), Localization::RevisionLabel());
    tbVersion = MakeLineEdit(grpCopyTo, QStringLiteral("tbVersion"));
    tbVersion->setFixedWidth(VersionWidth);
    StaticText1 = MakeLabel(grpCopyTo, QStringLiteral("StaticText1"), QStringLiteral("Version:"));
    StaticText1->setBuddy(tbVersion);
    StaticText2 = MakeLabel(grpCopyTo, QStringLiteral("StaticText2"), QStringLiteral("Final Path for tag:"));

    auto* from = new QVBoxLayout(grpCopyFrom);
    from->addWidget(tbFromPath);
    from->addWidget(lblRevision);
    auto* to = new QGridLayout(grpCopyTo);
    to->addWidget(StaticText1, 0, 0);
    to->addWidget(tbVersion, 0, 1);
    to->setColumnStretch(2, 1);
    to->addWidget(StaticText2, 1, 0, 1, 3);
    to->addWidget(tbToPath, 2, 0, 1, 3);
    auto* comment = new QVBoxLayout(GroupBox1);
    comment->addWidget(tbComment);
    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});
    auto* window = new QVBoxLayout(this);
    window->addWidget(grpCopyFrom);
    window->addWidget(grpCopyTo);
    window->addWidget(GroupBox1, 1);
    window->addLayout(buttons);
    setFixedSize(QSize(WindowWidth, WindowHeight).expandedTo(minimumSizeHint()));

    setTabOrder(tbVersion, tbComment);
    setTabOrder(tbComment, PushButton1);
    setTabOrder(PushButton1, btnOk);

    connect(btnOk, &QPushButton::clicked, this, &frmTag::btnOk_Action);
    connect(PushButton1, &QPushButton::clicked, this, &frmTag::PushButton1_Action);
    connect(tbVersion, &QLineEdit::textChanged, this, &frmTag::tbVersion_TextChange);
}

void frmTag::Open()
{
    tbFromPath->SetText(FromPath);
    tbVersion->setText(kPlaceholder);
    tbToPath->SetText(TagPath());
    lblRevision->setText(CopyDialogParts::RevisionLabel(m_Revision));
    tbVersion->setFocus();
    tbVersion->selectAll();
}

void frmTag::ShowModal() { exec(); }

QString frmTag::TagPath() const { return m_Destination + m_OriginalName + QLatin1Char(' ') + tbVersion->text(); }

void frmTag::tbVersion_TextChange()
{
    tbToPath->SetText(TagPath());
    const QString version = tbVersion->text();
    btnOk->setEnabled(!version.isEmpty() && version.compare(kPlaceholder, Qt::CaseInsensitive) != 0);
}

void frmTag::btnOk_Action()
{
    ToPath = tbToPath->Text();
    Comment = tbComment->Text();
    ModalResult = true;
    accept();
}

void frmTag::PushButton1_Action() { reject(); }
