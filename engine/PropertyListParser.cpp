#include "PropertyListParser.h"

#include "SvnOutput.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace PropertyListParser {

namespace {
// The XML reader gives every line end as LF; a CR that svn escaped (&#13;) stays. Values keep
// one CR per line end.
QString ValueLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    return text;
}

QString ReadValue(QXmlStreamReader& reader)
{
    const bool base64 = reader.attributes().value(QLatin1String("encoding")) == u"base64";
    const QString text = reader.readElementText();
    if (!base64)
        return ValueLines(text);
    return ValueLines(QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())));
}

std::shared_ptr<PropertyCollection> Failed(const QString& message)
{
    auto collection = std::make_shared<PropertyCollection>();
    collection->HasError = true;
    collection->ErrorMessage = message;
    return collection;
}
}

std::shared_ptr<PropertyCollection> Parse(const QString& output)
{
    auto collection = std::make_shared<PropertyCollection>();
    if (output.trimmed().isEmpty())
        return collection;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output, u"property");
    if (answer.HasError)
        return Failed(answer.ErrorText(output));

    QXmlStreamReader reader(answer.Document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"property")
            continue;
        auto property = std::make_shared<SvnProperty>();
        property->Name = reader.attributes().value(QLatin1String("name")).toString();
        property->Value = ReadValue(reader);
        const QString key = property->Name;
        collection->Add(std::move(property), key);
    }
    if (reader.hasError())
        return Failed(answer.ErrorText(output));
    return collection;
}

}
