/*
 * Builds and runs the dialog that asks where the Subversion client lives. The constructor builds
 * the controls, then Open puts the style's warning picture in the canvas and the given path in the
 * field. OK copies the field into SubversionPath, adds a trailing slash and sets ModalResult
 * before closing; Cancel closes and leaves both as they were. A left press on the blue address
 * label is caught by the dialog's event filter and opens that address in the browser.
 */
#include "frmSubversionNotFound.h"

#include "app/localization/Localization.h"
#include "framework/system/OpenUrl.h"
#include "framework/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

// The label shows this address and a click opens the label's text, so both follow this one value.
const QString frmSubversionNotFound::DownloadPage = QStringLiteral("https://subversion.apache.org/packages.html");

namespace {
// Width of the text column, wide enough for the explanation in two lines per paragraph.
constexpr int TextColumnWidth = 364;
}

using Widgets::MakeButton;
using Widgets::MakeLabel;

// SubversionPath holds the given folder until Open copies it into the field.
frmSubversionNotFound::frmSubversionNotFound(const QString& path, QWidget* parent)
    : QDialog(parent), SubversionPath(path)
{
    CreateControls();
    Open();
    Widgets::FocusFirstField(*this);
}

void frmSubversionNotFound::CreateControls()
{
    setWindowTitle(QStringLiteral("Subversion was not found"));
    setModal(true);

    btnOk = MakeButton(this, QStringLiteral("btnOk"), Localization::OK());
    // OK is the default, so Enter in the path field accepts; Cancel does not become the default
    // when it is focused.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &frmSubversionNotFound::btnOk_Action);
    PushButton1 = MakeButton(this, QStringLiteral("PushButton1"), Localization::Cancel());
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &frmSubversionNotFound::PushButton1_Action);

    StaticText1 = MakeLabel(
        this, QStringLiteral("StaticText1"),
        QStringLiteral("Subversion was not found on this computer at its default location.\n\n"
                       "If Subversion is installed at alternate location then please specify the path to it."),
        true);
    tbUnixPathToSubversion = new QLineEdit(this);
    tbUnixPathToSubversion->setObjectName(QStringLiteral("tbUnixPathToSubversion"));
    StaticText2 = MakeLabel(this, QStringLiteral("StaticText2"), QStringLiteral("Path to Subversion:"), false);
    StaticText2->setBuddy(tbUnixPathToSubversion);
    StaticText3 = MakeLabel(
        this, QStringLiteral("StaticText3"),
        QStringLiteral("If Subversion is not yet installed on this machine then download and install Subversion from:"),
        true);
    // Drawn blue with a pointing hand so it reads as a link; the dialog filters the label's events
    // to catch presses on it.
    StaticText4 = MakeLabel(this, QStringLiteral("StaticText4"), DownloadPage, false);
    QPalette linkPalette = StaticText4->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    StaticText4->setPalette(linkPalette);
    StaticText4->setCursor(Qt::PointingHandCursor);
    StaticText4->installEventFilter(this);
    // A fixed 70 x 80 well for the 64 x 64 warning picture, kept out of the tab chain.
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setFixedSize(70, 80);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    // The controls keep their places when the window grows: the content sits in the top-left
    // corner and the extra room stays empty.
    auto* content = new QGridLayout;
    content->setHorizontalSpacing(12);
    content->setVerticalSpacing(8);
    // The picture spans the five text rows at the left; the texts take columns 1 and 2, and the
    // field's label and the field share row 1.
    content->addWidget(Canvas1, 0, 0, 5, 1, Qt::AlignLeft | Qt::AlignTop);
    content->addWidget(StaticText1, 0, 1, 1, 2);
    content->addWidget(StaticText2, 1, 1);
    content->addWidget(tbUnixPathToSubversion, 1, 2);
    // An 8 pixel gap separates the path row from the download text.
    content->addItem(new QSpacerItem(0, 8), 2, 1);
    content->addWidget(StaticText3, 3, 1, 1, 2);
    content->addWidget(StaticText4, 4, 1, 1, 2);
    content->setColumnMinimumWidth(1, 0);
    content->setColumnStretch(2, 1);
    // The two paragraphs' minimum widths set the text column's width, so they wrap at a fixed
    // width instead of following the window.
    StaticText1->setMinimumWidth(TextColumnWidth);
    StaticText3->setMinimumWidth(TextColumnWidth);

    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1, btnOk});
    content->addItem(new QSpacerItem(0, 12), 5, 1);
    // Below a 12 pixel gap, the button row spans all three columns.
    content->addLayout(buttons, 6, 0, 1, 3);

    auto* window = new QGridLayout(this);
    window->addLayout(content, 0, 0);
    window->setRowStretch(1, 1);
    window->setColumnStretch(1, 1);
    // SetMinimumSize keeps the window from shrinking below what the content needs.
    window->setSizeConstraint(QLayout::SetMinimumSize);

    // Tab moves from the path field to Cancel, then to OK.
    setTabOrder(tbUnixPathToSubversion, PushButton1);
    setTabOrder(PushButton1, btnOk);
}

void frmSubversionNotFound::Open()
{
    // The warning picture of the desktop's style, drawn at 64 x 64 into the canvas's top-left corner.
    const QPixmap icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(64, 64);
    Canvas1->setPixmap(icon);
    tbUnixPathToSubversion->setText(SubversionPath);
}

void frmSubversionNotFound::ShowModal() { exec(); }

void frmSubversionNotFound::btnOk_Action()
{
    // The folder is kept with a trailing slash: typing /usr/local/bin gives /usr/local/bin/, and
    // an empty field gives /.
    SubversionPath = tbUnixPathToSubversion->text();
    if (!SubversionPath.endsWith(QLatin1Char('/')))
        SubversionPath += QLatin1Char('/');
    // It is set before accept, so it is already true when ShowModal returns.
    ModalResult = true;
    accept();
}

// Cancel leaves ModalResult false and SubversionPath as it was given.
void frmSubversionNotFound::PushButton1_Action() { reject(); }

void frmSubversionNotFound::StaticText4_MouseDown() { OpenUrl(StaticText4->text()); }

bool frmSubversionNotFound::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press on the address label opens it; the event still goes on to the base class,
    // so the label's own handling is not skipped.
    if (watched == StaticText4 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        StaticText4_MouseDown();
    return QDialog::eventFilter(watched, event);
}
