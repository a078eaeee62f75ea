#pragma once
#include <QObject>
#include <QPointer>
#include <exception>
#include <memory>

class QMenuBar;
class TerminationSignals;

// The application object's base: the events a program implements (Open, Close, EnableMenuItems,
// UnhandledException), the event loop, quitting and the menu bar. The object registers itself when
// it is made; there is one at a time.
class Application : public QObject {
public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object; nullptr when there is none.
    static Application* Registered();

    // Runs the event loop: Open is raised on its first turn, Close once the loop has ended.
    // SIGTERM and SIGINT quit as Quit(0) does from the start of Open on. Before it answers the quit
    // status, every process group that a stopped or closed run left ending has gone (or was given
    // up on after the kill).
    int Run();

    // Closes every window, then ends the event loop (and every modal loop inside it) with `status`.
    void Quit(int status);
    // Quit has been called: the run is ending, and nothing may wait for the user any more.
    bool Quitting() const { return m_Quitting; }

    // Lets pending events run without user input, so windows repaint while the caller waits but
    // no menu command or click can re-enter it. `timeoutMs` < 0 means one pass; otherwise events
    // are handled for at most that long.
    void DoEvents(int timeoutMs);

    QMenuBar* MenuBar() const;
    // Gives the application its menu bar; the application deletes it unless a window owns it by then.
    void SetMenuBar(QMenuBar* menuBar);

    // Called by the host application when an exception escapes an event handler. Raises
    // UnhandledException; an error that it does not deal with ends the run with status 1.
    // Errors that arrive while one is being dealt with are dropped: that run is ending already.
    void RaiseUnhandledException(std::exception_ptr error);

protected:
    bool event(QEvent* event) override;

    // Raised once, on the first turn of the event loop.
    virtual void Open() {}
    // Raised once, when the event loop has ended.
    virtual void Close() {}
    // Raised before a menu is shown, so that the program can enable its items.
    virtual void EnableMenuItems() {}
    // Raised with an error that escaped every handler; answer true when it has been dealt with.
    virtual bool UnhandledException(std::exception_ptr error);

private:
    void RaiseOpen();
    void RaiseClose();

    QPointer<QMenuBar> m_MenuBar;
    std::unique_ptr<TerminationSignals> m_TerminationSignals;
    bool m_HandlingError = false;
    bool m_Quitting = false;
};
