#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

// The menu handling of one object (the application object, a window or a control): handlers bound
// to menu-item names, and its part of the enabling pass. The table is a child of its owner and
// lives as long as the owner does.
class MenuHandlers : public QObject {
public:
    // Runs the command of an item; true when the command was dealt with, false to let the next
    // object asked (window, then application object) have it.
    using Action = std::function<bool()>;

    // The table of `owner`, made at the first call.
    static MenuHandlers& Of(QObject* owner);
    // The table of `owner`, or nullptr when it has none.
    static MenuHandlers* Find(const QObject* owner);

    void Bind(const QString& itemName, Action action);
    bool Handles(const QString& itemName) const;
    // Runs the handler bound to `itemName`; false when there is none.
    bool Run(const QString& itemName) const;

    // The owner's part of the enabling pass: sets the enabled state of the items it serves.
    void SetEnableMenuItems(std::function<void()> handler);
    void EnableMenuItems() const;

private:
    explicit MenuHandlers(QObject* owner);

    QHash<QString, Action> m_Actions;
    std::function<void()> m_EnableMenuItems;
};
