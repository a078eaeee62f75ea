#include "MenuItem.h"

#include <QKeySequence>
#include <QMenu>

namespace {
QAction::MenuRole RoleOf(MenuItem::Kind kind)
{
    switch (kind) {
    case MenuItem::Kind::ApplicationMenu:
        return QAction::ApplicationSpecificRole;
    case MenuItem::Kind::Preferences:
        return QAction::PreferencesRole;
    case MenuItem::Kind::Quit:
        return QAction::QuitRole;
    case MenuItem::Kind::Plain:
        break;
    }
    return QAction::NoRole;
}
}

MenuItem::MenuItem(const QString& name, Kind kind, QObject* parent) : QAction(parent), m_Kind(kind)
{
    setObjectName(name);
    // A desktop that moves application commands by role moves exactly these kinds, never an item
    // by the words of its caption.
    setMenuRole(RoleOf(kind));
}

MenuItem::~MenuItem()
{
    // Detach the menu before it goes, so neither side is left pointing at the other.
    if (m_Menu)
        setMenu(static_cast<QMenu*>(nullptr));
}

QString MenuItem::KeyboardShortcut() const { return shortcut().toString(QKeySequence::PortableText); }

void MenuItem::SetKeyboardShortcut(const QString& shortcut)
{
    QString keys = shortcut;
    if (keys.startsWith(QLatin1String("Cmd+")))
        keys.replace(0, 3, QStringLiteral("Ctrl"));
    setShortcut(QKeySequence(keys, QKeySequence::PortableText));
}

QMenu* MenuItem::MakeMenu()
{
    if (!m_Menu) {
        m_Menu = std::make_unique<QMenu>();
        m_Menu->setObjectName(objectName());
        // The menu's title and state follow this item.
        setMenu(m_Menu.get());
    }
    return m_Menu.get();
}
