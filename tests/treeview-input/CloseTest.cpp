// A window closed or deleted from inside one of its tree's event handlers: the control finishes the
// call it is in, then goes with the window; nothing is used after it is freed (run this under
// AddressSanitizer: VORLANE_ASAN=ON) and nothing is left behind.
#include "InputFixture.h"

#include "framework/plugin/DragItem.h"
#include "tests/support/Waiting.h"

#include <QMimeData>

namespace {

struct Case {
    const char* event; // the handler that closes the window
    std::function<void(InputFixture&)> trigger;
    // Qt itself goes on with a widget after giving it the focus, so a focus handler may close its
    // window but not delete it on the spot.
    bool mayDelete = true;
};

void PressRow(InputFixture& f, int row, int x = 120) { f.Press(f.window->RowPoint(row, x)); }

void DragOverRow(InputFixture& f, int row, QMimeData& data)
{
    const QPoint at = f.window->RowPoint(row);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Tree(), &enter);
    if (!f.window)
        return;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Tree(), &move);
}

const std::vector<Case>& Cases()
{
    static QMimeData data;
    data.setData(DragItem::MimeFormat(QStringLiteral("Rova")), "Test");
    static const std::vector<Case> cases = {
        {"MouseDown", [](InputFixture& f) { PressRow(f, 1); }},
        {"NodeMouseDown", [](InputFixture& f) { PressRow(f, 1); }},
        {"SelectionChanged", [](InputFixture& f) { PressRow(f, 1); }},
        {"AfterMouseDown", [](InputFixture& f) { PressRow(f, 1); }},
        {"GotFocus",
         [](InputFixture& f) {
             f.Tree().clearFocus(); // the press gives it back
             PressRow(f, 1);
         },
         false},
        {"NodeDoubleClick",
         [](InputFixture& f) {
             f.Click(1);
             PressRow(f, 1);
         }},
        {"MouseUp", [](InputFixture& f) { f.Click(1); }},
        {"NodeAction",
         [](InputFixture& f) {
             PressRow(f, 1, 48);
             f.Release(f.window->RowPoint(1, 48));
         }},
        {"NodeCollapsed",
         [](InputFixture& f) {
             f.Press(QPoint(10, 10));
             f.Release(QPoint(10, 10));
         }},
        {"HeaderClick",
         [](InputFixture& f) {
             f.Tree().SetHasHeader(true);
             f.Tree().repaint();
             f.Press(QPoint(50, 8));
             f.Release(QPoint(50, 8));
         }},
        {"BeginDragNode",
         [](InputFixture& f) {
             PressRow(f, 1);
             f.Move(f.window->RowPoint(1) + QPoint(10, 0));
         }},
        {"ConstructContextualMenu", [](InputFixture& f) { f.RightPress(f.window->RowPoint(2)); }},
        {"DragOverNode", [](InputFixture& f) { DragOverRow(f, 3, data); }},
        {"DragExit",
         [](InputFixture& f) {
             DragOverRow(f, 3, data);
             QDragLeaveEvent leave;
             QApplication::sendEvent(&f.Tree(), &leave);
         }},
        {"DropObject",
         [](InputFixture& f) {
             DragOverRow(f, 3, data);
             QDropEvent drop(f.window->RowPoint(3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&f.Tree(), &drop);
         }},
    };
    return cases;
}

class ClosingWindow : public InputFixture, public ::testing::WithParamInterface<bool> {
public:
    // Closes the window the way the parameter says: deleted at once, or closed with deletion on
    // close (the deletion then comes from the event loop).
    void CloseWindow()
    {
        if (GetParam()) {
            delete window.data();
        } else {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->close();
        }
    }
    void ShowAgain()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window.data();
        window = new DemoWindow;
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, Waiting::kHangGuardMs));
        Tree().repaint();
        ticks += 1000;
    }
};

} // namespace

TEST_P(ClosingWindow, FromAnyEventHandlerOfItsTree)
{
    for (const Case& c : Cases()) {
        if (GetParam() && !c.mayDelete)
            continue;
        SCOPED_TRACE(c.event);
        ShowAgain();
        ASSERT_FALSE(HasFatalFailure());
        const QString event = QString::fromLatin1(c.event);
        window->hooks[event] = [this] { CloseWindow(); };
        c.trigger(*this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (GetParam())
            EXPECT_TRUE(window.isNull()) << "the handler ran and deleted the window";
        else
            EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the handler ran and closed the window";
    }
}

INSTANTIATE_TEST_SUITE_P(DeletedOrClosed, ClosingWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Deleted" : "Closed"; });
