/*
 * Tests the XML helpers in Utilities against small parsed documents. FindChild and
 * FindChildWithNamedProperty match names without regard to letter case and take the first match in
 * document order. GetNamedNodeValue answers a child's text, or the default for a missing or empty
 * child, and creates a missing child only when its last argument is true. SetNamedNodeValue keeps
 * exactly one text node in the element it sets, and Str writes booleans as "true" and "false".
 */
#include "engine/XmlUtilities.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace Utilities;

namespace {
// A text that fails to parse fails the test without stopping it; the empty document is still
// returned.
QDomDocument Parse(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    return document;
}

// Tells which element was found by its url attribute; a null element gives an empty text.
QString Url(const QDomElement& element) { return element.attribute(QStringLiteral("url")); }
}

TEST(XmlUtilities, FindChildIgnoresLetterCaseAndTakesTheFirstInDocumentOrder)
{
    const QDomDocument document = Parse(QStringLiteral("<Settings><other/><subversionpath>a</subversionpath>"
                                                       "<SubversionPath>b</SubversionPath></Settings>"));
    // On a document, FindChild matches the document element itself.
    EXPECT_EQ(FindChild(document, QStringLiteral("SETTINGS")), document.documentElement());
    // Two children differ only in case; the first, holding "a", wins.
    EXPECT_EQ(FindChild(document.documentElement(), QStringLiteral("SubversionPath")).text(), QStringLiteral("a"));
    EXPECT_TRUE(FindChild(document.documentElement(), QStringLiteral("Missing")).isNull());
}

TEST(XmlUtilities, FindChildWithNamedPropertyPassesOverOtherValues)
{
    const QDomDocument document = Parse(QStringLiteral(
        "<wc-entries><entry name=\"trunk\" url=\"u1\"/><item name=\"\" url=\"u2\"/><entry name=\"\" url=\"u3\"/>"
        "<entry name=\"Docs\" url=\"u4\"/><entry url=\"u5\"/></wc-entries>"));
    const QDomElement entries = document.documentElement();
    const QString entry = QStringLiteral("entry");
    const QString name = QStringLiteral("name");
    // u1 has a non-empty name, and u2 is an item, not an entry, so the first empty name is u3.
    EXPECT_EQ(Url(FindChildWithNamedProperty(entries, entry, name, QString())), QStringLiteral("u3"));
    // Both the tag and the value match without regard to case: "ENTRY" finds entry and "docs"
    // finds "Docs".
    EXPECT_EQ(Url(FindChildWithNamedProperty(entries, QStringLiteral("ENTRY"), name, QStringLiteral("docs"))),
              QStringLiteral("u4"));
    EXPECT_TRUE(FindChildWithNamedProperty(entries, entry, name, QStringLiteral("tags")).isNull());
    // An absent attribute counts as an empty one.
    EXPECT_EQ(Url(FindChildWithNamedProperty(entries, entry, QStringLiteral("kind"), QString())), QStringLiteral("u1"));
}

TEST(XmlUtilities, GetNamedNodeValueAnswersTheTextOrTheDefault)
{
    const QDomDocument document =
        Parse(QStringLiteral("<S><Full>value</Full><Empty/><Dup>first</Dup><dup>second</dup></S>"));
    const QDomElement root = document.documentElement();
    const QString fallback = QStringLiteral("default");
    const std::pair<const char*, const char*> cases[] = {
        {"Full", "value"}, {"full", "value"}, {"Empty", "default"}, {"Missing", "default"}, {"DUP", "first"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(GetNamedNodeValue(root, QString::fromLatin1(name), fallback), QString::fromLatin1(expected)) << name;
    // Reading creates nothing and fills no empty element.
    EXPECT_EQ(root.childNodes().count(), 4);
    EXPECT_FALSE(FindChild(root, QStringLiteral("Empty")).hasChildNodes());
}

TEST(XmlUtilities, GetNamedNodeValueCreatesAMissingElementHoldingTheDefault)
{
    QDomDocument document = Parse(QStringLiteral("<S><A>x</A><Empty/></S>"));
    const QDomElement root = document.documentElement();
    // With true as the last argument, the missing B is created holding the default.
    EXPECT_EQ(GetNamedNodeValue(root, QStringLiteral("B"), QStringLiteral("dflt"), true), QStringLiteral("dflt"));
    // An existing but empty element is not filled, though the default is still answered.
    EXPECT_EQ(GetNamedNodeValue(root, QStringLiteral("Empty"), QStringLiteral("dflt"), true), QStringLiteral("dflt"));
    EXPECT_EQ(root.lastChildElement().tagName(), QStringLiteral("B"));
    EXPECT_EQ(root.lastChildElement().text(), QStringLiteral("dflt"));
    EXPECT_FALSE(FindChild(root, QStringLiteral("Empty")).hasChildNodes());
    // A, Empty and the new B.
    EXPECT_EQ(root.childNodes().count(), 3);
}

TEST(XmlUtilities, SetNamedNodeValueKeepsOneTextNode)
{
    QDomDocument document = Parse(QStringLiteral("<S><Empty/><Dup>first</Dup><DUP>second</DUP></S>"));
    const QDomElement root = document.documentElement();
    const QDomElement empty = FindChild(root, QStringLiteral("Empty"));

    // The lower-case name finds Empty, which gains one text node.
    SetNamedNodeValue(root, QStringLiteral("empty"), QStringLiteral("one"));
    EXPECT_EQ(empty.childNodes().count(), 1);
    // A second set replaces that text node rather than adding another.
    SetNamedNodeValue(root, QStringLiteral("Empty"), QStringLiteral("two"));
    EXPECT_EQ(empty.childNodes().count(), 1);
    EXPECT_EQ(empty.text(), QStringLiteral("two"));

    // Only the first of the two elements differing in case is changed.
    SetNamedNodeValue(root, QStringLiteral("dup"), QStringLiteral("changed"));
    EXPECT_EQ(FindChild(root, QStringLiteral("Dup")).text(), QStringLiteral("changed"));
    EXPECT_EQ(root.lastChildElement().text(), QStringLiteral("second"));

    // A missing element is created even for an empty value, giving Empty, Dup, DUP and New: four
    // children.
    SetNamedNodeValue(root, QStringLiteral("New"), QString());
    EXPECT_EQ(root.lastChildElement().tagName(), QStringLiteral("New"));
    EXPECT_EQ(root.childNodes().count(), 4);
}

TEST(XmlUtilities, StrWritesBooleans)
{
    EXPECT_EQ(Str(true), QStringLiteral("true"));
    EXPECT_EQ(Str(false), QStringLiteral("false"));
}
