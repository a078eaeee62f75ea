#pragma once
#include "tests/support/Screenshot.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

// Message boxes as their user sees them.
namespace MessageBoxOnScreen {

using ::SaveScreenshot;

// Checks a message box with a long text as its user meets it: the box and each of its buttons lie
// wholly within the available geometry of the box's screen, and the text stands whole in a text
// area through which the keyboard reaches every one of its lines. Saves a picture of the box as
// NAME.png in $TEST_OUTPUT_DIR.
inline void ExpectLongText(QMessageBox& box, const QString& text, const QString& name)
{
    SaveScreenshot(box, name);

    const QRect screen = box.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry()))
        << "box " << box.frameGeometry().height() << " px tall, at " << box.frameGeometry().y() << ", screen "
        << screen.height() << " px";
    for (QAbstractButton* button : box.buttons()) {
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(button->isVisible() && screen.contains(onScreen)) << button->text().toStdString();
    }

    auto* area = box.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(area && area->isVisible()) << "the text is not in a text area";
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(area->toPlainText(), shown);
    // Clicks into the text and pages down to its end, noting the lines seen on the way.
    ASSERT_TRUE(Waiting::Until([&box] { return QApplication::activeWindow() == &box; }));
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(QApplication::focusWidget(), area);
    QSet<int> seen;
    QScrollBar* scroll = area->verticalScrollBar();
    for (int last = -1; last != scroll->value();) {
        last = scroll->value();
        const int first = area->cursorForPosition(QPoint(0, 0)).blockNumber();
        const int end = area->cursorForPosition(QPoint(0, area->viewport()->height() - 1)).blockNumber();
        for (int block = first; block <= end; ++block)
            seen.insert(block);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    }
    EXPECT_GT(scroll->maximum(), 0) << "the text does not scroll";
    EXPECT_EQ(scroll->value(), scroll->maximum());
    EXPECT_EQ(seen.size(), area->document()->blockCount()) << "lines never seen";
}

}
