#include "FocusKeepingRadioButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

FocusKeepingRadioButton::FocusKeepingRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{}

void FocusKeepingRadioButton::keyPressEvent(QKeyEvent* event)
{
    // The first control that receives the focus while the key is handled: the one that a handler
    // of the choice focused, else the chosen button itself.
    QPointer<QWidget> focusedFirst;
    const QMetaObject::Connection watch =
        connect(qApp, &QApplication::focusChanged, this, [&focusedFirst](QWidget*, QWidget* now) {
            if (!focusedFirst)
                focusedFirst = now;
        });
    QRadioButton::keyPressEvent(event);
    disconnect(watch);

    auto* chosen = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (chosen && chosen != this && chosen->isChecked() && focusedFirst && focusedFirst != chosen &&
        focusedFirst->window() == window())
        focusedFirst->setFocus();
}
