#pragma once
#include <QByteArray>
#include <QDomDocument>
#include <QString>

// Reading and writing whole XML documents so that every element's text reads back as written:
// text made only of white space, line ends (CR included) and all. White space between child
// elements is layout and is not kept.

// Parses the file. Throws std::runtime_error, naming the file and the fault, when the file cannot
// be read or is not well-formed XML.
QDomDocument ReadXmlFile(const QString& path);

// The document as indented UTF-8 XML with a declaration. The text of an element that holds a
// character XML 1.0 cannot carry (a control character other than tab, LF and CR, U+FFFE, U+FFFF, half
// a surrogate pair) goes out escaped, the element marked escaped="true", and ReadXmlFile gives it
// back exactly; the text of an element without the mark reads as it stands. Such a character in a
// text beside child elements, which the program never writes, is left out.
QByteArray XmlText(const QDomDocument& document);
