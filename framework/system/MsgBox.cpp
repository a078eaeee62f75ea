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
    // Texts break their lines with CR (svn's output as the runner hands it, too).
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Texts often carry file names; never let one be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter) { Presenter() = std::move(presenter); }
