/*
 * Checks XmlScanner, a pull scanner that returns one token per Next() call, by reducing its output
 * to a single string and comparing that string with the one Qt's QXmlStreamReader produces for the
 * same recorded svn XML. Further cases pin down how references and line ends are resolved, that
 * scanning stops at the first fault, and what ElementText, SkipElement, Attribute and RawAttribute
 * return. Both Tokens and ElementText/SkipElement advance the same scanner, so each test's
 * expectations depend on where the previous call left it.
 */
#include "engine/XmlScanner.h"
#include "RecordedOutput.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// The tokens of a document in one line of text: <name attr=value>, text, </name>; "!" on a fault.
QString Tokens(const QString& document, const QStringList& attributes = {})
{
    XmlScanner xml(document);
    QString tokens;
    // The loop ends at EndOfDocument. Invalid returns at once with "!" appended, so the string
    // shows every token read before the fault.
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        if (token == XmlScanner::Invalid)
            return tokens + "!";
        if (token == XmlScanner::StartElement) {
            tokens += "<" + xml.Name().toString();
            for (const QString& attribute : attributes) {
                // An attribute is written only when its resolved value is non-empty, so a missing
                // attribute and an empty one both leave no trace. ReferenceTokens follows the same
                // rule, which lets the two strings be compared.
                if (!xml.Attribute(attribute).isEmpty())
                    tokens += " " + attribute + "=" + xml.Attribute(attribute);
            }
            tokens += ">";
        } else if (token == XmlScanner::EndElement) {
            tokens += "</" + xml.Name().toString() + ">";
        } else if (!xml.TextValue().trimmed().isEmpty()) {
            tokens += xml.TextValue();
        }
    }
    return tokens;
}

// The same, read by Qt's XML reader.
QString ReferenceTokens(const QString& document, const QStringList& attributes = {})
{
    QXmlStreamReader xml(document);
    QString tokens;
    // atEnd() also turns true after an error, so the loop ends on a fault as well as at the end of
    // the document.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            tokens += "<" + xml.name().toString();
            for (const QString& attribute : attributes) {
                if (!xml.attributes().value(attribute).isEmpty())
                    tokens += " " + attribute + "=" + xml.attributes().value(attribute).toString();
            }
            tokens += ">";
        } else if (xml.isEndElement()) {
            tokens += "</" + xml.name().toString() + ">";
        } else if (xml.isCharacters() && !xml.text().trimmed().isEmpty()) {
            tokens += xml.text().toString();
        }
    }
    // The reader stops at its first error, so appending "!" here yields the same string Tokens
    // gives when it returns early on Invalid.
    return xml.hasError() ? tokens + "!" : tokens;
}
}

TEST(XmlScanner, ReadsSvnsDocumentsAsAnXmlReaderDoes)
{
    // Only these attribute names, the ones svn's XML uses in these recordings, are compared. Any
    // other attribute is left out of both strings.
    const QStringList attributes{"path", "kind", "name", "encoding", "revision", "item", "props", "action"};
    for (const char* recording :
         {"list", "list-missing", "proplist-file", "proplist-folder", "status-updates-xml", "log-verbose-xml"}) {
        const QString output = RecordedOutput(recording);
        // Whatever the recording holds before the XML declaration is cut off, so both readers
        // start at "<?xml".
        const QString document = output.mid(output.indexOf("<?xml"));
        EXPECT_EQ(Tokens(document, attributes), ReferenceTokens(document, attributes)) << recording;
    }
}

TEST(XmlScanner, ResolvesReferencesAndLineEnds)
{
    struct Case {
        QString document;
        QString tokens;
    };
    // Expected results: "&#x1F600;" becomes one non-BMP character, "\r\n" and a lone "\r" both
    // become "\n" while "&#13;" stays "\r", a line end inside an attribute becomes one space ("p
    // q"), comments and processing instructions vanish, CDATA passes "&amp;" through literally,
    // and a self-closing tag yields a start and an end.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\r<a>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x1F600;</a>", "<a><>&\"'AB\U0001F600</a>"},
        {"<a>one\r\ntwo\rthree\nfour&#13;</a>", "<a>one\ntwo\nthree\nfour\r</a>"},
        {"<a name='x &amp; y' path=\"p\r\nq\"/>", "<a name=x & y path=p q></a>"},
        {"<!-- note --><a><![CDATA[<b>&amp;]]><?pi x?></a>", "<a><b>&amp;</a>"},
        {"<a>\r<b\r   name=\"n\">t</b>\r<c/>\r</a>\r", "<a><b name=n>t</b><c></c></a>"},
    };
    // Only the name and path attributes are written, as the expected strings assume.
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.document, {"name", "path"}), c.tokens) << c.document.toStdString();
}

