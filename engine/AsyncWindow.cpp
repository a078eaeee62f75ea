#include "AsyncWindow.h"

AsyncWindow::AsyncWindow(QWidget* parent) : QDialog(parent) {}

void AsyncWindow::InvokeAsyncData(const QString& piece) { AsyncData(piece); }

void AsyncWindow::InvokeAsyncDataComplete() { AsyncDataComplete(); }

void AsyncWindow::AsyncData(const QString&) {}

void AsyncWindow::AsyncDataComplete() {}
