#pragma once
#include "app/MenuItem.h"

#include <QList>
#include <QMenuBar>
#include <QPointer>

class QMainWindow;

// The program's one menu bar: the File, Edit, Tools and Conflict menus, built once from a fixed
// table. It is the application object's menu bar, and every window that shows a menu bar shows
// these same items, so an item's state is the same everywhere.
//
// Items are served by name: the focused control, the frontmost window and the application object
// bind handlers to item names (MenuHandlers) and are asked in that order when an item is chosen.
// The enabling pass decides every entry's state afresh. It runs when a menu opens, when the focus
// moves, just before a shortcut is matched and again just before a command runs, so a command
// whose item is disabled never runs, whether chosen from a menu or by its shortcut.
//
// On this desktop the application commands sit where Linux programs keep them: About (with the
// separator that follows it) in a trailing Help menu, Preferences and then Quit at the end of the
// File menu. Quit quits through the application object, which closes every window first.
class MainMenuBar : public QMenuBar {
public:
    MainMenuBar();
    ~MainMenuBar() override;

    // The menus in the order the bar shows them.
    const QList<MenuItem*>& Menus() const { return m_Menus; }
    // The item of that name anywhere in the bar, a menu or an entry; nullptr when there is none.
    MenuItem* Item(const QString& name) const;

    // Gives `window` a menu bar of its own that shows these menus and items.
    void ShowIn(QMainWindow* window);

    // Every entry starts disabled; an entry with AutoEnable on is enabled when an object asked
    // serves its name; then the application object, the frontmost window and its focused control
    // set the states of the items they serve; Quit and, while a text field has the focus, the
    // edit commands take their state from the desktop.
    void RunEnablingPass();

    // The control of `window` whose commands the menus serve: the window's focus widget, or, while
    // the window's menu bar holds the focus because it is worked from the keyboard (after Alt or a
    // menu's letter, or after Escape closed one of its menus), the control that had the focus
    // before; nullptr when there is none. The main window's lists read their focus through it.
    QWidget* FocusedControlOf(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuItem* AppendMenu(const QString& name, const QString& text, bool autoEnable);
    void PlaceApplicationCommands();
    void Choose(MenuItem* item);
    // The control that the application's focus concerns (see FocusedControlOf).
    QWidget* FocusedControl() const;
    // The objects asked for a command, first asked first: the focused control and the controls
    // holding it, the frontmost window, the application object.
    QList<QObject*> HandlerChain() const;

    QList<MenuItem*> m_Menus;
    // The last widget that took the focus and is neither a menu bar nor a menu.
    QPointer<QWidget> m_LastFocus;
};

// The shared bar, built at the first call and kept for the rest of the run.
class MainMenuBar& MainMenuBar();

// Items of the application object's menu bar that other code reaches directly, looked up by name
// at every call; nullptr while the application object has no MainMenuBar.
MenuItem* AppleAbout();
MenuItem* EditSelectAll();
MenuItem* FilePreferences();
MenuItem* FileShowLog();
MenuItem* FileSaveAs();
