// The debug log's view behaves as the read-only text field it stands for: Ctrl+A selects without
// scrolling, the caret blinks while the view has the focus, and a drag past the edge scrolls the
// faster the further the pointer is.
#include "tests/dialogs/LogViewTestSupport.h"

#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LogViewTest;

namespace {

class FieldLike : public ShownView {
protected:
    // The offset shown at the top left of the text.
    qint64 TopOffset() const { return view.OffsetAt(QPoint(6, 6)); }
    qint64 TopLine() const { return view.Content().Text(0, TopOffset()).count(u'\n'); }
};

} // namespace

TEST_F(FieldLike, CtrlASelectsEverythingWhereTheViewStands)
{
    Show({StatusEntry(1, 300)});
    PressAll({{Qt::Key_PageDown}, {Qt::Key_PageDown}});
    const qint64 top = TopOffset();
    ASSERT_GT(top, 0);
    Press({Qt::Key_A, Qt::ControlModifier});
    EXPECT_EQ(view.SelectionStart(), 0);
    EXPECT_EQ(view.SelectionEnd(), view.Content().Length());
    EXPECT_EQ(TopOffset(), top);
}

namespace {

// Whether the caret shows: a dark pixel in the column where it stands, on an empty row.
bool CaretShows(LogTextView& view)
{
    const QRect box = view.CharacterRect(view.CursorPosition());
    const QImage picture = view.viewport()->grab().toImage();
    const QColor base = view.palette().color(QPalette::Base);
    for (int x = box.left() - 1; x <= box.left() + 1; ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (picture.pixelColor(x, y) != base)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(CaretOfTheLogView, BlinksWhileTheViewHasTheFocus)
{
    QWidget window;
    auto* view = new LogTextView(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(button);
    view->SetEntries({QStringLiteral("svn one\rfirst line")});
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(Waiting::Until([&] { return window.isActiveWindow(); }));
    view->setFocus();
    ASSERT_TRUE(Waiting::Until([&] { return view->hasFocus(); }));
    Press({Qt::Key_End, Qt::ControlModifier}); // the caret on the empty last row

    ASSERT_TRUE(QApplication::cursorFlashTime() > 0);
    EXPECT_TRUE(CaretShows(*view));
    EXPECT_TRUE(Waiting::Until([&] { return !CaretShows(*view); }));
    EXPECT_TRUE(Waiting::Until([&] { return CaretShows(*view); }));

    Press({Qt::Key_Tab});
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(CaretShows(*view));
}

TEST_F(FieldLike, DraggingFurtherPastTheEdgeScrollsFaster)
{
    Show({StatusEntry(1, 5000)});
    const int bottom = view.viewport()->height();
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, At(0));
    const auto stepAt = [&](int pastTheEdge) {
        QTest::mouseMove(view.viewport(), QPoint(10, bottom + pastTheEdge));
        const qint64 before = TopLine();
        EXPECT_TRUE(Waiting::Until([&] { return TopLine() != before; }));
        return TopLine() - before;
    };
    // Near the edge a row at a time; far from it many rows in one step.
    EXPECT_EQ(stepAt(4), 1);
    EXPECT_EQ(stepAt(4), 1);
    EXPECT_GE(stepAt(200), 10);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, bottom + 200));
    EXPECT_EQ(view.SelectionStart(), 0);
    EXPECT_TRUE(Shows(view.SelectionEnd()));
}
