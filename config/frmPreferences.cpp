// The Preferences window's controls and layout: four tab pages above Cancel and OK.
#include "frmPreferences.h"

#include "app/images/Images.h"
#include "app/localization/Localization.h"
#include "framework/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Widgets::MakeButton;
using Widgets::MakeCheckBox;
using Widgets::MakeGroupBox;
using Widgets::MakeLabel;
using Widgets::MakeLineEdit;
using Widgets::MakeRadioButton;

namespace {
// Opening size of the window in pixels, before the layout's own needs are taken into account.
constexpr int StartingWidth = 631;
constexpr int StartingHeight = 508;
// The illustrations of the two tags layouts are drawn at this size.
constexpr QSize IllustrationSize(260, 182);
// Minimum width of the tags folder name field; a stretch beside it keeps the field from widening
// with the window.
constexpr int TagsFolderFieldWidth = 150;

// A multi-line text field with a border and a vertical scroll bar; Tab moves the focus on.
QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& name)
{
    // Tab moves the focus instead of typing a tab character, so keyboard movement through the page
    // never stops in the field; the scroll bar shows even while the text fits, so the text width
    // does not jump as lines are added.
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    field->setTabChangesFocus(true);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return field;
}

// A label of fixed size that shows a picture from its top-left corner; when the picture tests
// false the label stays blank but keeps its size, so the grid of the tags group keeps its shape.
QLabel* MakeIllustration(QWidget* parent, const QString& name, const Picture& picture)
{
    auto* well = new QLabel(parent);
    well->setObjectName(name);
    well->setFixedSize(IllustrationSize);
    well->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (picture)
        well->setPixmap(*picture);
    return well;
}
}

// The controls are built and connected before Open fills them, so each fill raises a change signal
// that reruns CheckEnabled against the stored settings.
frmPreferences::frmPreferences(QWidget* parent) : QDialog(parent)
{
    CreateControls();
    Open();
    Widgets::FocusFirstField(*this);
}

// exec blocks until OK or Cancel closes the window; its result is not needed, as OK has already
// written the settings by then.
void frmPreferences::ShowModal() { exec(); }

void frmPreferences::CreateControls()
{
    setWindowTitle(Localization::Preferences2());
    setModal(true);
    setSizeGripEnabled(true);

    // The pages are added in tab order: Smart Tagging, External Tools, the type codes and
    // Subversion; index 0 shows the first one on opening.
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->addTab(CreateSmartTaggingPage(), Localization::SmartTagging());
    TabPanel1->addTab(CreateExternalToolsPage(), Localization::ExternalTools());
    TabPanel1->addTab(CreateTypeCodesPage(), Localization::MacSpecificIgnores());
    TabPanel1->addTab(CreateSubversionPage(), Localization::Subversion());
    TabPanel1->setCurrentIndex(0);

    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    // As the default button, OK is pressed by Enter from the single-line field; it starts disabled
    // until CheckEnabled finds a control that differs.
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, &frmPreferences::btnOk_Action);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    // Cancel does not become the default when it has the focus, so Enter still means OK.
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &frmPreferences::PushButton1_Action);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});
    auto* window = new QVBoxLayout(this);
    // Stretch factor 1 gives the tab pages all the height the window gains, and the button row
    // keeps its size.
    window->addWidget(TabPanel1, 1);
    window->addLayout(buttons);

    // Every change of a control may enable or disable OK.
    for (QPlainTextEdit* field : {tbCodes, tbPrefixScript})
        connect(field, &QPlainTextEdit::textChanged, this, &frmPreferences::CheckEnabled);
    // textChanged also fires on setText from Open, not only on typing.
    connect(tbTagsDirectoryNames, &QLineEdit::textChanged, this, &frmPreferences::CheckEnabled);
    // Both radio buttons of a group send toggled on each switch, so CheckEnabled runs twice; it
    // only recomputes, so the second run gives the same answer.
    for (QRadioButton* option : {optAppleFileMerge, optTextWrangler, optTagsOne, optTagsMany})
        connect(option, &QRadioButton::toggled, this, &frmPreferences::CheckEnabled);
    connect(chkHideSmartTags, &QCheckBox::toggled, this, &frmPreferences::CheckEnabled);

    // Each dimension is the larger of the opening size and the size hint: a hint of 700 x 450
    // gives 700 x 508.
    resize(QSize(StartingWidth, StartingHeight).expandedTo(sizeHint()));
}

