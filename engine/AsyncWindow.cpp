/*
 * Forwards the shell's public calls to the protected virtual hooks, whose defaults ignore the
 * data.
 */
#include "AsyncWindow.h"

AsyncWindow::AsyncWindow(QWidget* parent) : QDialog(parent) {}

void AsyncWindow::InvokeAsyncData(const QString& piece) { AsyncData(piece); }

void AsyncWindow::InvokeAsyncDataComplete(const RunEnd& end) { AsyncDataComplete(end); }

void AsyncWindow::AsyncData(const QString&) {}

void AsyncWindow::AsyncDataComplete(const RunEnd&) {}
