/*
 * Keeps per-object tables mapping menu item names to actions, each table a child of its owner so
 * it is found by scanning the owner's children and deleted with it. Of creates or reuses the
 * table; Find answers it only while the owner's class still matches the recorded one. Run copies
 * the action before calling it.
 */
#include "MenuHandlers.h"

MenuHandlers::MenuHandlers(QObject* owner) : QObject(owner), m_OwnerClass(owner->metaObject()) {}

MenuHandlers& MenuHandlers::Of(QObject* owner)
{
    MenuHandlers* table = TableOf(owner);
    if (!table)
        table = new MenuHandlers(owner);
    // A subclass may bind more handlers after its base did: the table then belongs to it.
    if (owner->metaObject()->inherits(table->m_OwnerClass))
        table->m_OwnerClass = owner->metaObject();
    return *table;
}

MenuHandlers* MenuHandlers::Find(const QObject* owner)
{
    MenuHandlers* table = TableOf(owner);
    return table && table->OwnerIntact() ? table : nullptr;
}

MenuHandlers* MenuHandlers::TableOf(const QObject* owner)
{
    if (!owner)
        return nullptr;
    for (QObject* child : owner->children()) {
        if (auto* table = dynamic_cast<MenuHandlers*>(child))
            return table;
    }
    return nullptr;
}

// Once a subclass's destructor has run, the parent reports a base class, so handlers bound by that
// subclass are no longer answered.
bool MenuHandlers::OwnerIntact() const { return parent() && parent()->metaObject()->inherits(m_OwnerClass); }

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
