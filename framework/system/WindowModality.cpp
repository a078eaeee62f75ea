#include "WindowModality.h"

#include <QWidget>
#include <stdexcept>

void MakeWindowModal(QWidget* window, QWidget* parent)
{
    if (!window || !parent)
        throw std::invalid_argument("a window-modal dialog needs a window and its parent window");
    // setParent resets the window flags; keep them so the window stays a top-level window.
    const Qt::WindowFlags flags = window->windowFlags();
    window->setParent(parent->window(), flags | Qt::Dialog);
    window->setWindowModality(Qt::WindowModal);
}
