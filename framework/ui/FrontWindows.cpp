#include "FrontWindows.h"

#include <QApplication>
#include <QWidget>

namespace {

// The program's own windows and dialogs; menus, tool tips and the like never come forward alone.
bool IsFrontableWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet);
}

void Restore(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
}

} // namespace

void BringWindowsToFront(QWidget* main)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (IsFrontableWindow(window))
            Restore(window);
    }
    if (main) {
        Restore(main);
        main->activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        Restore(modal);
        modal->activateWindow();
    }
}
