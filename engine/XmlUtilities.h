#pragma once
#include <QDomElement>
#include <QDomNode>
#include <QString>

// Element lookups and updates by name. Element names (and the attribute value of
// FindChildWithNamedProperty) compare without regard to letter case; the first match in document
// order wins. `node` may be a document or an element.
namespace Utilities {

// The first child element named `name`; null when there is none.
QDomElement FindChild(const QDomNode& node, const QString& name);

// The first child element named `name` whose attribute `attribute` equals `value`; null when there
// is none. An absent attribute counts as an empty text.
QDomElement FindChildWithNamedProperty(const QDomNode& node, const QString& name, const QString& attribute,
                                       const QString& value);

// The value of the first child node of the element `name` (its text), or `defaultValue` when the
// element is missing or empty. With `create`, a missing element is appended holding `defaultValue`.
QString GetNamedNodeValue(const QDomNode& node, const QString& name, const QString& defaultValue, bool create = false);

// Sets the text of the element `name`, creating the element or its text node when missing.
void SetNamedNodeValue(const QDomNode& node, const QString& name, const QString& value);

// "true" or "false".
QString Str(bool value);

}
