/*
 * Finds, reads and writes the child elements of a DOM node by case-insensitive name. When a write,
 * or a read asked to create, finds nothing, elements and text nodes are made in the node's owning
 * document.
 */
#include "XmlUtilities.h"

#include <QDomDocument>
#include <QDomText>

namespace Utilities {

namespace {
bool SameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// For a document node, the nodes come from that document itself; for any other node, from the
// document that owns it.
QDomDocument OwnerOf(const QDomNode& node) { return node.isDocument() ? node.toDocument() : node.ownerDocument(); }

QDomElement AppendElement(const QDomNode& node, const QString& name, const QString& text)
{
    QDomDocument document = OwnerOf(node);
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    // The copy refers to the same node, because QDom handles share it, so the append changes the
    // caller's tree.
    QDomNode parent = node;
    parent.appendChild(element);
    return element;
}
}

QDomElement FindChild(const QDomNode& node, const QString& name)
{
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (SameName(child.tagName(), name))
            return child;
    }
    return {};
}

QDomElement FindChildWithNamedProperty(const QDomNode& node, const QString& name, const QString& attribute,
                                       const QString& value)
{
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (SameName(child.tagName(), name) && SameName(child.attribute(attribute), value))
            return child;
    }
    return {};
}

QString GetNamedNodeValue(const QDomNode& node, const QString& name, const QString& defaultValue, bool create)
{
    const QDomElement element = FindChild(node, name);
    if (!element.isNull())
        return element.hasChildNodes() ? element.firstChild().nodeValue() : defaultValue;
    if (create)
        AppendElement(node, name, defaultValue);
    return defaultValue;
}

void SetNamedNodeValue(const QDomNode& node, const QString& name, const QString& value)
{
    QDomElement element = FindChild(node, name);
    if (element.isNull()) {
        AppendElement(node, name, value);
    } else if (element.hasChildNodes()) {
        // Only the first child node's value is replaced; any further text nodes keep their text.
        element.firstChild().setNodeValue(value);
    } else {
        element.appendChild(OwnerOf(node).createTextNode(value));
    }
}

QString Str(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}
