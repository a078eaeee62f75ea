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
    // Texts often carry file names; never let one be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter) { Presenter() = std::move(presenter); }