// The page is made without a parent; addTab reparents it to the tab widget. Its controls go into
// the members that Open, CheckEnabled and btnOk_Action read.
QWidget* frmPreferences::CreateSmartTaggingPage()
{
    auto* page = new QWidget;
    StaticText3 = MakeLabel(page, QStringLiteral("StaticText3"),
                            QStringLiteral("The \"Smart Tagging\" feature is to make it easier to create tags in one "
                                           "step. This feature may not work for everyone depending on their "
                                           "Subversion structure. If it does not work then the normal Subversion way "
                                           "to create tags, \"Copy\" should be used."),
                            true);
    chkHideSmartTags =
        MakeCheckBox(page, QStringLiteral("chkHideSmartTags"), QStringLiteral("Hide the \"Smart Tagging\" feature"));

    // The two radio buttons share this group box as parent, which makes them exclusive of each
    // other.
    GroupBox3 = MakeGroupBox(page, QStringLiteral("GroupBox3"), QStringLiteral("My file Structure is like:"));
    optTagsOne =
        MakeRadioButton(GroupBox3, QStringLiteral("optTagsOne"), QStringLiteral("One Tags directory per product"));
    optTagsMany = MakeRadioButton(GroupBox3, QStringLiteral("optTagsMany"),
                                  QStringLiteral("One Tags directory for many products"));
    ImageWell1 = MakeIllustration(GroupBox3, QStringLiteral("ImageWell1"), Images::TagsOnePicture());
    ImageWell2 = MakeIllustration(GroupBox3, QStringLiteral("ImageWell2"), Images::TagsMultiPicture());
    // Each layout option sits above its picture; the empty third column takes the spare width, so
    // the two pictures stay side by side at the left.
    auto* layouts = new QGridLayout(GroupBox3);
    layouts->addWidget(optTagsOne, 0, 0);
    layouts->addWidget(optTagsMany, 0, 1);
    layouts->addWidget(ImageWell1, 1, 0);
    layouts->addWidget(ImageWell2, 1, 1);
    layouts->setColumnStretch(2, 1);
    layouts->setHorizontalSpacing(18);

    GroupBox4 = MakeGroupBox(page, QStringLiteral("GroupBox4"), QStringLiteral("My \"Tags\" directories are called:"));
    tbTagsDirectoryNames = MakeLineEdit(GroupBox4, QStringLiteral("tbTagsDirectoryNames"));
    tbTagsDirectoryNames->setMinimumWidth(TagsFolderFieldWidth);
    // The stretch after the field keeps it at its own width at the left of the group.
    auto* name = new QHBoxLayout(GroupBox4);
    name->addWidget(tbTagsDirectoryNames);
    name->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(StaticText3);
    layout->addWidget(chkHideSmartTags);
    layout->addWidget(GroupBox3);
    layout->addWidget(GroupBox4);
    // The final stretch keeps the groups at the top when the page is taller than they need.
    layout->addStretch(1);
    return page;
}

// optAppleFileMerge stands for stored tool 0 and optTextWrangler for any other value, as Open and
// ComparisonToolDiffers read them; both share GroupBox1, so only one can be checked.
QWidget* frmPreferences::CreateExternalToolsPage()
{
    auto* page = new QWidget;
    GroupBox1 = MakeGroupBox(page, QStringLiteral("GroupBox1"), QStringLiteral("Visual File Comparison Tool:"));
    // Comparison tool 0 is Meld, which also serves manual merges; any other value is KDiff3.
    optAppleFileMerge = MakeRadioButton(GroupBox1, QStringLiteral("optAppleFileMerge"), QStringLiteral("Meld"));
    optTextWrangler = MakeRadioButton(GroupBox1, QStringLiteral("optTextWrangler"), QStringLiteral("KDiff3"));
    StaticText4 = MakeLabel(GroupBox1, QStringLiteral("StaticText4"),
                            QStringLiteral("In this version KDiff3 can only be used when comparing to version. When "
                                           "doing a manual merge then Meld is used regardless if KDiff3 is selected "
                                           "here."),
                            true);
    auto* tools = new QVBoxLayout(GroupBox1);
    tools->addWidget(optAppleFileMerge);
    tools->addWidget(optTextWrangler);
    tools->addWidget(StaticText4);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    return page;
}

// The type codes field takes all the spare height of the page, between its caption and the notes
// below.
QWidget* frmPreferences::CreateTypeCodesPage()
{
    auto* page = new QWidget;
    StaticText2 = MakeLabel(page, QStringLiteral("StaticText2"), Localization::FourLetterTypeCodes());
    tbCodes = MakeTextArea(page, QStringLiteral("tbCodes"));
    // The buddy lets the label's shortcut, where its text has one, move the focus to the field.
    StaticText2->setBuddy(tbCodes);
    StaticText1 = MakeLabel(page, QStringLiteral("StaticText1"), Localization::IgnoreMaskNotes(), true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(StaticText2);
    layout->addWidget(tbCodes, 1);
    layout->addWidget(StaticText1);
    return page;
}

// The prefix script field fills the page above the button that opens the user's Subversion
// configuration file; that button is not auto-default, so Enter still reaches OK.
QWidget* frmPreferences::CreateSubversionPage()
{
    auto* page = new QWidget;
    GroupBox2 = MakeGroupBox(page, QStringLiteral("GroupBox2"), QStringLiteral("Prefix Script"));
    tbPrefixScript = MakeTextArea(GroupBox2, QStringLiteral("tbPrefixScript"));
    auto* script = new QVBoxLayout(GroupBox2);
    script->addWidget(tbPrefixScript);

    PushButton2 = MakeButton(page, QStringLiteral("PushButton2"), Localization::EditSubversionConfigFile());
    PushButton2->setAutoDefault(false);
    connect(PushButton2, &QPushButton::clicked, this, &frmPreferences::PushButton2_Action);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(GroupBox2, 1);
    layout->addWidget(PushButton2);
    return page;
}
