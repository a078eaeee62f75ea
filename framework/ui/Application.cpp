#include "Application.h"

#include "framework/process/ProcessGroupEnd.h"
#include "framework/system/TerminationSignals.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QtDebug>

namespace {
Application* g_Registered = nullptr;

// Posted by Run with high priority, so that Open comes before anything queued earlier.
const QEvent::Type OpenEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

QString Describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}
}

Application::Application() { g_Registered = this; }

Application::~Application()
{
    delete m_MenuBar.data();
    if (g_Registered == this)
        g_Registered = nullptr;
}

Application* Application::Registered() { return g_Registered; }

int Application::Run()
{
    QCoreApplication::postEvent(this, new QEvent(OpenEventType), Qt::HighEventPriority);
    const int status = QCoreApplication::exec();
    RaiseClose();
    // Windows closed at quit are deleted later; the loop that would do it has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The ends of the processes stopped before the quit, or by it, were followed on the loop: none
    // may outlive the program, so they are finished here (the grace, then the kill). A second
    // termination signal meanwhile is still caught, so it cannot cut the wait short.
    ProcessGroupEnd::EndAllNow();
    m_TerminationSignals.reset();
    return status;
}

bool Application::event(QEvent* event)
{
    if (event->type() != OpenEventType)
        return QObject::event(event);
    RaiseOpen();
    return true;
}

void Application::RaiseOpen()
{
    m_TerminationSignals = std::make_unique<TerminationSignals>([this] { Quit(0); });
    Open();
}

void Application::RaiseClose()
{
    try {
        Close();
    } catch (...) {
        RaiseUnhandledException(std::current_exception());
    }
}

void Application::Quit(int status)
{
    m_Quitting = true;
    QApplication::closeAllWindows();
    QCoreApplication::exit(status);
}

void Application::DoEvents(int timeoutMs)
{
    if (timeoutMs < 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, timeoutMs);
}

QMenuBar* Application::MenuBar() const { return m_MenuBar; }

void Application::SetMenuBar(QMenuBar* menuBar)
{
    if (m_MenuBar != menuBar)
        delete m_MenuBar.data();
    m_MenuBar = menuBar;
}

void Application::RaiseUnhandledException(std::exception_ptr error)
{
    if (m_HandlingError)
        return;
    m_HandlingError = true;
    if (!UnhandledException(error))
        Quit(1);
    m_HandlingError = false;
}

bool Application::UnhandledException(std::exception_ptr error)
{
    qCritical().noquote() << "Unhandled error:" << Describe(error);
    return false;
}
