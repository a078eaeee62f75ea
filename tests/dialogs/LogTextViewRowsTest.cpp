// Long lines in the debug log's view wrap at its width as a text field wraps them; the keys, the
// mouse and words work on the rows as they show.
#include "tests/dialogs/LogViewTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QAccessible>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWheelEvent>
#include <functional>
#include <ostream>

using namespace LogViewTest;

namespace {

class WrappedRows : public ShownView {
protected:
    // Every character of [from, to) stands within the view's width.
    void ExpectWithinTheWidth(qint64 from, qint64 to) const
    {
        const QRect inside = view.viewport()->rect();
        for (qint64 offset = from; offset < to; ++offset) {
            const QRect box = view.CharacterRect(offset);
            ASSERT_GE(box.left(), inside.left()) << "offset " << offset;
            ASSERT_LE(box.right(), inside.right()) << "offset " << offset;
        }
    }
};

} // namespace

// Where a text layout of the whole line at the view's width breaks it into rows.
std::vector<qint64> WrappedAlone(const QString& line, const LogTextView& view)
{
    QTextLayout whole(line, view.font());
    QTextOption wrapped;
    wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    whole.setTextOption(wrapped);
    whole.beginLayout();
    std::vector<qint64> starts;
    for (QTextLine row = whole.createLine(); row.isValid(); row = whole.createLine()) {
        row.setLineWidth(view.WrapWidth());
        if (row.textStart() > 0)
            starts.push_back(row.textStart());
    }
    whole.endLayout();
    return starts;
}

TEST_F(WrappedRows, ALongCommandLineWrapsWithinTheViewsWidthWhereATextLayoutWraps)
{
    for (int length : {2500, 10000}) {
        const QString line = CommandLine(length);
        Show({line});
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        ExpectWithinTheWidth(0, line.size());
        const std::vector<qint64> starts = WrappedAlone(line, view);
        EXPECT_GT(starts.size(), 5u);
        EXPECT_EQ(RowStarts(view, 0, line.size()), starts) << length << " characters";
    }
}

TEST_F(WrappedRows, TheyWrapAgainWhenTheViewNarrowsOrZooms)
{
    const QString line = CommandLine(2500);
    Show({line});
    const size_t wide = ShownRows(view, 0, line.size()).Count();

    view.resize(300, 300);
    ASSERT_TRUE(Waiting::Until([this] { return view.viewport()->width() < 300; }));
    ExpectWithinTheWidth(0, line.size());
    const size_t narrow = ShownRows(view, 0, line.size()).Count();
    EXPECT_GT(narrow, wide);

    const QPoint middle = view.viewport()->rect().center();
    const int height = view.CharacterRect(0).height();
    QCoreApplication::postEvent(view.viewport(),
                                new QWheelEvent(middle, view.viewport()->mapToGlobal(middle), QPoint(),
                                                QPoint(0, 3 * 120), Qt::NoButton, Qt::ControlModifier,
                                                Qt::NoScrollPhase, false));
    ASSERT_TRUE(Waiting::Until([&] { return view.CharacterRect(0).height() > height; }));
    ExpectWithinTheWidth(0, line.size());
    EXPECT_GT(ShownRows(view, 0, line.size()).Count(), narrow);
}

TEST_F(WrappedRows, ALetterWithMarksAFlagAndEmojiSequencesStayWhole)
{
    // A family (a sequence joined by zero-width joiners), a flag, a thumb with a skin tone and a
    // letter with two marks.
    const QString characters = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467a\U0001F1E9\U0001F1EA"
                                                 "\U0001F44D\U0001F3FDe\u0301\u0302");
    const QString line = QStringLiteral("ab") + characters.repeated(300);
    Show({line});
    const std::vector<qint64> starts = RowStarts(view, 0, line.size());
    ASSERT_GT(starts.size(), 3u);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    for (qint64 start : starts) {
        clusters.setPosition(int(start));
        EXPECT_TRUE(clusters.isAtBoundary()) << "a row starts inside a character at " << start;
    }
    ExpectWithinTheWidth(0, 200);
}

