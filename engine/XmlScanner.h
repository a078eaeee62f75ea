#pragma once
#include <QList>
#include <QString>
#include <QStringView>

// Reads the XML documents that svn prints with --xml, token by token: elements with their
// attributes, and text with the predefined and numeric character references resolved and line ends
// normalized as XML does (CR LF and CR become LF). The declaration, comments, processing
// instructions and a document type are skipped; CDATA is text. Tags must nest and the document
// must be complete; the first fault ends the reading with Invalid.
//
// svn's listings run to megabytes; this reads them several times faster than a general XML reader,
// which matters because a folder is listed while the user waits.
class XmlScanner {
public:
    enum Token { StartElement, EndElement, Text, EndOfDocument, Invalid };

    // The document must outlive the scanner.
    explicit XmlScanner(QStringView document);

    Token Next();
    // Name of the element of the current start or end tag.
    QStringView Name() const { return m_Name; }
    // An attribute of the current start tag, its references resolved; empty when it has none.
    QString Attribute(QStringView name) const;
    // An attribute as it stands in the document, its references not resolved: for values that hold
    // none, such as svn's keywords ("modified", "true"); read without making a copy.
    QStringView RawAttribute(QStringView name) const;
    // The current text token.
    QString TextValue() const;
    // Called at a start tag: the element's text up to its end tag, which it consumes. An element
    // inside makes the document Invalid.
    QString ElementText();
    // Called at a start tag: moves past the element's end tag without reading what it holds, which
    // must hold no element of its own name (as in svn's answers).
    void SkipElement();
    bool HasError() const { return m_Error; }

private:
    struct AttributeText {
        QStringView name;
        QStringView value;
        bool plain; // holds no reference and no line end or tab to normalize
    };
    Token Fail();
    bool SkipPast(QStringView end);
    Token ReadStartTag();
    Token ReadEndTag();
    QStringView ReadName();
    void SkipBlanks();
    bool Decode(QStringView raw, bool attribute, QString& into) const;

    QStringView m_Document;
    qsizetype m_Pos = 0;
    QList<QStringView> m_Open; // names of the elements open around the position
    bool m_RootSeen = false;
    bool m_PendingEnd = false; // the current start tag closed itself
    bool m_Error = false;
    QStringView m_Name;
    QList<AttributeText> m_Attributes;
    QStringView m_Text; // the current text as it stands in the document
    bool m_TextIsCData = false;
};
