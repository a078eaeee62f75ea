#pragma once
#include <QApplication>

// The program's QApplication: an exception that escapes an event handler is handed to the
// registered Application's UnhandledException instead of ending the process, and every event is
// handled in a UserCommand scope of its own.
class HostApplication : public QApplication {
public:
    HostApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
