/*
 * Reads svn's XML property listing into a PropertyCollection. The empty answer of a run that
 * succeeded gives an empty collection. svn's error lines, or a document that cannot be read, give
 * a collection with HasError set. Each property element adds its name and value, keyed by name.
 */
#include "PropertyListParser.h"

#include "SvnOutput.h"

#include "XmlScanner.h"
#include "framework/system/Utf8Text.h"
#include <QByteArray>

namespace PropertyListParser {

namespace {
// The XML text has every line end as LF; a CR that svn escaped (&#13;) stays. Values keep
// one CR per line end.
QString ValueLines(QString text)
{
    // For example, "a\r\nb\nc" becomes "a\rb\rc"; the CR LF pair is replaced first so it does not
    // turn into two CRs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    return text;
}

QString ReadValue(XmlScanner& xml)
{
    const bool base64 = xml.Attribute(u"encoding") == u"base64";
    const QString text = xml.ElementText();
    if (!base64)
        return ValueLines(text);
    // A base64 value is decoded to bytes and read as UTF-8 text before its line ends are
    // converted.
    return ValueLines(Utf8Text::Decode(QByteArray::fromBase64(text.toLatin1())));
}

std::shared_ptr<PropertyCollection> Failed(const QString& message)
{
    auto collection = std::make_shared<PropertyCollection>();
    collection->HasError = true;
    collection->ErrorMessage = message;
    return collection;
}
}

std::shared_ptr<PropertyCollection> Parse(const QString& output, RunVerdict verdict)
{
    auto collection = std::make_shared<PropertyCollection>();
    if (verdict == RunVerdict::Succeeded && QStringView(output).trimmed().isEmpty())
        return collection;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, verdict);
    if (answer.HasError)
        return Failed(answer.ErrorText(output));

    XmlScanner xml(answer.Document);
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument; token = xml.Next()) {
        // The properties already added are dropped along with that collection.
        if (token == XmlScanner::Invalid)
            return Failed(answer.ErrorText(output));
        if (token != XmlScanner::StartElement || xml.Name() != u"property")
            continue;
        auto property = std::make_shared<SvnProperty>();
        property->Name = xml.Attribute(u"name");
        property->Value = ReadValue(xml);
        const QString key = property->Name;
        collection->Add(std::move(property), key);
    }
    return collection;
}

}