namespace {

// A line of words and one of a single long word: End, Home and the click right of a row act on
// the row as it shows.
const QString Lines[] = {CommandLine(2500), QStringLiteral("x").repeated(2500)};

struct RowKeysCase {
    const char* name;
    std::vector<Key> keys;
    // The anchor and the cursor, from the rows of the line.
    std::function<std::pair<qint64, qint64>(const ShownRows&)> expected;
};

std::pair<qint64, qint64> CaretAt(qint64 offset) { return {offset, offset}; }

const RowKeysCase RowKeysCases[] = {
    {"EndStaysAtTheRowsEnd",
     {{Qt::Key_End}, {Qt::Key_End}, {Qt::Key_End}},
     [](const ShownRows& r) { return CaretAt(r.End(0)); }},
    {"EndTwiceThenShiftHomeSelectsTheRow",
     {{Qt::Key_End}, {Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}},
     [](const ShownRows& r) {
         return std::pair{r.End(0), r.Start(0)};
     }},
    {"HomeAfterEndReturnsToTheRowsStart",
     {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_End}, {Qt::Key_Home}},
     [](const ShownRows& r) { return CaretAt(r.Start(1)); }},
    {"ShiftEndSelectsTheRow",
     {{Qt::Key_Down}, {Qt::Key_Home}, {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier}},
     [](const ShownRows& r) {
         return std::pair{r.Start(1), r.End(1)};
     }},
    {"ShiftHomeFromTheRowsEndSelectsTheRow",
     {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}},
     [](const ShownRows& r) {
         return std::pair{r.End(2), r.Start(2)};
     }},
    {"UpFromTheRowsEndGoesToTheRowAbove",
     {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Up}, {Qt::Key_Home}},
     [](const ShownRows& r) { return CaretAt(r.Start(0)); }},
};

struct RowKeysOnALine {
    RowKeysCase keys;
    int line;
};

void PrintTo(const RowKeysOnALine& c, std::ostream* out) { *out << c.keys.name << " on line " << c.line; }

std::vector<RowKeysOnALine> RowKeysOnBothLines()
{
    std::vector<RowKeysOnALine> cases;
    for (int line = 0; line < 2; ++line) {
        for (const RowKeysCase& keys : RowKeysCases)
            cases.push_back({keys, line});
    }
    return cases;
}

class RowKeys : public WrappedRows, public ::testing::WithParamInterface<RowKeysOnALine> {};

} // namespace

TEST_P(RowKeys, ActOnTheRowTheCaretIsOn)
{
    const QString& line = Lines[GetParam().line];
    Show({line});
    const ShownRows rows(view, 0, line.size());
    ASSERT_GE(rows.Count(), 3u);
    PressAll(GetParam().keys.keys);
    const auto [anchor, cursor] = GetParam().keys.expected(rows);
    EXPECT_EQ(view.CursorPosition(), cursor);
    EXPECT_EQ(view.SelectionStart(), std::min(anchor, cursor));
    EXPECT_EQ(view.SelectionEnd(), std::max(anchor, cursor));
}

INSTANTIATE_TEST_SUITE_P(LogTextView, RowKeys, ::testing::ValuesIn(RowKeysOnBothLines()),
                         [](const ::testing::TestParamInfo<RowKeysOnALine>& info) {
                             return std::string(info.param.keys.name) +
                                 (info.param.line == 0 ? "OfWords" : "OfOneWord");
                         });

TEST_F(WrappedRows, AClickRightOfARowsEndPutsTheCaretAtThatEndOnThatRow)
{
    for (const QString& line : Lines) {
        Show({line});
        const ShownRows rows(view, 0, line.size());
        ASSERT_GE(rows.Count(), 3u);
        for (size_t row : {size_t(0), size_t(1)}) {
            const QPoint rightOfTheEnd(view.viewport()->width() - 2, At(rows.Start(row)).y());
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rightOfTheEnd);
            EXPECT_EQ(view.CursorPosition(), rows.End(row)) << "row " << row;
            PressAll({{Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}});
            EXPECT_EQ(view.SelectionStart(), rows.Start(row)) << "row " << row;
            EXPECT_EQ(view.SelectionEnd(), rows.End(row)) << "row " << row;
        }
    }
}

namespace {

// A long word that runs over many rows and past where the view parts a very long line.
const QString LongWord = QStringLiteral("x").repeated(20000);
const QString LineOfALongWord = QStringLiteral("svn start ") + LongWord + QStringLiteral(" end tail");
constexpr qint64 LongWordStart = 10;
constexpr qint64 LongWordEnd = LongWordStart + 20000;

} // namespace

