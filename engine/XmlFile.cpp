#include "XmlFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace {
[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(path, reason).toStdString());
}

// White-space text beside child elements only lays the file out; text of an element without child
// elements is its value and stays.
void DropLayoutText(QDomElement& element)
{
    if (element.firstChildElement().isNull())
        return;
    QDomNode child = element.firstChild();
    while (!child.isNull()) {
        const QDomNode next = child.nextSibling();
        if (child.isText() && !child.isCDATASection() && child.nodeValue().trimmed().isEmpty())
            element.removeChild(child);
        child = next;
    }
}

void AppendText(QDomDocument& document, QDomNode& parent, const QXmlStreamReader& reader)
{
    if (parent.isDocument())
        return;
    if (reader.isCDATA()) {
        parent.appendChild(document.createCDATASection(reader.text().toString()));
        return;
    }
    // The reader may hand one text over in pieces.
    QDomNode last = parent.lastChild();
    if (last.isText() && !last.isCDATASection())
        last.setNodeValue(last.nodeValue() + reader.text().toString());
    else
        parent.appendChild(document.createTextNode(reader.text().toString()));
}

QDomDocument Parse(QXmlStreamReader& reader, const QString& path)
{
    // Made from a (null) document type, the document is a real node from the start, so that
    // `parent` refers to it rather than to a null node.
    QDomDocument document{QDomDocumentType()};
    QDomNode parent = document;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (!attribute.isDefault())
                    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            parent.appendChild(element);
            parent = element;
            break;
        }
        case QXmlStreamReader::EndElement: {
            QDomElement element = parent.toElement();
            DropLayoutText(element);
            parent = parent.parentNode();
            break;
        }
        case QXmlStreamReader::Characters:
            AppendText(document, parent, reader);
            break;
        case QXmlStreamReader::Comment:
            parent.appendChild(document.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            parent.appendChild(document.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                    reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        Fail(path,
             QStringLiteral("line %1, column %2: %3")
                 .arg(reader.lineNumber())
                 .arg(reader.columnNumber())
                 .arg(reader.errorString()));
    return document;
}

bool AllowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
        (c >= 0x10000 && c <= 0x10FFFF);
}

// Writes a text so that it reads back unchanged: a parser turns a raw CR into LF, so CR goes out as
// a character reference.
void WriteText(QXmlStreamWriter& writer, const QString& text)
{
    QString run;
    for (const char32_t c : text.toUcs4()) {
        if (c == 0xD) {
            writer.writeCharacters(run);
            run.clear();
            writer.writeEntityReference(QStringLiteral("#13"));
        } else if (AllowedInXml(c)) {
            run += QString::fromUcs4(&c, 1);
        }
    }
    writer.writeCharacters(run);
}

void WriteNode(QXmlStreamWriter& writer, const QDomNode& node)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            writer.writeAttribute(attribute.name(), attribute.value());
        }
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            WriteNode(writer, child);
        writer.writeEndElement();
    } else if (node.isCDATASection()) {
        writer.writeCDATA(node.nodeValue());
    } else if (node.isText()) {
        WriteText(writer, node.nodeValue());
    } else if (node.isComment()) {
        writer.writeComment(node.nodeValue());
    } else if (node.isProcessingInstruction() && node.nodeName() != QLatin1String("xml")) {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        writer.writeProcessingInstruction(instruction.target(), instruction.data());
    }
}
}

QDomDocument ReadXmlFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(path, file.errorString());
    QXmlStreamReader reader(&file);
    // Names are taken as written; a prefix without a declared namespace is no error.
    reader.setNamespaceProcessing(false);
    return Parse(reader, path);
}

QByteArray XmlText(const QDomDocument& document)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
        WriteNode(writer, child);
    writer.writeEndDocument();
    return text;
}
