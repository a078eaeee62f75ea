#include "MsgBox.h"

#include <QApplication>
#include <QMessageBox>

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
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter) { Presenter() = std::move(presenter); }
