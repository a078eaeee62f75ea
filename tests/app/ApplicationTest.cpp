/*
 * Tests that check the order of an application's run as Run drives it through the overridden Open,
 * Close and UnhandledException of a recording subclass. Open comes first, a queued Quit ends the
 * run with its status and Close follows. SIGTERM and SIGINT end it like Quit(0), and the signal
 * handlers are gone once the application is. An exception thrown in Open or in a queued handler
 * reaches UnhandledException, whose answer decides the exit status.
 */
#include "framework/ui/Application.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// An application object that records its events.
class ProbeApplication : public Application {
public:
    // Runs inside Open, after "Open" is recorded, so a test can act once the run has begun.
    std::function<void()> OnOpen;
    std::function<bool()> OnUnhandledException;
    QStringList Events;

protected:
    void Open() override
    {
        Events << QStringLiteral("Open");
        if (OnOpen)
            OnOpen();
    }
    void Close() override { Events << QStringLiteral("Close"); }
    bool UnhandledException(std::exception_ptr) override
    {
        Events << QStringLiteral("UnhandledException");
        // Without a callback the error counts as not dealt with.
        return OnUnhandledException ? OnUnhandledException() : false;
    }
};
}

TEST(Application, OpenRunsFirstAndCloseAfterQuit)
{
    ProbeApplication application;
    // Queued before Run, yet expected after "Open": Open runs before the event loop handles queued
    // timers.
    QTimer::singleShot(0, [&] { application.Events << QStringLiteral("Timer"); });
    // Quit is queued rather than called, so the earlier timer runs first; Run answers the 7 given
    // here.
    application.OnOpen = [&] { QTimer::singleShot(0, [&] { application.Quit(7); }); };
    EXPECT_EQ(application.Run(), 7);
    EXPECT_EQ(application.Events, (QStringList{"Open", "Timer", "Close"}));
}

TEST(Application, TerminationSignalsQuitLikeQuit)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ProbeApplication application;
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        application.OnOpen = [&] {
            window->show();
            // Raised inside Open: Run is expected to answer 0, and the window, shown with
            // WA_DeleteOnClose, to be deleted.
            std::raise(signal);
        };
        EXPECT_EQ(application.Run(), 0);
        EXPECT_EQ(application.Events, (QStringList{"Open", "Close"}));
        EXPECT_TRUE(window.isNull()) << "the window was not closed";
    }
}

TEST(Application, SignalHandlersEndWithTheRun)
{
    {
        ProbeApplication application;
        application.OnOpen = [&] { application.Quit(0); };
        application.Run();
    }
    struct sigaction current = {};
    sigaction(SIGTERM, nullptr, &current);
    // Once the application is destroyed, SIGTERM is expected to have its default handler back.
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST(Application, ErrorEscapingAHandlerReachesUnhandledException)
{
    struct Case {
        bool dealtWith;
        int status;
    };
    // Dealt with: the callback quits with 3 and Run answers 3. Not dealt with: Run answers 1.
    // Close is recorded in both cases.
    for (const Case c : {Case{true, 3}, Case{false, 1}}) {
        SCOPED_TRACE(c.dealtWith);
        ProbeApplication application;
        application.OnOpen = [] { QTimer::singleShot(0, [] { throw std::runtime_error("broken"); }); };
        application.OnUnhandledException = [&] {
            if (c.dealtWith)
                application.Quit(3);
            return c.dealtWith;
        };
        EXPECT_EQ(application.Run(), c.status);
        EXPECT_EQ(application.Events, (QStringList{"Open", "UnhandledException", "Close"}));
    }
}

TEST(Application, ErrorInOpenReachesUnhandledException)
{
    ProbeApplication application;
    application.OnOpen = [] { throw std::runtime_error("broken"); };
    application.OnUnhandledException = [&] {
        application.Quit(0);
        return true;
    };
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(application.Events, (QStringList{"Open", "UnhandledException", "Close"}));
}