TEST(XmlScanner, StopsAtTheFirstFault)
{
    // Each document must end in Invalid, never in EndOfDocument. The empty document fails because
    // it has no root element.
    const QString faults[] = {
        "",                    // no root element
        "<a>",                 // not closed
        "<a><b></a>",          // wrong end tag
        "<a></a><b/>",         // second root
        "<a>&unknown;</a>",    // unknown reference
        "<a>&amp</a>",         // unended reference
        "<a name=\"&bad;\"/>", // unknown reference in an attribute
        "<a name=x/>",         // unquoted attribute
        "<a name=\"x/>",       // unended attribute
        "text<a/>",            // text outside the root
        "<a><!-- unended</a>",
    };
    for (const QString& document : faults) {
        XmlScanner xml(document);
        XmlScanner::Token token;
        // Tokens are drained until either terminal token appears. The loop has no body.
        while ((token = xml.Next()) != XmlScanner::EndOfDocument && token != XmlScanner::Invalid) {}
        EXPECT_EQ(token, XmlScanner::Invalid) << document.toStdString();
        // After Invalid, the scanner must keep reporting the fault through HasError.
        EXPECT_TRUE(xml.HasError());
    }
}

TEST(XmlScanner, ElementTextRefusesChildElements)
{
    // ElementText on <b> meets the child <c/>, returns a null string, and leaves the scanner
    // failed, so the next token is Invalid.
    XmlScanner xml(u"<a><b>x<c/></b></a>");
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    EXPECT_EQ(xml.ElementText(), QString());
    EXPECT_EQ(xml.Next(), XmlScanner::Invalid);

    // ElementText joins the text on both sides of a comment and resolves "&amp;". It consumes the
    // end tag </b>, so the next token is the start of <e>.
    XmlScanner text(u"<a><b>x&amp;<!-- c -->y</b><e/></a>");
    text.Next();
    text.Next();
    EXPECT_EQ(text.ElementText(), "x&y");
    ASSERT_EQ(text.Next(), XmlScanner::StartElement);
    // On the self-closing <e/>, ElementText gives empty text and consumes its implied end, so the
    // next token is the end of <a>.
    EXPECT_EQ(text.ElementText(), "");
    EXPECT_EQ(text.Next(), XmlScanner::EndElement);
    EXPECT_EQ(text.Name(), u"a");
    EXPECT_EQ(text.Next(), XmlScanner::EndOfDocument);
}

// An element's own blanks are its text; blanks between tags are none.
TEST(XmlScanner, ElementTextKeepsBlanksAndCData)
{
    // The "\r " between <a> and <b> belongs to no element's text. <b> keeps its two blanks, <c>
    // keeps its blanks with each "\r" turned into "\n", and <d> keeps its CDATA literally,
    // followed by " y".
    XmlScanner xml(u"<a>\r <b>  </b>\r<c>\r x\r</c><d><![CDATA[<&>]]> y</d>\r</a>");
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    EXPECT_EQ(xml.ElementText(), "  ");
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    EXPECT_EQ(xml.ElementText(), "\n x\n");
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    EXPECT_EQ(xml.ElementText(), "<&> y");
    EXPECT_EQ(xml.Next(), XmlScanner::EndElement);
    EXPECT_EQ(xml.Next(), XmlScanner::EndOfDocument);
}

TEST(XmlScanner, SkipsAnElementWholeAndReadsAttributesAsWritten)
{
    // The end tag "</commit\r>" has a line end before ">". The text "&lt;/commit&gt;" inside
    // <author> is not an end tag, so SkipElement must not stop there.
    XmlScanner xml(u"<a><commit\r   revision=\"3\" name=\"x &amp; y\"><author>&lt;/commit&gt;</author><date/></commit"
                   u"\r><b/></a>");
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    // RawAttribute returns the value as written, with no references resolved, while Attribute
    // resolves them. A missing name gives an empty result.
    EXPECT_EQ(xml.RawAttribute(u"revision"), u"3");
    EXPECT_EQ(xml.RawAttribute(u"name"), u"x &amp; y");
    EXPECT_EQ(xml.Attribute(u"name"), "x & y");
    EXPECT_TRUE(xml.RawAttribute(u"none").isEmpty());
    // SkipElement consumes everything up to and including the matching </commit>, so the next
    // token is the start of <b>.
    xml.SkipElement();
    ASSERT_EQ(xml.Next(), XmlScanner::StartElement);
    EXPECT_EQ(xml.Name(), u"b");
    xml.SkipElement(); // a self-closing element
    EXPECT_EQ(xml.Next(), XmlScanner::EndElement);
    EXPECT_EQ(xml.Name(), u"a");
    EXPECT_EQ(xml.Next(), XmlScanner::EndOfDocument);

    // The document ends before </commit>, so the skip runs out of input and leaves the scanner in
    // error.
    XmlScanner cut(u"<a><commit><author>x</author>");
    cut.Next();
    cut.Next();
    cut.SkipElement();
    EXPECT_TRUE(cut.HasError());
}
