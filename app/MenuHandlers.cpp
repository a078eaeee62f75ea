#include "MenuHandlers.h"

MenuHandlers::MenuHandlers(QObject* owner) : QObject(owner) {}

MenuHandlers& MenuHandlers::Of(QObject* owner)
{
    if (MenuHandlers* table = Find(owner))
        return *table;
    return *new MenuHandlers(owner);
}

MenuHandlers* MenuHandlers::Find(const QObject* owner)
{
    if (!owner)
        return nullptr;
    for (QObject* child : owner->children()) {
        if (auto* table = dynamic_cast<MenuHandlers*>(child))
            return table;
    }
    return nullptr;
}

void MenuHandlers::Bind(const QString& itemName, Action action) { m_Actions.insert(itemName, std::move(action)); }

bool MenuHandlers::Handles(const QString& itemName) const { return m_Actions.contains(itemName); }

bool MenuHandlers::Run(const QString& itemName) const
{
    const auto found = m_Actions.constFind(itemName);
    if (found == m_Actions.constEnd())
        return false;
    // A copy: the command may close its window and with it this table.
    const Action action = *found;
    return action();
}

void MenuHandlers::SetEnableMenuItems(std::function<void()> handler) { m_EnableMenuItems = std::move(handler); }

void MenuHandlers::EnableMenuItems() const
{
    if (m_EnableMenuItems)
        m_EnableMenuItems();
}
