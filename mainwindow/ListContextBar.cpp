#include "mainwindow/ListContextBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// Rows 1 to 10 fade from FCFCFC to F3F3F3 by one step a row; the rows below are E8E8E8.
constexpr int kFadingRows = 10;
constexpr QRgb kFirstFadingColour = 0xFCFCFC;
constexpr QRgb kFadeStep = 0x010101;
constexpr QRgb kLowerColour = 0xE8E8E8;

// Notes whether any widget got a release of a mouse button while it is installed: a pop-up menu
// shown by a ButtonDown handler takes the release of the press that opened it.
class ReleaseWatch : public QObject {
public:
    ReleaseWatch() { qApp->installEventFilter(this); }
    ~ReleaseWatch() override { qApp->removeEventFilter(this); }
    ReleaseWatch(const ReleaseWatch&) = delete;
    ReleaseWatch& operator=(const ReleaseWatch&) = delete;

    bool Seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            Seen = true;
        return false;
    }
};
} // namespace

ListContextBar::ListContextBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ListContextBar::OpenControl()
{
    if (m_Opened)
        return;
    m_Opened = true;
    HasDefaultButtons = true;
    QPointer<ListContextBar> alive(this);
    if (Open)
        Open();
    if (!alive)
        return;
    Buttons.clear();
    if (HasDefaultButtons) {
        Buttons.emplace_back(0, ListContextBarButton::Cross);
        Buttons.emplace_back(29, ListContextBarButton::Operations);
    }
}

QPoint ListContextBar::TextPosition(int barWidth, double textWidth, int ascent)
{
    return QPoint(static_cast<int>(barWidth / 2.0 - textWidth / 2.0), ascent + 4);
}

void ListContextBar::showEvent(QShowEvent* event)
{
    OpenControl();
    QWidget::showEvent(event);
}

void ListContextBar::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    FillBackground(g);
    for (const ListContextBarButton& button : Buttons)
        button.Draw(g);
    if (Text.isEmpty())
        return;
    const QFontMetricsF metrics(font());
    g.setPen(Qt::black);
    g.drawText(TextPosition(width(), metrics.horizontalAdvance(Text), fontMetrics().ascent()), Text);
}

void ListContextBar::FillBackground(QPainter& g) const
{
    const int bandWidth = width() - 1;
    for (int y = 1; y <= kFadingRows; ++y)
        g.fillRect(1, y, bandWidth, 1, QColor::fromRgb(kFirstFadingColour - kFadeStep * static_cast<QRgb>(y - 1)));
    g.fillRect(1, kFadingRows + 1, bandWidth, kHeight - kFadingRows, QColor::fromRgb(kLowerColour));
}

void ListContextBar::mousePressEvent(QMouseEvent* event)
{
    // Another mouse button pressed during a press changes nothing: the press goes on and ends with
    // the release of its own button.
    if (event->button() != Qt::LeftButton)
        return;
    // A new press means the last one is over, also when its release went elsewhere.
    if (SelectedButton)
        SelectedButton->IsDown = false;
    SelectedButton = nullptr;
    const QPoint at = event->position().toPoint();
    for (int index = 0; index < static_cast<int>(Buttons.size()); ++index) {
        ListContextBarButton& button = Buttons[static_cast<size_t>(index)];
        if (!button.HitTest(at.x(), at.y()))
            continue;
        button.MouseDown(at.x(), at.y());
        SelectedButton = &button;
        SelectedButtonIndex = index;
        repaint();
        if (!ButtonDown)
            return;
        QPointer<ListContextBar> alive(this);
        ReleaseWatch watch;
        ButtonDown(button, index);
        // The handler's pop-up took the release: this press is over, without a click.
        if (alive && watch.Seen)
            EndPress();
        return;
    }
}

void ListContextBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!SelectedButton)
        return;
    const QPoint at = event->position().toPoint();
    const bool inside = SelectedButton->HitTest(at.x(), at.y());
    if (inside != SelectedButton->IsDown) {
        SelectedButton->IsDown = inside;
        repaint();
    }
}

void ListContextBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!SelectedButton || event->button() != Qt::LeftButton)
        return;
    ListContextBarButton& button = *SelectedButton;
    const QPoint at = event->position().toPoint();
    QPointer<ListContextBar> alive(this);
    if (button.HitTest(at.x(), at.y()) && ButtonClick)
        ButtonClick(button, SelectedButtonIndex);
    if (alive)
        EndPress();
}

void ListContextBar::EndPress()
{
    if (SelectedButton)
        SelectedButton->IsDown = false;
    SelectedButton = nullptr;
    repaint();
}
