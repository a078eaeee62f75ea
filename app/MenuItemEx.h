#pragma once
#include "app/MenuItem.h"

// A pop-up menu item that carries a command word (see CommandTags). The window that builds a pop-up
// appends these to it and, when one is chosen, runs the command named by its tag.
class MenuItemEx : public MenuItem {
public:
    MenuItemEx(const QString& text, const QString& tag, QObject* parent = nullptr);

    QString Tag() const;
};
