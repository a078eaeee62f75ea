/*
 * Builds a plain item with no object name; the caption is its text, and the tag is kept in the
 * action's data, where Tag reads it back.
 */
#include "MenuItemEx.h"

MenuItemEx::MenuItemEx(const QString& text, const QString& tag, QObject* parent)
    : MenuItem(QString(), Kind::Plain, parent)
{
    setText(text);
    setData(tag);
}

QString MenuItemEx::Tag() const { return data().toString(); }
