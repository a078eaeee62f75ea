// The debug log's view as its user works it: keys and clicks arrive through the event queue at the
// control that has the focus, and what is copied or read aloud is checked against the text the
// log shows.
#include "framework/ui/ContextualMenu.h"
#include "tests/dialogs/LogViewTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <functional>
#include <ostream>

using namespace LogViewTest;

namespace {

// Drives the debug log's view the way its user would, through key presses, mouse clicks and drags,
// wheel events, the pop-up menu and the accessibility interface, then checks the cursor, the
// selection, the scroll position, the clipboard and what a screen reader gets back. Each test
// first calls Show with a list of entries and then acts only through events, so the view has to
// handle them through its own input handling. LogView adds TopSegment, which tells which segment
// of the text stands in the top row, so tests can measure scrolling in segments. The key tests are
// a table of cases run one by one against the same two entries.
class LogView : public ShownView {
protected:
    // The segment of the text whose row stands at the top.
    qsizetype TopSegment() const { return view.Content().SegmentOf(view.FirstVisibleOffset()); }
};

// Two entries, in rows (one segment each): 0 "svn one", 1 "first line here", 2 "second", 3 "", 4 and
// 5 between the entries, 6 "svn two", 7 "last words", 8 and 9 after it, 10 the text's last, empty row.
const QStringList TwoEntries{"svn one\rfirst line here\rsecond\r", "svn two\rlast words"};

// One key case: the keys are pressed in order from a freshly shown log with the caret at 0, and
// the expected anchor and cursor are computed from the shown LogText, so offsets follow the text
// as the view built it.
struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    std::function<std::pair<qint64, qint64>(const LogText&)> expected; // the anchor and the cursor
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// A caret with no selection: anchor and cursor are equal, so the expected selection is empty.
std::pair<qint64, qint64> CursorAt(qint64 offset) { return {offset, offset}; }

// Every case runs on TwoEntries. For example, "svn " is 4 characters, so Ctrl+Right from 0 lands
// at 4; End goes to 7, the end of "svn one", and Ctrl+Left from there goes back to 4. Seven Downs
// from row 0 reach row 7, "last words", in the second entry.
const KeyCase KeyCases[] = {
    {"DownTwice", {{Qt::Key_Down}, {Qt::Key_Down}}, [](const LogText& t) { return CursorAt(t.At(2).start); }},
    {"DownThenEnd", {{Qt::Key_Down}, {Qt::Key_End}}, [](const LogText& t) { return CursorAt(t.At(1).end); }},
    {"RightAtTheEndOfARowGoesToTheNext",
     {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Right}},
     [](const LogText& t) { return CursorAt(t.At(2).start); }},
    {"LeftAtTheStartOfARowGoesToTheEndOfTheOneAbove",
     {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Left}},
     [](const LogText& t) { return CursorAt(t.At(1).end); }},
    {"HomeAfterEnd", {{Qt::Key_End}, {Qt::Key_Home}}, [](const LogText&) { return CursorAt(0); }},
    {"ShiftRightSelects",
     {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
     [](const LogText&) {
         // The anchor stays at 0 while three Shift+Right presses take the cursor to 3.
         return std::pair<qint64, qint64>{0, 3};
     }},
    {"CtrlRightGoesToTheNextWord", {{Qt::Key_Right, Qt::ControlModifier}}, [](const LogText&) { return CursorAt(4); }},
    {"CtrlLeftGoesBackToTheWordsStart",
     {{Qt::Key_End}, {Qt::Key_Left, Qt::ControlModifier}},
     [](const LogText&) { return CursorAt(4); }},
    {"DownIntoTheNextEntry",
     {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}},
     [](const LogText& t) { return CursorAt(t.At(7).start); }},
    {"CtrlEndReachesTheEnd",
     {{Qt::Key_End, Qt::ControlModifier}},
     [](const LogText& t) { return CursorAt(t.Length()); }},
    {"DownPastTheEndStaysOnTheLastRow",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Down}},
     [](const LogText& t) { return CursorAt(t.Length()); }},
    {"UpFromTheFirstRowStays", {{Qt::Key_Right}, {Qt::Key_Up}}, [](const LogText&) { return CursorAt(1); }},
    {"CtrlHomeAfterCtrlEnd",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}},
     [](const LogText&) { return CursorAt(0); }},
    {"ShiftCtrlHomeSelectsToTheStart",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier}},
     [](const LogText& t) {
         // The anchor stays at the end, where Ctrl+End left the caret, and the cursor goes back to
         // 0, so the whole text is selected with the cursor at its start.
         return std::pair<qint64, qint64>{t.Length(), 0};
     }},
    {"CtrlASelectsAll",
     {{Qt::Key_A, Qt::ControlModifier}},
     [](const LogText& t) {
         // Ctrl+A puts the anchor at 0 and the cursor at the end.
         return std::pair<qint64, qint64>{0, t.Length()};
     }},
    {"AMoveWithoutShiftDropsTheSelection",
     {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}},
     [](const LogText&) { return CursorAt(0); }},
};

