/*
 * Shows MessageDialog's real modal box and answers it from a zero-delay timer, which fires once
 * ShowModal's event loop is running and the box is the active modal widget. The tests cover which
 * button each press returns, how the text is shown, scrolling of a long message and a presenter
 * that answers in place of a window.
 */
#include "framework/system/MessageDialog.h"
#include "tests/support/MessageBoxOnScreen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses a key, or clicks the button with `caption`, in the message box once it shows.
void AnswerWhenShown(std::function<void(QMessageBox&)> answer)
{
    // The answer is queued rather than run now because ShowModal blocks; the lambda holds its own
    // copy of answer so it outlives this function.
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no active message box the answer is skipped and the failure recorded.
        ASSERT_NE(box, nullptr);
        answer(*box);
    });
}

// Captions are crossed with roles: "Move" is on the Cancel button and "Cancel" on the alternate,
// so a test tells a role apart from its caption.
MessageDialog CopyMoveCancel()
{
    MessageDialog dialog;
    dialog.Message = QStringLiteral("Copy or move?");
    dialog.ActionCaption = QStringLiteral("Copy");
    dialog.CancelCaption = QStringLiteral("Move");
    dialog.CancelVisible = true;
    dialog.AlternateCaption = QStringLiteral("Cancel");
    dialog.AlternateVisible = true;
    dialog.EscapePressesAlternate = true;
    return dialog;
}

TEST(MessageDialog, EachButtonAnswersItselfAndEscapeTheChosenOne)
{
    struct Case {
        const char* press; // a caption, or "Escape" / "Return"
        bool escapeAlternate;
        MessageDialog::Button expected;
    };
    // With EscapePressesAlternate, Escape gives Alternate, without it Cancel; Return gives Action.
    const Case cases[] = {
        {"Copy", true, MessageDialog::Button::Action},      {"Move", true, MessageDialog::Button::Cancel},
        {"Cancel", true, MessageDialog::Button::Alternate}, {"Escape", true, MessageDialog::Button::Alternate},
        {"Escape", false, MessageDialog::Button::Cancel},   {"Return", true, MessageDialog::Button::Action}};
    for (const Case& c : cases) {
        MessageDialog dialog = CopyMoveCancel();
        dialog.EscapePressesAlternate = c.escapeAlternate;
        const QString press = QString::fromLatin1(c.press);
        AnswerWhenShown([press](QMessageBox& box) {
            if (press == QLatin1String("Escape"))
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (press == QLatin1String("Return"))
                QTest::keyClick(&box, Qt::Key_Return);
            else
                for (QAbstractButton* button : box.buttons())
                    if (button->text() == press)
                        button->click();
        });
        EXPECT_EQ(dialog.ShowModal(), c.expected) << c.press;
    }
}

TEST(MessageDialog, TextIsPlainAndCrBreaksLines)
{
    MessageDialog dialog = CopyMoveCancel();
    // The markup must show as text, not be rendered, and CR must become a line break.
    dialog.Message = QStringLiteral("<b>a.txt</b>\rnext");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    AnswerWhenShown([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        box.buttons().first()->click();
    });
    dialog.ShowModal();
    EXPECT_EQ(shown, QStringLiteral("<b>a.txt</b>\nnext"));
    EXPECT_EQ(format, Qt::PlainText);
}

// What svn printed may be long (a clean-up's output): it scrolls, and the buttons stay on the screen.
TEST(MessageDialog, ALongMessageScrollsInABoxWithinTheScreen)
{
    MessageDialog dialog = CopyMoveCancel();
    dialog.Explanation = QStringLiteral("An explanation below the message.");
    QStringList lines;
    // 200 lines of svn output, far more than a plain box shows at once.
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("svn: E155004: Working copy '/home/user/work/%1' locked.").arg(i));
    dialog.Message = lines.join(u'\r');
    AnswerWhenShown([&](QMessageBox& box) {
        MessageBoxOnScreen::ExpectLongText(box, dialog.Message, QStringLiteral("question-long-message-box"));
        // Escape goes to the focused widget inside the box and is expected to give Alternate.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.ShowModal(), MessageDialog::Button::Alternate);
}

TEST(MessageDialog, APresenterAnswersInsteadOfAWindow)
{
    // While a presenter is set, ShowModal returns its answer and opens no window; it is cleared so
    // later tests show real boxes.
    MessageDialog::SetPresenter([](const MessageDialog& asked) {
        return asked.Message == QLatin1String("Copy or move?") ? MessageDialog::Button::Cancel
                                                               : MessageDialog::Button::Action;
    });
    EXPECT_EQ(CopyMoveCancel().ShowModal(), MessageDialog::Button::Cancel);
    MessageDialog::SetPresenter({});
}

} // namespace
