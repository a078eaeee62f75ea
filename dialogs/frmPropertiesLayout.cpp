// The File Information window's controls and their arrangement.
#include "app/localization/Localization.h"
#include "dialogs/frmProperties.h"
#include "framework/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The window's starting size in pixels; the layouts below spread any extra size.
constexpr int WindowWidth = 533;
constexpr int WindowHeight = 569;

// A label whose text the window fills and the user may select.
QLabel* MakeValue(QWidget* parent, const QString& name)
{
    // Text starts empty; Open fills it after placement.
    QLabel* label = Widgets::MakeLabel(parent, name, QString());
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

using Widgets::MakeButton;
using Widgets::MakeLabel;

void frmProperties::CreateControls()
{
    setWindowTitle(Localization::FileInformation());
    setModal(true);
    resize(WindowWidth, WindowHeight);

    GroupBox1 = Widgets::MakeGroupBox(this, QStringLiteral("GroupBox1"), Localization::LastChanged());
    GroupBox2 = Widgets::MakeGroupBox(this, QStringLiteral("GroupBox2"), Localization::Information());
    StaticText1 = MakeLabel(GroupBox2, QStringLiteral("StaticText1"), Localization::URL());
    tbUrl = Widgets::MakeLineEdit(GroupBox2, QStringLiteral("tbUrl"));
    tbUrl->setReadOnly(true);
    StaticText2 = MakeLabel(GroupBox2, QStringLiteral("StaticText2"), Localization::RevisionLabel());
    StaticText3 = MakeLabel(GroupBox1, QStringLiteral("StaticText3"), Localization::AuthorLabel());
    StaticText5 = MakeLabel(GroupBox1, QStringLiteral("StaticText5"), Localization::RevisionLabel());
    StaticText6 = MakeLabel(GroupBox1, QStringLiteral("StaticText6"), QStringLiteral("Date:"));
    GroupBox3 = Widgets::MakeGroupBox(this, QStringLiteral("GroupBox3"), Localization::IgnoreMask());
    GroupBox4 = Widgets::MakeGroupBox(this, QStringLiteral("GroupBox4"), Localization::Properties());

    lstProperties = new QTreeWidget(GroupBox4);
    lstProperties->setObjectName(QStringLiteral("lstProperties"));
    lstProperties->setColumnCount(2);
    lstProperties->setHeaderLabels({Localization::KeyProperty(), Localization::Value()});
    // Sections cannot be dragged; LoadProperties sizes the name column and the value column
    // stretches.
    lstProperties->header()->setSectionResizeMode(QHeaderView::Fixed);
    lstProperties->header()->setStretchLastSection(true);
    lstProperties->header()->setSectionsClickable(false);
    lstProperties->setRootIsDecorated(false);
    lstProperties->setSelectionMode(QAbstractItemView::SingleSelection);
    lstProperties->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstProperties->setDragEnabled(false);

    tbIgnoreMask = new QPlainTextEdit(GroupBox3);
    tbIgnoreMask->setObjectName(QStringLiteral("tbIgnoreMask"));
    tbIgnoreMask->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tbIgnoreMask->setTabChangesFocus(true);

    // The values can be selected with the mouse so they can be copied, but not edited.
    lblLastChangedRevision = MakeValue(GroupBox1, QStringLiteral("lblLastChangedRevision"));
    lblAuthor = MakeValue(GroupBox1, QStringLiteral("lblAuthor"));
    lblDate = MakeValue(GroupBox1, QStringLiteral("lblDate"));
    lblCurrentRevision = MakeValue(GroupBox2, QStringLiteral("lblCurrentRevision"));

    btnShowLog = MakeButton(this, QStringLiteral("btnShowLog"), Localization::ShowLog());
    // Neither button becomes the default on focus; keyPressEvent also swallows Return.
    btnShowLog->setAutoDefault(false);
    chkNeedsExclusiveLocking = Widgets::MakeCheckBox(GroupBox4, QStringLiteral("chkNeedsExclusiveLocking"),
                                                     Localization::FileNeedsExclusiveLock());
    // Open shows the box only for a file.
    chkNeedsExclusiveLocking->setVisible(false);
    btnClose = MakeButton(this, QStringLiteral("btnClose"), Localization::Close());
    btnClose->setAutoDefault(false);

    connect(btnShowLog, &QPushButton::clicked, this, &frmProperties::btnShowLog_Action);
    // toggled also fires when LoadProperties calls setChecked, which is why that handler checks
    // IsUpdating.
    connect(chkNeedsExclusiveLocking, &QCheckBox::toggled, this, &frmProperties::chkNeedsExclusiveLocking_Action);
    connect(btnClose, &QPushButton::clicked, this, &frmProperties::btnClose_Action);
}

void frmProperties::PlaceControls()
{
    auto* information = new QGridLayout(GroupBox2);
    information->addWidget(StaticText1, 0, 0);
    information->addWidget(tbUrl, 0, 1);
    information->addWidget(StaticText2, 1, 0);
    information->addWidget(lblCurrentRevision, 1, 1);
    // The value column takes all extra width; the label column stays at its minimum.
    information->setColumnStretch(1, 1);

    auto* lastChanged = new QGridLayout(GroupBox1);
    lastChanged->addWidget(StaticText5, 0, 0);
    lastChanged->addWidget(lblLastChangedRevision, 0, 1);
    lastChanged->addWidget(StaticText3, 1, 0);
    lastChanged->addWidget(lblAuthor, 1, 1);
    lastChanged->addWidget(StaticText6, 2, 0);
    lastChanged->addWidget(lblDate, 2, 1);
    lastChanged->setColumnStretch(1, 1);
    // The values of both groups line up.
    const int labelColumn =
        qMax(StaticText1->sizeHint().width(), qMax(StaticText2->sizeHint().width(), StaticText3->sizeHint().width()));
    information->setColumnMinimumWidth(0, labelColumn);
    lastChanged->setColumnMinimumWidth(0, labelColumn);

    auto* properties = new QVBoxLayout(GroupBox4);
    properties->addWidget(lstProperties);
    properties->addWidget(chkNeedsExclusiveLocking);

    auto* mask = new QVBoxLayout(GroupBox3);
    mask->addWidget(tbIgnoreMask);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnShowLog);
    // The stretch pushes Show Log to the left edge and Close to the right.
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto* window = new QVBoxLayout(this);
    window->addWidget(GroupBox2);
    window->addWidget(GroupBox1);
    // Extra height is shared 3 to 2 between properties and ignore mask: 100 spare pixels give
    // about 60 and 40, and the other rows keep their height.
    window->addWidget(GroupBox4, 3);
    window->addWidget(GroupBox3, 2);
    window->addLayout(buttons);
}
