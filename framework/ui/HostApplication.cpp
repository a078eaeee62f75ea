#include "HostApplication.h"

#include "Application.h"

#include <QtDebug>

HostApplication::HostApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool HostApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (auto* application = Application::Registered()) {
            application->RaiseUnhandledException(std::current_exception());
        } else {
            qCritical("Unhandled error while no application object exists");
            QCoreApplication::exit(1);
        }
        return false;
    }
}
