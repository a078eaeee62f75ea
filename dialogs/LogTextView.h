#pragma once
#include "LogRows.h"
#include "LogText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>

// A read-only view of the debug log's text, as a read-only text field with a vertical scroll bar
// shows it: long lines wrap at the view's width (at word boundaries, anywhere in a word longer
// than the width, never inside a character), and there is no sideways scrolling. Only the rows on
// the screen are laid out, so it shows a log of any size at once; it scrolls by rows, its top may
// stand inside a wrapped line, and its scroll bar counts segments of the text.
//
// It scrolls by wheel, scroll bar and keys (arrows, Page Up and Down, Home and End on the row as
// it shows, Ctrl with them; Space and Shift+Space turn a page); Ctrl with the wheel zooms. Text is
// selected by mouse (click, drag, Shift+click, double click for a word, triple click for a line)
// and by keyboard (Shift with the moves, Ctrl+A); Ctrl+C, the pop-up menu and the desktop's
// selection copy it. The caret blinks while the view has the focus. Nothing can be edited; Tab,
// Return and Escape are left to the window.
class LogTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogTextView(QWidget* parent = nullptr);

    // Shows these entries from the top; the view keeps them (shared, not copied).
    void SetEntries(const QStringList& entries);
    const LogText& Content() const { return m_Text; }

    qint64 CursorPosition() const { return m_Cursor.offset; }
    qint64 SelectionStart() const { return std::min(m_Anchor, m_Cursor.offset); }
    qint64 SelectionEnd() const { return std::max(m_Anchor, m_Cursor.offset); }
    QString SelectedText() const;
    // Selects from `anchor` to `cursor` and scrolls the cursor into view; equal places select nothing.
    void Select(qint64 anchor, qint64 cursor);
    // Selects the whole text where the view stands.
    void SelectAll();
    void Copy() const;

    // The offset of the first character shown at the top, and the rows that fit in the view whole.
    qint64 FirstVisibleOffset() const;
    int RowsPerPage() const;
    // The width at which rows wrap.
    int WrapWidth() const;
    // The row that holds `offset` (a place where a row wraps starts the next row).
    LogRows::Stretch RowAt(qint64 offset) const;
    // Where a character of the text stands in the viewport (the box of its glyphs), and the offset
    // shown at a point of it.
    QRect CharacterRect(qint64 offset) const;
    qint64 OffsetAt(const QPoint& viewportPoint) const;
    // Scrolls so that the characters from `from` on show, as much of them as fits.
    void ScrollTo(qint64 from);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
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
    using Row = LogRows::Row;
    using Caret = LogRows::Caret;

    // Handles a key that moves the cursor (with Shift, the selection); answers false for others.
    bool MoveByKey(const QKeyEvent& event);
    static bool IsViewKey(const QKeyEvent& event);
    // The caret `rows` rows down (up when negative) at the x the vertical moves keep.
    Caret Vertically(qint64 rows);
    qint64 WordStart(qint64 offset, bool forward) const;
    Caret CaretAt(const QPoint& viewportPoint) const;
    // Puts the cursor at `caret`; the selection then reaches from the anchor to it, or is dropped.
    void MoveCursor(Caret caret, bool select, bool keepX = false);
    void SelectWordAt(qint64 offset);
    void SelectLineAt(qint64 offset);
    // Repaints, shows the caret and tells a screen reader what moved or changed.
    void SelectionChanged();
    void RestartBlinking();
    QRect CursorRect() const;
    qint64 RowsFromTop(Row row) const;

    // Scrolling: the top row, kept within the rows that can stand at the top, and the scroll bar.
    void SetTop(Row top);
    void ScrollBy(qint64 rows);
    void ScrollToRow(Row row);
    void ScrollBarAction(int action);
    void UpdateScrollRange();
    // Lays the rows out anew for the view's font and width; the top row stays.
    void Relayout();
    void DrawSegment(QPainter& painter, const LogRows::Laid& laid, QPointF origin) const;
    void DragTo(const QPoint& viewportPoint);
    void DragScroll();

    LogText m_Text;
    LogRows m_Rows{m_Text};
    Row m_Top;
    Row m_LastTop; // the top row where the text's last row shows at the bottom
    bool m_SettingScrollBar = false;
    qreal m_WheelRows = 0;

    Caret m_Cursor;
    qint64 m_Anchor = 0;
    qreal m_PreferredX = -1;
    // What a screen reader was last told of the cursor and the selection.
    qint64 m_ToldCursor = 0;
    std::pair<qint64, qint64> m_ToldSelection;
    QBasicTimer m_Blink;
    bool m_CaretShown = true;

    bool m_Dragging = false;
    QPoint m_DragPoint;
    QBasicTimer m_DragScroll;
    qreal m_DragRows = 0;
    // A press soon after a double click, where it was, is a triple click (told by the events' times).
    bool m_AfterDoubleClick = false;
    ulong m_DoubleClickTime = 0;
    QPoint m_DoubleClickPoint;
};
