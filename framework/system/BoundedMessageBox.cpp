#include "BoundedMessageBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QtMath>

namespace {
// A box with a long text takes this share of the screen's available height, which leaves room for
// the window's title bar and shows the window behind it.
constexpr int kHeightShareNumerator = 3;
constexpr int kHeightShareDenominator = 4;
// A text area is as wide as the text's longest line, within two thirds of the screen's width and
// this many pixels; longer lines wrap.
constexpr int kWidestTextArea = 720;

// The width that shows the longest line of `text` in `area` without wrapping, with the area's frame,
// margins and scroll bar.
int WidthOfLongestLine(const QPlainTextEdit& area, const QString& text)
{
    const QFontMetrics metrics(area.font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest + 2 * (area.frameWidth() + qCeil(area.document()->documentMargin())) +
        area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
}
}

BoundedMessageBox::BoundedMessageBox(QWidget* parent) : QMessageBox(parent) { setTextFormat(Qt::PlainText); }

void BoundedMessageBox::SetMessage(const QString& text) { setText(LineBreaks(text)); }

QString BoundedMessageBox::LineBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void BoundedMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event); // sizes the box to its text and places it
    if (!m_TextArea && height() > HeightBound())
        ShowTextInArea();
}

int BoundedMessageBox::HeightBound() const
{
    return screen()->availableGeometry().height() * kHeightShareNumerator / kHeightShareDenominator;
}

// Puts `to` in the grid's row of `from`, in its place. Without an icon it also takes the indent
// before the text, as the text area's frame marks it off (the explanation below follows, to stay in
// line with it).
void BoundedMessageBox::MoveInGrid(QGridLayout& grid, QWidget* from, QWidget* to) const
{
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    const int index = grid.indexOf(from);
    if (index < 0)
        return;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const int first = iconPixmap().isNull() ? 0 : column;
    grid.removeWidget(from);
    grid.addWidget(to, row, first, 1, grid.columnCount() - first);
}

// The area takes the place of the text's label. The box sizes itself to its layout (asked for through a
// layout request), first with an area of no height to learn what the rest takes, and is then placed
// again, over its parent and within the screen.
void BoundedMessageBox::ShowTextInArea()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || grid->indexOf(label) < 0)
        return; // a box laid out otherwise than Qt's own keeps its text as it is
    m_TextArea = new QPlainTextEdit(this);
    m_TextArea->setReadOnly(true);
    m_TextArea->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_TextArea->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_TextArea->setPlainText(text());
    const int widthBound = qMin(screen()->availableGeometry().width() * 2 / 3, kWidestTextArea);
    m_TextArea->setMinimumWidth(qMin(WidthOfLongestLine(*m_TextArea, text()), widthBound));
    m_TextArea->setFixedHeight(0);

    MoveInGrid(*grid, label, m_TextArea);
    label->hide();
    m_TextArea->show();
    if (auto* explanation = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        MoveInGrid(*grid, explanation, explanation);

    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    m_TextArea->setFixedHeight(HeightBound() - height());
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    adjustPosition(parentWidget());
}