TEST_F(WrappedRows, AWordRunsOnAcrossRowsAndPartsOfALine)
{
    Show({LineOfALongWord});
    // A double click on the word in any of its rows, before and after where the line is parted.
    for (qint64 offset : {11, 1001, 10001, 15000}) {
        view.ScrollTo(offset);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(offset));
        EXPECT_EQ(view.SelectionStart(), LongWordStart) << "double click at " << offset;
        EXPECT_EQ(view.SelectionEnd(), LongWordEnd) << "double click at " << offset;
    }

    PressAll({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}});
    EXPECT_EQ(view.CursorPosition(), 4);
    Press({Qt::Key_Right, Qt::ControlModifier});
    EXPECT_EQ(view.CursorPosition(), LongWordStart);
    Press({Qt::Key_Right, Qt::ControlModifier});
    EXPECT_EQ(view.CursorPosition(), LongWordEnd + 1);
    Press({Qt::Key_Left, Qt::ControlModifier});
    EXPECT_EQ(view.CursorPosition(), LongWordStart);

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    for (int offset : {11, 999, 1000, 9999, 10000, 10010, 15000, 20009}) {
        int start = 0;
        int end = 0;
        EXPECT_EQ(text->textAtOffset(offset, QAccessible::WordBoundary, &start, &end), LongWord) << offset;
        EXPECT_EQ(start, LongWordStart) << offset;
        EXPECT_EQ(end, LongWordEnd) << offset;
    }
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAfterOffset(LongWordStart - 1, QAccessible::WordBoundary, &start, &end), LongWord);
    EXPECT_EQ(text->textBeforeOffset(LongWordEnd, QAccessible::WordBoundary, &start, &end), LongWord);
}

// Dragged to the end of its bar, the thumb shows the text's last row, also where the last page
// begins inside a wrapped line.
TEST_F(WrappedRows, TheScrollBarsThumbDraggedToTheEndShowsTheLastRow)
{
    Show({StatusEntry(1, 300), CommandLine(20000)});
    QScrollBar* bar = view.verticalScrollBar();
    QStyleOptionSlider thumb;
    thumb.initFrom(bar);
    thumb.orientation = Qt::Vertical;
    thumb.minimum = bar->minimum();
    thumb.maximum = bar->maximum();
    thumb.sliderPosition = thumb.sliderValue = bar->value();
    thumb.singleStep = bar->singleStep();
    thumb.pageStep = bar->pageStep();
    const QRect at = bar->style()->subControlRect(QStyle::CC_ScrollBar, &thumb, QStyle::SC_ScrollBarSlider, bar);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    QTest::mouseMove(bar, QPoint(at.center().x(), bar->height() + 50));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(at.center().x(), bar->height() + 50));
    ASSERT_EQ(bar->value(), bar->maximum());
    const qint64 end = view.Content().Length();
    EXPECT_TRUE(Shows(end));
    // The last page is full: the row above the first shown is a row of the long line.
    EXPECT_GT(view.FirstVisibleOffset(), view.Content().LineOf(end - 4).start);
    EXPECT_TRUE(Shows(end - 4 - 1));
}

// Where the view parts a very long line, the row before the part ends early; End and Home act on
// that row as on any other, and the arrows go on into the next part.
TEST_F(WrappedRows, EndAndHomeWorkOnTheRowWhereALongLineIsParted)
{
    Show({LineOfALongWord});
    const qint64 part = LogText::SegmentLength; // the long word has no space to part it after
    view.Select(part - 1, part - 1);
    const ShownRows rows(view, part - 300, part + 300);
    ASSERT_GE(rows.Count(), 3u);
    size_t before = 0;
    while (rows.End(before) < part)
        ++before;
    ASSERT_EQ(rows.End(before), part);

    PressAll({{Qt::Key_End}, {Qt::Key_End}});
    EXPECT_EQ(view.CursorPosition(), part);
    Press({Qt::Key_Home, Qt::ShiftModifier});
    EXPECT_EQ(view.SelectionStart(), rows.Start(before));
    EXPECT_EQ(view.SelectionEnd(), part);
    PressAll({{Qt::Key_End}, {Qt::Key_Right}});
    EXPECT_EQ(view.CursorPosition(), part + 1);
    PressAll({{Qt::Key_Home}, {Qt::Key_Up}, {Qt::Key_End}});
    EXPECT_EQ(view.CursorPosition(), part);
    PressAll({{Qt::Key_Down}, {Qt::Key_Home}});
    EXPECT_EQ(view.CursorPosition(), part);
    EXPECT_EQ(view.CharacterRect(part).top(),
              view.CharacterRect(rows.Start(before)).top() + view.CharacterRect(part).height());
}
