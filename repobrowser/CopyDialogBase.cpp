/*
 * Builds the part that the copy dialogs share, in a fixed order: a dialog calls
 * CreateSharedControls, makes its own To-group controls, hands their layout to LayOutWindow, fills
 * the fields with ShowPaths, and closes through Accept on OK. Accept copies the To field and the
 * comment into the public results. Cancel rejects and leaves them and ModalResult untouched. OK
 * starts disabled and is connected to nothing here.
 */
#include "CopyDialogBase.h"

#include "EditFieldEx.h"
#include "app/localization/Localization.h"
#include "framework/ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Makes a field read-only with the light grey background of fields that only show a value.
void ShowOnly(EditFieldEx* field)
{
    field->SetReadOnly(true);
    QPalette palette = field->Field()->palette();
    palette.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
    field->Field()->setPalette(palette);
}

} // namespace

CopyDialogBase::CopyDialogBase(const QString& fromPath, const QString& toPath, int revision)
    : FromPath(fromPath), ToPath(toPath), m_Revision(revision)
{}

void CopyDialogBase::ShowModal() { exec(); }

QString CopyDialogBase::LastName(const QString& url)
{
    // Example: "a/b/" splits into "a", "b" and an empty last field, giving "b"; "a/b" gives "b";
    // "/" gives the empty field before the slash.
    const QStringList fields = url.split(QLatin1Char('/'));
    if (url.endsWith(QLatin1Char('/')))
        return fields.size() >= 2 ? fields[fields.size() - 2] : QString();
    // split always returns at least one field, so an empty url yields an empty name.
    return fields.last();
}

void CopyDialogBase::CreateSharedControls(const QString& title, bool multiLineTo)
{
    setWindowTitle(title);
    grpCopyFrom = new QGroupBox(Localization::From(), this);
    grpCopyFrom->setObjectName(QStringLiteral("grpCopyFrom"));
    tbFromPath = new EditFieldEx(grpCopyFrom, QStringLiteral("tbFromPath"), false);
    ShowOnly(tbFromPath);
    grpCopyTo = new QGroupBox(Localization::ToLabel(), this);
    grpCopyTo->setObjectName(QStringLiteral("grpCopyTo"));
    tbToPath = new EditFieldEx(grpCopyTo, QStringLiteral("tbToPath"), multiLineTo);
    ShowOnly(tbToPath);
    btnOk = Widgets::MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    PushButton1 = Widgets::MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    // Cancel never takes over Enter when it has the focus; Enter stays with the default OK button.
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::reject);
    GroupBox1 = new QGroupBox(Localization::Comment(), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    tbComment = new EditFieldEx(GroupBox1, QStringLiteral("tbComment"), true);
    // Tab moves on, as from every other log message; it types no tab into the message.
    tbComment->TextField()->setTabChangesFocus(true);
    lblRevision = Widgets::MakeLabel(grpCopyFrom, QStringLiteral("lblRevision"), Localization::RevisionLabel());
}

void CopyDialogBase::LayOutWindow(QLayout* toContent, int width, int height)
{
    auto* from = new QVBoxLayout(grpCopyFrom);
    from->addWidget(tbFromPath);
    from->addWidget(lblRevision);
    grpCopyTo->setLayout(toContent);
    auto* comment = new QVBoxLayout(GroupBox1);
    comment->addWidget(tbComment);
    auto* window = new QVBoxLayout(this);
    window->addWidget(grpCopyFrom);
    window->addWidget(grpCopyTo);
    // Stretch 1 gives the comment group all the extra height.
    window->addWidget(GroupBox1, 1);
    window->addLayout(Widgets::ButtonRow({PushButton1, btnOk}));
    // Example: 400×300 with a minimum size hint of 420×280 becomes a fixed 420×300.
    setFixedSize(QSize(width, height).expandedTo(minimumSizeHint()));
}

void CopyDialogBase::ShowPaths()
{
    tbFromPath->SetText(FromPath);
    tbToPath->SetText(ToPath);
    lblRevision->setText(Localization::RevisionLabel() + QLatin1Char(' ') +
                         (m_Revision == -1 ? Localization::Head() : QString::number(m_Revision)));
}

void CopyDialogBase::Accept()
{
    // ToPath is written only here, so after Cancel it keeps the constructor's value.
    ToPath = tbToPath->Text();
    Comment = tbComment->Text();
    // Set before accept() so that the flag is in place when exec returns.
    ModalResult = true;
    accept();
}
