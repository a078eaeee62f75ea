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

// The document as indented UTF-8 XML with a declaration. Characters that XML 1.0 cannot carry
// (control characters other than tab, LF and CR) are left out, so the text always reads back.
QByteArray XmlText(const QDomDocument& document);
