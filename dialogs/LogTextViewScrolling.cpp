// Scrolling the debug log's view: the top row may stand inside a wrapped line; the scroll bar
// counts segments of the text, and its steps and pages move by rows.
#include "LogTextView.h"

#include <QApplication>
#include <QScrollBar>
#include <climits>

void LogTextView::SetTop(Row top)
{
    m_Top = std::min(top, m_LastTop);
    m_SettingScrollBar = true;
    verticalScrollBar()->setValue(int(std::min<qsizetype>(m_Top.segment, INT_MAX)));
    m_SettingScrollBar = false;
    viewport()->update();
}

void LogTextView::ScrollBy(qint64 rows) { SetTop(m_Rows.Moved(m_Top, rows)); }

void LogTextView::ScrollToRow(Row row)
{
    const int rows = RowsPerPage();
    if (row < m_Top)
        SetTop(row);
    else if (row > m_Rows.Moved(m_Top, rows - 1))
        SetTop(m_Rows.Moved(row, -(rows - 1)));
}

// The scroll bar's arrows, its trough and Space step by rows and pages of rows; the top row's
// segment then becomes the bar's value.
void LogTextView::ScrollBarAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollBy(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollBy(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollBy(RowsPerPage());
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollBy(-RowsPerPage());
        break;
    default:
        return;
    }
    verticalScrollBar()->setSliderPosition(verticalScrollBar()->value());
}

// The bar moved by its user (dragged, or by the wheel over it): the view shows its segment from
// its first row, and at the bar's end the last page.
void LogTextView::scrollContentsBy(int, int)
{
    if (m_SettingScrollBar)
        return;
    const int value = verticalScrollBar()->value();
    if (value >= verticalScrollBar()->maximum())
        m_Top = m_LastTop;
    else if (value != m_Top.segment)
        m_Top = {value, 0};
    viewport()->update();
}

void LogTextView::UpdateScrollRange()
{
    const int rows = RowsPerPage();
    m_LastTop = m_Rows.Moved(m_Rows.Last(), -(rows - 1));
    m_SettingScrollBar = true;
    verticalScrollBar()->setRange(0, int(std::min<qsizetype>(m_LastTop.segment, INT_MAX)));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    m_SettingScrollBar = false;
    SetTop(m_Top);
}

void LogTextView::Relayout()
{
    const qint64 top = FirstVisibleOffset();
    m_Rows.SetLayout(font(), WrapWidth());
    m_Top = m_Rows.RowOf({top, false});
    UpdateScrollRange();
    viewport()->update();
}

void LogTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (WrapWidth() != m_Rows.Width())
        Relayout();
    else
        UpdateScrollRange();
}

void LogTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Relayout();
}
