// What a screen reader learns of the debug log's view: where its characters stand, and which
// events a move of the caret raises.
#include "tests/dialogs/LogViewTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QAccessible>
#include <QWheelEvent>
#include <ostream>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <vector>

using namespace LogViewTest;

namespace {

// The text interface that a screen reader queries, obtained through Qt's accessibility lookup for
// the view.
QAccessibleTextInterface& Reader(LogTextView& view)
{
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(&view);
    EXPECT_NE(entry, nullptr);
    return *entry->textInterface();
}

class ScreenReader : public ShownView {};

} // namespace

TEST_F(ScreenReader, GetsTheBoxOfEveryRightToLeftLetter)
{
    const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
    const QString arabic = QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627");
    const QString line = QStringLiteral("name ") + hebrew + QStringLiteral(" and ") + arabic + QStringLiteral(" end");
    Show({line});
    QAccessibleTextInterface& text = Reader(view);
    for (const QString& word : {hebrew, arabic}) {
        const int first = int(line.indexOf(word));
        QRect before;
        // Each letter of both words must get a box wider than one pixel.
        for (int offset = first; offset < first + word.size(); ++offset) {
            const QRect box = text.characterRect(offset);
            EXPECT_GT(box.width(), 1) << "letter " << offset - first << " of " << word.toStdString();
            // Written from right to left: each letter stands left of the one before it.
            if (offset > first) {
                // One pixel of overlap is allowed where two neighbouring boxes meet.
                EXPECT_LE(box.right(), before.left() + 1)
                    << "letter " << offset - first << " of " << word.toStdString();
            }
            before = box;
        }
    }
}

// A screen reader reading by rows reads a wrapped line in the rows it shows in, the last with its
// line end.
TEST_F(ScreenReader, ReadsAWrappedLineRowByRow)
{
    const QString line = CommandLine(2500);
    Show({line});
    // The rows the view actually lays the line out in; the reader's rows are checked against them.
    const ShownRows rows(view, 0, line.size());
    ASSERT_GT(rows.Count(), 5u);
    QAccessibleTextInterface& text = Reader(view);
    int start = 0;
    int end = 0;
    QString read = text.textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    for (size_t row = 0; row < rows.Count(); ++row) {
        EXPECT_EQ(start, rows.Start(row)) << "row " << row;
        // The last row's end is one past the row's text because the line's LF belongs to that row,
        // and the text read ends with it.
        EXPECT_EQ(end, rows.End(row) + (row + 1 == rows.Count() ? 1 : 0)) << "row " << row;
        EXPECT_EQ(read,
                  line.mid(rows.Start(row), rows.End(row) - rows.Start(row)) + (row + 1 == rows.Count() ? "\n" : ""));
        // Asked for the row after the current one's start, the interface returns the next row and
        // updates start and end for the next pass.
        read = text.textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
    }
}

namespace {

// svn's answer for a folder of 10,000 files as the runner logs it: some 60,000 lines.
QString LargeListing()
{
    // Only even file numbers get an entry: 5000 entries of eight lines each, after four header
    // lines and before two closing ones.
    QString entry =
        QStringLiteral("'/usr/bin/svn' status --xml -- '/wc/big@'\r<status>\r<target\r   path=\"/wc/big\">\r");
    for (int file = 0; file < 10000; file += 2) {
        entry += QStringLiteral("<entry\r   path=\"/wc/big/file %1.txt\">\r<wc-status\r   props=\"none\"\r"
                                "   item=\"modified\"\r   revision=\"1\">\r</wc-status>\r</entry>\r")
                     .arg(file, 5, 10, QChar(u'0'));
    }
    return entry + QStringLiteral("</target>\r</status>\r");
}

} // namespace

