#include "HostApplication.h"

#include "Application.h"
#include "framework/process/UserCommand.h"

#include <QtDebug>

HostApplication::HostApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool HostApplication::notify(QObject* receiver, QEvent* event)
{
    // Every event is one command of the user: a run stopped while it is handled ends that command.
    UserCommand::Scope command;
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
