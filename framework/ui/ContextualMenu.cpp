/*
 * Runs pop-up menus through a replaceable runner kept in a function-local static, falling back to
 * QMenu::exec when that runner is empty.
 */
#include "framework/ui/ContextualMenu.h"

#include <QMenu>

namespace {
ContextualMenu::Runner& CurrentRunner()
{
    static ContextualMenu::Runner runner;
    return runner;
}
} // namespace

QAction* ContextualMenu::Run(QMenu& menu, const QPoint& globalPosition)
{
    // The runner is read by reference each call, so SetRunner takes effect on the next menu.
    if (const Runner& runner = CurrentRunner())
        return runner(menu, globalPosition);
    return menu.exec(globalPosition);
}

void ContextualMenu::SetRunner(Runner runner) { CurrentRunner() = std::move(runner); }
