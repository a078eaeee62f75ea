#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

// The menu handling of one object (the application object, a window or a control): handlers bound
// to menu-item names, and its part of the enabling pass. The table is a child of its owner and
// lives as long as the owner does, but it hands nothing out once the owner's destruction has
// begun: while a window is being destroyed its children give up the focus one by one and the menu
// bar runs an enabling pass each time, and the window's handlers must not run on what is left of
// it.
class MenuHandlers : public QObject {
public:
    // Runs the command of an item; true when the command was dealt with, false to let the next
    // object asked (window, then application object) have it.
    using Action = std::function<bool()>;

    // The table of `owner`, made at the first call.
    static MenuHandlers& Of(QObject* owner);
    // The table of `owner`; nullptr when it has none, or when the owner is being destroyed.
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

    // The table among the owner's children, whatever state the owner is in.
    static MenuHandlers* TableOf(const QObject* owner);
    // The owner is still an object of the class that bound the handlers. A destructor turns the
    // object into its base class before the base's destructor runs, so this turns false as soon
    // as the binding class's destructor has run: before the owner's children go.
    bool OwnerIntact() const;

    // The most derived class of the owner that asked for the table (the class whose constructor
    // binds the handlers declares Q_OBJECT, so that its own end is seen).
    const QMetaObject* m_OwnerClass;
    QHash<QString, Action> m_Actions;
    std::function<void()> m_EnableMenuItems;
};
