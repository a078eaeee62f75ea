/*
 * Checks that each visible label, button and group box in a window is at least as wide as its
 * caption needs.
 */
#include "ItemDialogSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace ItemDialogTest {

void ExpectCaptionsFit(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Hidden labels are skipped, and so are word-wrapped ones, because wrapping lets their
        // text fit in less than one line's width.
        if (!label->isVisible() || label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        // Buttons are compared with their size hint, which covers padding and any indicator as
        // well as the text.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!group->isVisible())
            continue;
        EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()))
            << group->objectName().toStdString();
    }
}

} // namespace ItemDialogTest