class LogViewKeys : public LogView, public ::testing::WithParamInterface<KeyCase> {};

} // namespace

// SelectionStart and SelectionEnd are checked against the smaller and larger of anchor and cursor,
// since a backward selection still has ordered bounds; Shows checks that the caret ended up in
// sight.
TEST_P(LogViewKeys, MoveTheCursorAndTheSelection)
{
    Show(TwoEntries);
    PressAll(GetParam().keys);
    const auto [anchor, cursor] = GetParam().expected(view.Content());
    EXPECT_EQ(view.CursorPosition(), cursor);
    EXPECT_EQ(view.SelectionStart(), std::min(anchor, cursor));
    EXPECT_EQ(view.SelectionEnd(), std::max(anchor, cursor));
    EXPECT_TRUE(Shows(cursor));
}

// Each case's name becomes its test name, so names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(LogTextView, LogViewKeys, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(LogView, CtrlEndShowsTheLastEntrysLastLineAndEverythingCopies)
{
    const QStringList entries{StatusEntry(1, 100), StatusEntry(2, 100), StatusEntry(3, 100)};
    Show(entries);
    const LogText& text = view.Content();
    // lastIndexOf picks the occurrence nearest the end, the one in the third entry.
    const qint64 lastLine = Joined(entries).lastIndexOf(QStringLiteral("file 99.txt"));

    Press({Qt::Key_End, Qt::ControlModifier});
    EXPECT_EQ(view.CursorPosition(), text.Length());
    EXPECT_TRUE(Shows(lastLine));
    EXPECT_TRUE(Shows(text.Length()));

    // Ctrl+Shift+Home from the end selects back to 0, so the copy must be every entry joined, and
    // the view must have scrolled back to the top.
    PressAll({{Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier}});
    EXPECT_EQ(QApplication::clipboard()->text(), Joined(entries));
    EXPECT_EQ(view.FirstVisibleOffset(), 0);
}

TEST_F(LogView, PageDownAndUpTurnAPageAndTakeTheCursor)
{
    Show({StatusEntry(1, 300)});
    const int page = view.RowsPerPage();
    ASSERT_GT(page, 2);
    Press({Qt::Key_PageDown});
    // The top row moving to segment `page` means one PageDown turns exactly RowsPerPage segments,
    // and the cursor goes along with it.
    EXPECT_EQ(TopSegment(), page);
    EXPECT_EQ(view.Content().SegmentOf(view.CursorPosition()), page);
    // Shift+PageDown anchors where the cursor was, the start of segment `page`, and takes the
    // cursor a page further.
    Press({Qt::Key_PageDown, Qt::ShiftModifier});
    EXPECT_EQ(view.Content().SegmentOf(view.CursorPosition()), 2 * page);
    EXPECT_EQ(view.SelectionStart(), view.Content().At(page).start);
    PressAll({{Qt::Key_PageUp}, {Qt::Key_PageUp}});
    EXPECT_EQ(TopSegment(), 0);
    EXPECT_EQ(view.CursorPosition(), 0);

    // Space and Shift+Space turn a page and leave the cursor and the selection where they were.
    PressAll({{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Space}, {Qt::Key_Space}});
    EXPECT_EQ(TopSegment(), 2 * page);
    Press({Qt::Key_Space, Qt::ShiftModifier});
    EXPECT_EQ(TopSegment(), page);
    EXPECT_EQ(view.SelectionEnd(), 1);
}

