/*
 * Gives screen readers a text interface to the log view: Install registers a factory once, and Qt
 * asks it for an interface for each widget whose class name is LogTextView. Every answer is read
 * from the view when asked, the text through Content() and the caret and selection through the
 * view, so nothing is kept here between calls. Offsets are qint64 in the text but int in Qt's
 * interface, so outgoing ones are clamped. The text queries share Piece, which finds the
 * character, word, row or line around an offset, and the before and after queries call it on a
 * neighbouring offset.
 */
#include "LogTextAccessible.h"

#include "LineBoundaries.h"
#include "LogTextView.h"

#include <algorithm>
#include <climits>

namespace {

QAccessibleInterface* MakeForLogView(const QString& className, QObject* object)
{
    // The class-name check is what makes the static_cast to LogTextView hold.
    if (className == QLatin1String("LogTextView") && object && object->isWidgetType())
        return new LogTextAccessible(static_cast<LogTextView*>(object));
    return nullptr;
}

// Qt's text interface counts in int: offsets beyond its range are reported as INT_MAX, negative
// ones as 0.
int Clamped(qint64 value) { return int(std::clamp<qint64>(value, 0, INT_MAX)); }

} // namespace

LogTextAccessible::LogTextAccessible(LogTextView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

void LogTextAccessible::Install()
{
    // A function-local static runs its initializer once, so calling Install for every view
    // registers the factory only one time.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForLogView);
        return true;
    }();
    Q_UNUSED(installed);
}

LogTextView& LogTextAccessible::View() const { return *static_cast<LogTextView*>(widget()); }

QAccessible::State LogTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString LogTextAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return View().Content().Text();
    return QAccessibleWidget::text(kind);
}

void* LogTextAccessible::interface_cast(QAccessible::InterfaceType kind)
{
    if (kind == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
}

void LogTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    // There is at most one selection, index 0, and only when it is not empty; otherwise both ends
    // are reported as 0.
    const bool selected = selectionIndex == 0 && selectionCount() == 1;
    *startOffset = selected ? Clamped(View().SelectionStart()) : 0;
    *endOffset = selected ? Clamped(View().SelectionEnd()) : 0;
}

int LogTextAccessible::selectionCount() const { return View().SelectionStart() < View().SelectionEnd() ? 1 : 0; }

void LogTextAccessible::addSelection(int startOffset, int endOffset) { View().Select(startOffset, endOffset); }

void LogTextAccessible::removeSelection(int selectionIndex)
{
    // Removing the selection collapses it to the cursor's position.
    if (selectionIndex == 0)
        View().Select(View().CursorPosition(), View().CursorPosition());
}

void LogTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        View().Select(startOffset, endOffset);
}

int LogTextAccessible::cursorPosition() const { return Clamped(View().CursorPosition()); }

void LogTextAccessible::setCursorPosition(int position) { View().Select(position, position); }

QString LogTextAccessible::text(int startOffset, int endOffset) const
{
    return View().Content().Text(startOffset, endOffset);
}

int LogTextAccessible::characterCount() const { return Clamped(View().Content().Length()); }

std::pair<int, int> LogTextAccessible::Piece(int offset, QAccessible::TextBoundaryType boundary) const
{
    const LogText& text = View().Content();
    const int length = characterCount();
    if (boundary == QAccessible::NoBoundary)
        return {0, length};
    // Outside the text the piece is empty, at the offset itself.
    if (offset < 0 || offset >= length)
        return {offset, offset};
    const LogText::Line line = text.LineOf(offset);
    const int start = int(line.start);
    const int column = offset - start;
    // A column at the line's length means the offset is the line's own line end, read as one
    // character.
    const bool lineEnd = column >= line.text.size();
    switch (boundary) {
    case QAccessible::CharBoundary: {
        if (lineEnd)
            return {offset, offset + 1};
        // A surrogate pair is one character of two UTF-16 units; a lone surrogate stays a piece of
        // one unit.
        const bool pair = line.text[column].isHighSurrogate() && column + 1 < line.text.size() &&
            line.text[column + 1].isLowSurrogate();
        return {offset, offset + (pair ? 2 : 1)};
    }
    case QAccessible::WordBoundary: {
        if (lineEnd)
            return {offset, offset + 1};
        // WordAt works in the line's own columns; adding the line's start turns them into text
        // offsets.
        const auto [begin, end] = LineBoundaries::WordAt(line.text, column);
        return {start + int(begin), start + int(end)};
    }
    case QAccessible::LineBoundary: { // the row as it shows, with its line end
        const LogRows::Stretch row = View().RowAt(offset);
        // Example: a row that ends a line and spans offsets 0 to 40 gives [0, 41), while a row
        // that wraps gives its stretch alone.
        return {int(row.start), int(row.end) + (row.endsLine ? 1 : 0)};
    }
    default: // a sentence or a paragraph: the line with its line end
        return {start, start + int(line.text.size()) + 1};
    }
}

QString LogTextAccessible::Answer(std::pair<int, int> piece, int* startOffset, int* endOffset) const
{
    *startOffset = piece.first;
    *endOffset = piece.second;
    return text(piece.first, piece.second);
}

QString LogTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const
{
    return Answer(Piece(offset, boundary), startOffset, endOffset);
}

QString LogTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                            int* endOffset) const
{
    // The piece before is the one holding the character just before this piece's start; at the
    // text's start there is none, so the answer is empty at 0.
    const int start = Piece(offset, boundary).first;
    return Answer(start > 0 ? Piece(start - 1, boundary) : std::pair{0, 0}, startOffset, endOffset);
}

QString LogTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                           int* endOffset) const
{
    const int end = Piece(offset, boundary).second;
    const int length = characterCount();
    // The piece after starts where this one ends; at the text's end the answer is empty at the
    // length.
    return Answer(end < length ? Piece(end, boundary) : std::pair{length, length}, startOffset, endOffset);
}

QRect LogTextAccessible::characterRect(int offset) const
{
    // Qt expects screen coordinates, while the view's box is in viewport coordinates, so its
    // corner is mapped to global.
    const QRect inView = View().CharacterRect(offset);
    return QRect(View().viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

int LogTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inView = View().viewport()->mapFromGlobal(point);
    // A point outside the viewport holds no character: -1.
    if (!View().viewport()->rect().contains(inView))
        return -1;
    return Clamped(View().OffsetAt(inView));
}

void LogTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The start is scrolled to last, so its call is the last to act on the view.
    View().ScrollTo(endIndex);
    View().ScrollTo(startIndex);
}

QString LogTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One look for the whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