TEST_F(ScreenReader, FindsEveryPlaceOfAFullLogAtABigZoom)
{
    // A hundred large listings (one text shared) with letters hundreds of pixels high: all the
    // rows together are far more pixels high than a 32-bit number counts.
    Show(QStringList(100, LargeListing()));
    const QPoint middle = view.viewport()->rect().center();
    // Ctrl plus a wheel turn of 400 notches of 120 units each, posted to the viewport; the wait
    // then polls until one letter is over 400 pixels high.
    QCoreApplication::postEvent(view.viewport(),
                                new QWheelEvent(middle, view.viewport()->mapToGlobal(middle), QPoint(),
                                                QPoint(0, 400 * 120), Qt::NoButton, Qt::ControlModifier,
                                                Qt::NoScrollPhase, false));
    ASSERT_TRUE(Waiting::Until([this] { return view.CharacterRect(0).height() > 400; }));
    QAccessibleTextInterface& text = Reader(view);
    const QRect shown(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size());

    // The reader's boxes are in screen coordinates, as `shown` is: before moving, the last
    // character lies below the viewport; after Ctrl+End the first lies above it, the last is
    // visible, and the top-left point falls among the final ten characters.
    const QRect last = text.characterRect(text.characterCount() - 1);
    EXPECT_GT(last.top(), shown.bottom());
    Press({Qt::Key_End, Qt::ControlModifier});
    EXPECT_LT(text.characterRect(0).bottom(), shown.top());
    const QRect end = text.characterRect(text.characterCount() - 1);
    EXPECT_TRUE(shown.intersects(end)) << end.y();
    EXPECT_GT(text.offsetAtPoint(shown.topLeft() + QPoint(2, 2)), text.characterCount() - 10);
}

namespace {

// One recorded event; for a caret move `from` is the caret's position and `to` stays 0, so the
// defaulted == compares all three fields.
struct Raised {
    QAccessible::Event type;
    int from;
    int to;
    bool operator==(const Raised&) const = default;
};

void PrintTo(const Raised& raised, std::ostream* out)
{
    *out << (raised.type == QAccessible::TextCaretMoved ? "caret at " : "selection ") << raised.from;
    if (raised.type != QAccessible::TextCaretMoved)
        *out << ".." << raised.to;
}

// Global because QAccessible::UpdateHandler is a plain function pointer, which cannot capture a
// vector.
std::vector<Raised> RaisedEvents;

// Records caret moves and selection changes only; every other accessibility event is ignored.
void Record(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextCaretMoved)
        RaisedEvents.push_back({event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), 0});
    else if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        RaisedEvents.push_back({event->type(), selection->selectionStart(), selection->selectionEnd()});
    }
}

Raised Caret(int at) { return {QAccessible::TextCaretMoved, at, 0}; }
Raised Selection(int from, int to) { return {QAccessible::TextSelectionChanged, from, to}; }

} // namespace

TEST_F(ScreenReader, HearsOfTheSelectionOnlyWhenItChanges)
{
    Show({QStringLiteral("svn one\rsvn first")});
    // The previous handler is kept so that the end of the test can put it back.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&Record);
    // What the platform's accessibility bridge does when the bus reports a screen reader.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    ASSERT_TRUE(QAccessible::isActive());
    const auto raisedBy = [](const Key& key) {
        RaisedEvents.clear();
        Press(key);
        return RaisedEvents;
    };
    // The text is "svn one", an LF at offset 7, then "svn first" from 8 to 17; Right from 0 only
    // moves the caret to 1, with no selection event, since the selection stays empty.
    EXPECT_EQ(raisedBy({Qt::Key_Right}), std::vector<Raised>{Caret(1)});
    // Down keeps column 1, landing on 8 + 1 = 9.
    EXPECT_EQ(raisedBy({Qt::Key_Down}), std::vector<Raised>{Caret(9)});
    EXPECT_EQ(raisedBy({Qt::Key_Right, Qt::ShiftModifier}), (std::vector<Raised>{Caret(10), Selection(9, 10)}));
    EXPECT_EQ(raisedBy({Qt::Key_End, Qt::ShiftModifier}), (std::vector<Raised>{Caret(17), Selection(9, 17)}));
    // Shift+End at the line's end changes nothing, so nothing is raised.
    EXPECT_EQ(raisedBy({Qt::Key_End, Qt::ShiftModifier}), std::vector<Raised>{});
    // Home without Shift moves the caret to 8 and collapses the selection, reported as 8..8.
    EXPECT_EQ(raisedBy({Qt::Key_Home}), (std::vector<Raised>{Caret(8), Selection(8, 8)}));
    EXPECT_EQ(raisedBy({Qt::Key_Home}), std::vector<Raised>{});
    // Up from column 0 of the second line goes to 0; the selection was already empty, so only the
    // caret moves.
    EXPECT_EQ(raisedBy({Qt::Key_Up}), std::vector<Raised>{Caret(0)});
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(before);
}
