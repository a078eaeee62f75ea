#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// One running copy of a program per user, as the desktop platforms keep one instance of an
// application: the first copy listens on a local socket in the user's runtime folder; a later start
// finds it there, asks it to come to the front and learns that it is not needed. A socket file left
// behind by a copy that crashed answers no one, and the next start takes its place.
class SingleInstance : public QObject {
public:
    // Looks for a running copy of the program `name` of this user, and becomes that copy when
    // there is none.
    explicit SingleInstance(const QString& name);
    ~SingleInstance() override;

    // Another copy runs and has been asked to come to the front: this one is not needed.
    bool AnotherRuns() const { return m_AnotherRuns; }
    // What the running copy does when a later start asks it to come to the front.
    void SetActivation(std::function<void()> activate) { m_Activate = std::move(activate); }
    // The path of the socket.
    QString ServerName() const { return m_ServerName; }

private:
    void BecomeTheRunningCopy();
    void TakeRequests();

    QString m_ServerName;
    bool m_AnotherRuns = false;
    QLocalServer* m_Server = nullptr;
    std::function<void()> m_Activate;
};
