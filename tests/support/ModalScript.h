#pragma once
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// Scripts windows that a test cannot reach directly because the code under test shows them
// modally: polls the event loop (which a modal window keeps running) until a visible window of
// type T is open and `ready` answers true for it, then runs `step` on it once. Whatever the
// script still waits for ends with it. A step that has waited for its window as long as the hang
// guard (Waiting::kHangGuardMs) closes every visible window, so a test whose window never came
// ends instead of waiting.
class ModalScript {
public:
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
        auto* guard = new QTimer(poll);
        guard->setSingleShot(true);
        QObject::connect(guard, &QTimer::timeout, guard, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    window->close();
        });
        QObject::connect(poll, &QTimer::timeout, poll, [poll, guard, step = std::move(step), ready = std::move(ready)] {
            T* window = FindVisible<T>();
            if (!window || !ready(*window))
                return;
            guard->stop();
            poll->stop();
            poll->deleteLater();
            step(*window);
        });
        poll->start();
        guard->start(Waiting::kHangGuardMs);
    }

private:
    QObject m_Owner;
};
