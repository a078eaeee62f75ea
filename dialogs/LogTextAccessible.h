#pragma once
#include <QAccessibleWidget>

class LogTextView;

// What a screen reader reads of the debug log's view: a read-only multi-line text, its cursor and
// selection, read in pieces (a character, a word, a row); the whole log is joined only when the
// reader asks for all of it.
class LogTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LogTextAccessible(LogTextView* view);

    // Makes Qt's accessibility hand out this entry for every view of the log; once is enough.
    static void Install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType kind) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    LogTextView& View() const;
    // The piece of the text of that kind that holds `offset`, as [start, end).
    std::pair<int, int> Piece(int offset, QAccessible::TextBoundaryType boundary) const;
    QString Answer(std::pair<int, int> piece, int* startOffset, int* endOffset) const;
};
