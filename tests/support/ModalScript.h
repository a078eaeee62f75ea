#pragma once
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// Scripts windows that a test cannot reach directly because the code under test shows them
// modally: polls the event loop (which a modal window keeps running) until a visible window of
// type T is open and `ready` answers true for it, then runs `step` on it once. Whatever the
// script still waits for ends with it; its guard closes every visible window after the time given,
// so a test whose window never came ends instead of waiting.
class ModalScript {
public:
    explicit ModalScript(int guardMs = 25000)
    {
        auto* guard = new QTimer(&m_Owner);
        guard->setSingleShot(true);
        QObject::connect(guard, &QTimer::timeout, guard, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    window->close();
        });
        guard->start(guardMs);
    }

    template <class T>
    static T* FindVisible()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<T*>(window); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    template <class T>
    void WhenShown(
        std::function<void(T&)> step, std::function<bool(T&)> ready = [](T&) { return true; })
    {
        auto* poll = new QTimer(&m_Owner);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, step = std::move(step), ready = std::move(ready)] {
            T* window = FindVisible<T>();
            if (!window || !ready(*window))
                return;
            poll->stop();
            poll->deleteLater();
            step(*window);
        });
        poll->start();
    }

private:
    QObject m_Owner;
};
