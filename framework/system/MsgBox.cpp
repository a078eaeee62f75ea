/*
 * Shows a text through a replaceable presenter kept in a function-local static, or, while that is
 * empty, in a modal BoundedMessageBox over the active window with one OK button.
 */
#include "MsgBox.h"

#include "BoundedMessageBox.h"

#include <QApplication>

namespace {
MsgBoxPresenter& Presenter()
{
    static MsgBoxPresenter presenter;
    return presenter;
}
}

void MsgBox(const QString& text)
{
    if (Presenter()) {
        Presenter()(text);
        return;
    }
    BoundedMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.SetMessage(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter) { Presenter() = std::move(presenter); }
