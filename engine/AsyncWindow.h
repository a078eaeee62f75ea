#pragma once
#include "RunEnd.h"

#include <QDialog>
#include <QString>

// Base of the windows that show the output of an asynchronous svn run: the shell hands each piece
// of output to AsyncData and reports the end of the run with AsyncDataComplete, which tells how it
// ended (the run's verdict and the runner's words when the runner ended it). A derived window
// overrides the two it needs; the defaults do nothing.
class AsyncWindow : public QDialog {
public:
    explicit AsyncWindow(QWidget* parent = nullptr);

    void InvokeAsyncData(const QString& piece);
    void InvokeAsyncDataComplete(const RunEnd& end);

    // Set by the derived window when its job ended well; read by whoever showed it, once closed.
    bool ModalResult = false;

protected:
    virtual void AsyncData(const QString& piece);
    virtual void AsyncDataComplete(const RunEnd& end);
};
