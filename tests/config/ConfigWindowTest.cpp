/*
 * Fails the test for any visible widget in the window whose text would be cut off: labels that
 * wrap must be as tall as their text needs at their width, other labels and buttons at least their
 * size hint, and group boxes at least their minimum size hint. Hidden widgets and empty texts are
 * skipped.
 */
#include "ConfigWindowTest.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

void ExpectNoClippedText(QWidget& window)
{
    for (auto* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else
            EXPECT_GE(label->width(), label->sizeHint().width());
    }
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->height(), button->sizeHint().height());
    }
    for (auto* box : window.findChildren<QGroupBox*>()) {
        if (!box->isVisible())
            continue;
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_GE(box->width(), box->minimumSizeHint().width());
    }
}