TEST_F(LogView, MouseSelectsAcrossEntriesAndCtrlCCopiesExactlyThat)
{
    Show(TwoEntries, {400, 300});
    const QString joined = Joined(TwoEntries);
    const qint64 from = joined.indexOf(QStringLiteral("line here"));
    const qint64 to = joined.indexOf(QStringLiteral("words"));

    // A click sets the caret and a Shift+click extends the selection to `to`, which lies in the
    // second entry, so the copy crosses the border between the entries.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(from));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(to));
    Press({Qt::Key_C, Qt::ControlModifier});
    EXPECT_EQ(QApplication::clipboard()->text(), joined.mid(from, to - from));

    // Dragging backward from `to` to `from + 1` gives the same range read the other way, and the
    // cursor ends where the drag ended.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(to));
    QTest::mouseMove(view.viewport(), At(from + 1));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(from + 1));
    EXPECT_EQ(view.SelectedText(), joined.mid(from + 1, to - from - 1));
    EXPECT_EQ(view.CursorPosition(), from + 1);
}

TEST_F(LogView, DraggingBelowTheViewScrollsOnAndSelects)
{
    Show({StatusEntry(1, 300)});
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(0));
    // Only one move, 20 pixels below the viewport, is sent; scrolling past segment 5 while waiting
    // shows the view goes on scrolling by itself while the button is held.
    QTest::mouseMove(view.viewport(), QPoint(10, view.viewport()->height() + 20));
    ASSERT_TRUE(Waiting::Until([this] { return TopSegment() > 5; }));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, view.viewport()->height() + 20));
    EXPECT_EQ(view.SelectionStart(), 0);
    EXPECT_GT(view.Content().SegmentOf(view.SelectionEnd()), view.RowsPerPage());
}

TEST_F(LogView, DoubleClickSelectsAWordAndATripleClickItsRow)
{
    Show(TwoEntries);
    const QString joined = Joined(TwoEntries);
    const qint64 line = joined.indexOf(QStringLiteral("line"));
    // A double click inside "line" selects that word; the click straight after it counts as a
    // third click and selects the whole row.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(line + 1));
    EXPECT_EQ(view.SelectedText(), "line");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(line + 1));
    EXPECT_EQ(view.SelectedText(), "first line here");
}

TEST_F(LogView, NothingTypedEditsTheText)
{
    Show(TwoEntries);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Keys that would type into, delete from or break an editable field, followed by paste and
    // cut, must leave both the text and the clipboard as they were.
    PressAll({{Qt::Key_Down},
              {Qt::Key_X},
              {Qt::Key_Backspace},
              {Qt::Key_Delete},
              {Qt::Key_Return},
              {Qt::Key_Tab, Qt::NoModifier}});
    PressAll({{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}});
    EXPECT_EQ(view.Content().Text(), Joined(TwoEntries));
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
}

