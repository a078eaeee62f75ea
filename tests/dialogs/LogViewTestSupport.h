#pragma once
// Helpers of the debug log view's tests: the view shown and focused, keys pressed at the focused
// control as a user's arrive, and the rows of a line as the view shows them.
#include "dialogs/LogTextView.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace LogViewTest {

// The log as one text: every entry with its CR LF, CR and LF as LF, followed by three LF.
inline QString Joined(const QStringList& entries)
{
    QString text;
    for (QString entry : entries) {
        entry.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        entry.replace(u'\r', u'\n');
        text += entry + QStringLiteral("\n\n\n");
    }
    return text;
}

// A status run and its answer, `lines` lines long.
inline QString StatusEntry(int number, int lines)
{
    QString entry = QStringLiteral("'/usr/bin/svn' status --xml -- '/wc/folder %1@'\r").arg(number);
    for (int line = 0; line < lines; ++line)
        entry += QStringLiteral("<entry path=\"/wc/folder %1/file %2.txt\">\r").arg(number).arg(line);
    return entry;
}

// A command line of quoted paths, `length` characters long.
inline QString CommandLine(int length)
{
    QString line = QStringLiteral("'/usr/bin/svn' commit --non-interactive -m 'A change' --");
    for (int path = 0; line.size() < length; ++path)
        line += QStringLiteral(" '/wc/folder %1/file %1.txt@'").arg(path);
    line.truncate(length);
    return line;
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Presses a key at whichever control has the focus when it arrives, as the user's keys come.
inline void Press(const Key& key)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, key.key, key.modifiers);
}

inline void PressAll(const std::vector<Key>& keys)
{
    for (const Key& key : keys)
        Press(key);
}

// Where the rows of a stretch of the text begin, told by where its characters stand: the offsets
// in (from, to) whose character stands lower than the one before it.
inline std::vector<qint64> RowStarts(const LogTextView& view, qint64 from, qint64 to)
{
    std::vector<qint64> starts;
    int top = view.CharacterRect(from).top();
    for (qint64 offset = from + 1; offset < to; ++offset) {
        const int next = view.CharacterRect(offset).top();
        if (next > top)
            starts.push_back(offset);
        top = next;
    }
    return starts;
}

// The rows of one line as the view shows it: row i reaches from Start(i) to End(i).
struct ShownRows {
    qint64 lineStart = 0;
    qint64 lineEnd = 0;
    std::vector<qint64> starts; // of the rows after the first

    ShownRows(const LogTextView& view, qint64 from, qint64 to)
        : lineStart(from), lineEnd(to), starts(RowStarts(view, from, to))
    {}
    size_t Count() const { return starts.size() + 1; }
    qint64 Start(size_t row) const { return row == 0 ? lineStart : starts[row - 1]; }
    qint64 End(size_t row) const { return row < starts.size() ? starts[row] : lineEnd; }
};

// The view on the screen with the focus, as a user finds it.
class ShownView : public ::testing::Test {
protected:
    void Show(const QStringList& entries, QSize size = {400, 200})
    {
        view.SetEntries(entries);
        view.resize(size);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(Waiting::Until([this] { return view.isActiveWindow(); }));
        view.setFocus();
        ASSERT_TRUE(Waiting::Until([this] { return view.hasFocus(); }));
    }

    // A point within the character at `offset`, nearer its left edge, in the view's viewport.
    QPoint At(qint64 offset) const
    {
        const QRect character = view.CharacterRect(offset);
        return {character.left() + 1, character.center().y()};
    }

    // Whether the character at `offset` shows in the view.
    bool Shows(qint64 offset) const { return view.viewport()->rect().contains(view.CharacterRect(offset).center()); }

    LogTextView view;
};

} // namespace LogViewTest
