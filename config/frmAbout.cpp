/*
 * Builds the About dialog as a fixed 463 x 230 window of labels placed at set points on white,
 * with the product picture painted over the background after the base paint. The dialog filters
 * events on the maker's name label, so a mouse press on it opens the maker's web page. The Close
 * button closes the window. One helper makes every label: it sets the label's font size, black
 * text and place, and widens the label when its text needs more room.
 */
#include "frmAbout.h"

#include "app/images/Images.h"
#include "app/localization/Localization.h"
#include "framework/system/OpenUrl.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// A single-line label at its place; it grows to the right when the desktop's font needs more room
// than the layout gives, so no text is cut off.
QLabel* MakeLabel(QWidget* window, const QString& text, int pixelSize, const QRect& frame)
{
    auto* label = new QLabel(text, window);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setGeometry(frame);
    // sizeHint is the text's full single-line width in the chosen font. For example, a frame 100
    // wide whose text needs 112 pixels becomes 112 wide, while one whose text needs 90 stays 100.
    label->resize(std::max(frame.width(), label->sizeHint().width()), frame.height());
    return label;
}

// The version line: the program's version and the build it comes from.
QString VersionLine()
{
    // Both values come from macros defined at build time.
    return QStringLiteral("Rev. %1 (Build %2)").arg(QStringLiteral(VORLANE_VERSION), QStringLiteral(VORLANE_BUILD));
}

}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), m_Backdrop(Images::Vorlane())
{
    setWindowTitle(Localization::About2());
    setFixedSize(463, 230);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    StaticText1 = MakeLabel(this, QStringLiteral("Vorlane"), 18, {141, 6, 100, 20});
    StaticText2 = MakeLabel(this, QStringLiteral("Copyright \u00A9 2026"), 13, {141, 46, 166, 20});
    // The maker's name follows the rights notice on its line.
    const int makerLeft = 141 + StaticText2->fontMetrics().horizontalAdvance(StaticText2->text() + QLatin1Char(' '));
    // makerLeft is 141 plus the drawn width of the notice and one space, so the name starts just
    // after the notice in whatever font the desktop gives.
    StaticText3 = MakeLabel(this, QStringLiteral("Quenmark Software"), 13, {makerLeft, 46, 123, 20});
    QPalette link = StaticText3->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    StaticText3->setPalette(link);
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText3->setCursor(Qt::PointingHandCursor);
    // The dialog sees this label's events first; see eventFilter.
    StaticText3->installEventFilter(this);

    auto* Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Plain);
    Separator1->setGeometry(141, 87, 300, 1);

    StaticText4 = MakeLabel(this, VersionLine(), 13, {141, 168, 158, 20});
    StaticText4->setObjectName(QStringLiteral("StaticText4"));

    btnClose = new QPushButton(Localization::Close(), this);
    btnClose->setGeometry(366, 202, 80, 20);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // As the default button, Close is pressed by Enter.
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Action(); });

    StaticText5 = MakeLabel(this, QStringLiteral("All rights reserved."), 12, {141, 67, 132, 20});
    StaticText6 =
        MakeLabel(this,
                  QStringLiteral("Vorlane is provided by Quenmark Software \"as is\", without warranty of any "
                                 "kind. Quenmark Software is not liable for any damage that comes from "
                                 "using it."),
                  10, {141, 93, 300, 69});
    StaticText6->setWordWrap(true);
    StaticText6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Setting the geometry again after word wrap is on undoes MakeLabel's widening to the
    // single-line width, so the text wraps inside 300 x 69.
    StaticText6->setGeometry(141, 93, 300, 69);
}

void frmAbout::ShowModal() { exec(); }

QString frmAbout::MakerAddress() { return QStringLiteral("https://www.quenmark.com/"); }

void frmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_Backdrop) {
        // The picture is drawn after the base paint, so it lies over the white fill; the labels
        // are child widgets and paint on top of it.
        QPainter painter(this);
        painter.drawPixmap(0, 0, *m_Backdrop);
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the maker's name are handled here; every other event goes on to the base
    // filter.
    if (watched == StaticText3 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return StaticText3_MouseDown(at.x(), at.y());
    }
    return QDialog::eventFilter(watched, event);
}

bool frmAbout::StaticText3_MouseDown(int, int)
{
    OpenUrl(MakerAddress());
    // Returning false lets the press still reach the label after the page has been opened.
    return false;
}

// Escape closes the window just as well (the dialog's reject).
void frmAbout::btnClose_Action() { close(); }