TEST_F(LogView, AnEmptyLogMovesAndCopiesNothing)
{
    // An empty log still has one segment; moving keeps the caret at 0, and copying a select-all of
    // nothing must not overwrite the clipboard.
    Show({});
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    PressAll({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_PageDown}});
    PressAll({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}});
    EXPECT_EQ(view.Content().Text(), "");
    EXPECT_EQ(view.Content().SegmentCount(), 1);
    EXPECT_EQ(view.CursorPosition(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(LogView, WheelAndScrollBarScrollTheRows)
{
    Show({StatusEntry(1, 300)});
    const QPoint middle = view.viewport()->rect().center();
    // A delta of -120 is one notch toward the user and scrolls down; the event is posted, so the
    // test waits for it to be handled.
    QCoreApplication::postEvent(view.viewport(),
                                new QWheelEvent(middle, view.viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                                                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    ASSERT_TRUE(Waiting::Until([this] { return TopSegment() > 0; }));
    const qsizetype afterWheel = TopSegment();

    QScrollBar* bar = view.verticalScrollBar();
    // A click in the bar's track near its bottom end, below the thumb, must page down by exactly
    // RowsPerPage segments from where the wheel left the view.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    EXPECT_EQ(TopSegment(), afterWheel + view.RowsPerPage());
}

TEST_F(LogView, CtrlWithTheWheelZooms)
{
    Show({StatusEntry(1, 300)});
    const int rows = view.RowsPerPage();
    const QPoint middle = view.viewport()->rect().center();
    const auto wheel = [&](int delta) {
        QCoreApplication::postEvent(view.viewport(),
                                    new QWheelEvent(middle, view.viewport()->mapToGlobal(middle), QPoint(),
                                                    QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                                                    Qt::NoScrollPhase, false));
    };
    // Three notches up with Ctrl held make the text larger, so fewer rows fit while the top stays
    // at offset 0; three notches back must give the same number of rows again.
    wheel(3 * 120);
    ASSERT_TRUE(Waiting::Until([&] { return view.RowsPerPage() < rows; }));
    EXPECT_EQ(view.FirstVisibleOffset(), 0);
    wheel(-3 * 120);
    ASSERT_TRUE(Waiting::Until([&] { return view.RowsPerPage() == rows; }));
}

// Where a long line ran past the view's edge, the view scrolled sideways to the cursor; now the
// line wraps and each row of it shows whole where the cursor goes.
TEST_F(LogView, LongLinesWrapSoThatTheCursorShowsWithoutScrollingSideways)
{
    // The long line is 604 characters and starts at offset 8, after "svn cat\r"; End on its first
    // row stopping after 8 but short of 8 + 604 shows the line was wrapped into rows.
    const QString longLine = QStringLiteral("0123456789").repeated(60) + QStringLiteral(" END");
    Show({QStringLiteral("svn cat\r") + longLine + QStringLiteral("\rshort")});
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    PressAll({{Qt::Key_Down}, {Qt::Key_End}});
    const qint64 rowEnd = view.CursorPosition();
    EXPECT_GT(rowEnd, 8);
    EXPECT_LT(rowEnd, 8 + longLine.size());
    EXPECT_TRUE(Shows(rowEnd - 1));
    PressAll({{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_End}});
    EXPECT_TRUE(Shows(view.CursorPosition() - 1));
    Press({Qt::Key_Home});
    EXPECT_TRUE(Shows(view.CursorPosition()));
}

// The sideways range once grew with rows wider than the one with the most characters; now every
// row, the wide one too, wraps within the view's width.
TEST_F(LogView, AWideRowWrapsWithinTheWidthThoughANarrowerOneHasMoreCharacters)
{
    // 'W' is wider than 'i', so the 800-character line can be wider than the 900-character one;
    // every one of the 1701 offsets, the separator included, must stay inside the viewport's right
    // edge.
    const QString narrow = QStringLiteral("i").repeated(900);
    const QString wide = QStringLiteral("W").repeated(800);
    Show({narrow + QStringLiteral("\r") + wide});
    const int right = view.viewport()->rect().right();
    for (qint64 offset = 0; offset < narrow.size() + 1 + wide.size(); ++offset)
        ASSERT_LE(view.CharacterRect(offset).right(), right) << "offset " << offset;
    Press({Qt::Key_End, Qt::ControlModifier});
    EXPECT_TRUE(Shows(view.CursorPosition() - 1));
}

TEST_F(LogView, ThePopUpMenuCopiesAndSelectsAll)
{
    Show(TwoEntries);
    QStringList offered;
    const auto choose = [&offered](const QString& caption) {
        // The runner stands in for showing the menu: it records each item other than separators,
        // marking disabled ones, and returns the one whose caption matches, or null when none
        // does.
        ContextualMenu::SetRunner([&offered, caption](QMenu& menu, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* item : menu.actions()) {
                if (item->isSeparator())
                    continue;
                offered.append(item->text() + (item->isEnabled() ? "" : " (disabled)"));
                if (item->text() == caption)
                    chosen = item;
            }
            return chosen;
        });
    };
    // The desktop asks for the menu after a right click.
    const auto rightClick = [this] {
        QCoreApplication::postEvent(
            view.viewport(),
            new QContextMenuEvent(QContextMenuEvent::Mouse, At(2), view.viewport()->mapToGlobal(At(2))));
        // Handles the posted event now, so the menu has run before the next check.
        QCoreApplication::processEvents();
    };
    QApplication::clipboard()->clear();
    choose(QStringLiteral("Select All"));
    rightClick();
    // Nothing is selected yet, so Copy is offered disabled; choosing Select All selects the whole
    // text, which the second right click then copies.
    EXPECT_EQ(offered, QStringList({"&Copy (disabled)", "Select All"}));
    choose(QStringLiteral("&Copy"));
    rightClick();
    // Clears the runner set here before the clipboard is checked.
    ContextualMenu::SetRunner({});
    EXPECT_EQ(QApplication::clipboard()->text(), Joined(TwoEntries));
}

TEST_F(LogView, AScreenReaderReadsTheTextInPieces)
{
    Show(TwoEntries);
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(entry, nullptr);
    QAccessibleTextInterface* text = entry->textInterface();
    ASSERT_NE(text, nullptr);
    const QString joined = Joined(TwoEntries);
    // The view reports itself to a screen reader as read-only and multi-line, with exactly the
    // joined text as its value.
    EXPECT_TRUE(entry->state().readOnly);
    EXPECT_TRUE(entry->state().multiLine);
    EXPECT_EQ(text->characterCount(), joined.size());
    EXPECT_EQ(entry->text(QAccessible::Value), joined);

    const int words = int(joined.indexOf(QStringLiteral("words")));
    int start = 0;
    int end = 0;
    // Line pieces come back ending in "\n"; before and after go to the line above and below the
    // one at the offset.
    EXPECT_EQ(text->textAtOffset(words, QAccessible::LineBoundary, &start, &end), "last words\n");
    EXPECT_EQ(text->textAtOffset(words + 1, QAccessible::WordBoundary, &start, &end), "words");
    EXPECT_EQ(start, words);
    EXPECT_EQ(text->textBeforeOffset(words, QAccessible::LineBoundary, &start, &end), "svn two\n");
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), "first line here\n");
    EXPECT_EQ(text->textAtOffset(words, QAccessible::CharBoundary, &start, &end), "w");

    // Down moves to the start of "first line here" and Shift+Right selects its "f", so the cursor
    // stands before "irst".
    PressAll({{Qt::Key_Down}, {Qt::Key_Right, Qt::ShiftModifier}});
    EXPECT_EQ(text->cursorPosition(), joined.indexOf(QStringLiteral("irst")));
    EXPECT_EQ(text->selectionCount(), 1);
    // A selection set through the interface must show in the view, and a screen point taken from
    // an offset must map back to that offset.
    text->setSelection(0, words, words + 5);
    EXPECT_EQ(view.SelectedText(), "words");
    EXPECT_EQ(text->offsetAtPoint(view.viewport()->mapToGlobal(At(words))), words);
}
