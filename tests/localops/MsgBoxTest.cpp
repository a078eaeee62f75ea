// The real message box of MsgBox: a short text looks as it always has, a long one stays on the screen.
#include "framework/system/MsgBox.h"
#include "tests/support/MessageBoxOnScreen.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// svn's messages of a failure, line by line, to `length` characters.
QString FailureLines(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text +=
            QString("svn: E155010: The node '/home/user/work/project/src/module-%1/file.cpp' was not found.\r").arg(i);
    return text.left(length);
}

TEST(MsgBox, AShortTextIsPlainWithItsLineBreaksAndNoTextArea)
{
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    bool area = true;
    ModalScript script;
    script.WhenShown<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        title = box.windowTitle();
        area = box.findChild<QPlainTextEdit*>() != nullptr;
        MessageBoxOnScreen::SaveScreenshot(box, "short-box");
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    MsgBox("<b>a.txt</b>\rsvn: E1: next\r\nlast");
    EXPECT_EQ(shown, "<b>a.txt</b>\nsvn: E1: next\nlast");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title, QApplication::applicationDisplayName());
    EXPECT_FALSE(area);
}

// A failure text of 5,000 characters, as svn's lines or as one line that wraps, scrolls in a box
// within the screen; OK closes it.
TEST(MsgBox, ALongTextScrollsInABoxWithinTheScreen)
{
    const std::pair<const char*, QString> cases[] = {
        {"failure-lines-box", FailureLines(5000)},
        {"failure-one-line-box", QString(5000, u'x')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        bool closed = false;
        ModalScript script;
        script.WhenShown<QMessageBox>([&](QMessageBox& box) {
            MessageBoxOnScreen::ExpectLongText(box, text, name);
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            closed = !box.isVisible();
        });
        MsgBox(text);
        EXPECT_TRUE(closed);
    }
}

} // namespace
