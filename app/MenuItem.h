#pragma once
#include <QAction>
#include <QString>
#include <memory>

class QMenu;

// One item of the menu bar, found and served by its name: a command entry, a separator, or a menu
// holding entries. The item is a QAction, so its enabled state is shared by every window that
// shows it and its shortcut fires only while it is enabled.
class MenuItem : public QAction {
public:
    // Where the desktop shows the item: in its own menu, or as one of the application commands
    // that the desktop places by convention (About, Preferences, Quit).
    enum class Kind { Plain, ApplicationMenu, Preferences, Quit };

    MenuItem(const QString& name, Kind kind, QObject* parent = nullptr);
    ~MenuItem() override;

    QString Name() const { return objectName(); }
    Kind ItemKind() const { return m_Kind; }

    // Whether the enabling pass enables the item by itself whenever a handler is bound to its name
    // in the focused control, the frontmost window or the application object.
    bool AutoEnable() const { return m_AutoEnable; }
    void SetAutoEnable(bool value) { m_AutoEnable = value; }

    // Written "Cmd+" and a key ("Cmd+,"), as the command key of the Mac; on this desktop that is
    // the Ctrl key. Empty text for no shortcut. Read back in the desktop's own form ("Ctrl+,").
    QString KeyboardShortcut() const;
    void SetKeyboardShortcut(const QString& shortcut);

    // The menu of entries under a menu item; made by MakeMenu, owned by the item.
    QMenu* Menu() const { return m_Menu.get(); }
    QMenu* MakeMenu();

private:
    Kind m_Kind;
    bool m_AutoEnable = false;
    std::unique_ptr<QMenu> m_Menu;
};
