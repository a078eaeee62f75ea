#pragma once
#include <QPoint>
#include <functional>

class QAction;
class QMenu;

// Shows a pop-up menu at a point of the screen and answers the item chosen, nil when the menu was
// dismissed: every contextual menu and button pop-up of the program goes through here. By default
// QMenu::exec; tests set a runner that chooses an item themselves.
class ContextualMenu {
public:
    using Runner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;

    static QAction* Run(QMenu& menu, const QPoint& globalPosition);
    // An empty runner puts QMenu::exec back.
    static void SetRunner(Runner runner);
};
