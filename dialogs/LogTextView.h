#pragma once
#include "LogText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>

class QTextLayout;

// A read-only view of the debug log's text that lays out only the rows on the screen, so that it
// shows a log of any size at once. It scrolls by wheel, scroll bars and keys (arrows, Page Up and
// Down, Home and End, Ctrl with them; Space and Shift+Space turn a page); long lines scroll
// sideways; Ctrl with the wheel zooms. Text is selected by mouse
// (click, drag, Shift+click, double click for a word, triple click for a row) and by keyboard
// (Shift with the moves, Ctrl+A); Ctrl+C, the pop-up menu and the desktop's selection copy it.
// Nothing can be edited; Tab, Return and Escape are left to the window.
class LogTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogTextView(QWidget* parent = nullptr);

    // Shows these entries from the top; the view keeps them (shared, not copied).
    void SetEntries(const QStringList& entries);
    const LogText& Content() const { return m_Text; }

    qint64 CursorPosition() const { return m_Cursor; }
    qint64 SelectionStart() const { return std::min(m_Anchor, m_Cursor); }
    qint64 SelectionEnd() const { return std::max(m_Anchor, m_Cursor); }
    QString SelectedText() const;
    // Selects from `anchor` to `cursor` and scrolls the cursor into view; equal places select nothing.
    void Select(qint64 anchor, qint64 cursor);
    void SelectAll();
    void Copy() const;

    // The row shown at the top, and the rows that fit in the view whole.
    qsizetype FirstVisibleRow() const;
    int RowsPerPage() const;
    // Where a character of the text stands in the view, and the offset shown at a point of it.
    QRect CharacterRect(qint64 offset) const;
    qint64 OffsetAt(const QPoint& viewportPoint) const;
    // Scrolls so that the characters from `from` on show, as much of them as fits.
    void ScrollTo(qint64 from);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Handles a key that moves the cursor (with Shift, the selection); answers false for others.
    bool MoveByKey(const QKeyEvent& event);
    static bool IsViewKey(const QKeyEvent& event);
    qint64 NextCharacter(qint64 offset) const;
    qint64 PreviousCharacter(qint64 offset) const;
    qint64 WordStart(qint64 offset, bool forward) const;
    qint64 AtRowAndX(qsizetype row, int x) const;
    int XOf(qint64 offset) const;
    // Puts the cursor at `offset`; the selection then reaches from the anchor to it, or is dropped.
    void MoveCursor(qint64 offset, bool select, bool keepX = false);
    void SelectWordAt(qint64 offset);
    void SelectionChanged();
    void EnsureCursorVisible();
    void UpdateScrollRanges();
    void GrowWidth(int rowWidth, bool painting);
    // Lays out one row's characters on a single line, as the view shows them.
    void LayOut(QTextLayout& layout, QStringView rowText) const;
    void MeasureLongestRow();
    void DrawRow(QPainter& painter, qsizetype row, int top, bool withCursor);
    int RowHeight() const;
    void DragTo(const QPoint& viewportPoint);

    LogText m_Text;
    qint64 m_Cursor = 0;
    qint64 m_Anchor = 0;
    int m_PreferredX = -1;
    int m_WidestRow = 0;
    bool m_Dragging = false;
    QPoint m_DragPoint;
    QBasicTimer m_DragScroll;
    // A press soon after a double click, where it was, is a triple click (told by the events' times).
    bool m_AfterDoubleClick = false;
    ulong m_DoubleClickTime = 0;
    QPoint m_DoubleClickPoint;
};
