#include "XmlFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {
// Marks an element whose text is written escaped: every character that XML 1.0 cannot carry as
// "\u" and four hexadecimal digits (a unit of UTF-16), every backslash as two. The text of an
// element without the mark is taken as it stands, so files written before hold their texts.
const QString kEscapedMark = QStringLiteral("escaped");
const QString kMarked = QStringLiteral("true");
constexpr QChar kEscape = u'\\';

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

// A UTF-16 unit that XML 1.0 can carry on its own; both halves of a surrogate pair are carried
// together.
bool CarriedByXml(char16_t unit)
{
    return unit == 0x9 || unit == 0xA || unit == 0xD || (unit >= 0x20 && unit < 0xD800) ||
        (unit >= 0xE000 && unit <= 0xFFFD);
}

// The positions of `text` that XML 1.0 cannot carry, in order.
QList<qsizetype> UncarriedUnits(const QString& text)
{
    QList<qsizetype> uncarried;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (!CarriedByXml(text[i].unicode()))
            uncarried.append(i);
    }
    return uncarried;
}

QString Escaped(const QString& text)
{
    const QList<qsizetype> uncarried = UncarriedUnits(text);
    QString escaped;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (next < uncarried.size() && uncarried[next] == i) {
            ++next;
            escaped += kEscape + QStringLiteral("u%1").arg(text[i].unicode(), 4, 16, QLatin1Char('0'));
        } else {
            if (text[i] == kEscape)
                escaped += kEscape;
            escaped += text[i];
        }
    }
    return escaped;
}

// Four hexadecimal digits at `at`, as one UTF-16 unit.
std::optional<char16_t> HexUnit(const QString& text, qsizetype at)
{
    if (at + 4 > text.size())
        return std::nullopt;
    const QStringView digits = QStringView(text).sliced(at, 4);
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    return char16_t(digits.toUShort(nullptr, 16));
}

// Reads what Escaped wrote; a backslash that starts no escape (a file edited by hand) stays.
QString Unescaped(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == kEscape && i + 1 < text.size();
        if (escape && text[i + 1] == kEscape) {
            plain += kEscape;
            ++i;
        } else if (const std::optional<char16_t> unit =
                       escape && text[i + 1] == u'u' ? HexUnit(text, i + 2) : std::nullopt) {
            plain += QChar(*unit);
            i += 5;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The text of an element that holds no element: its text and CDATA nodes in order.
QString OwnText(const QDomElement& element)
{
    QString text;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isText())
            text += child.nodeValue();
    return text;
}

// An element read with the escape mark holds its text as written before the escape.
void ReadEscapedText(QDomDocument& document, QDomElement& element)
{
    if (element.attribute(kEscapedMark) != kMarked || !element.firstChildElement().isNull())
        return;
    const QString text = Unescaped(OwnText(element));
    element.removeAttribute(kEscapedMark);
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    element.appendChild(document.createTextNode(text));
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
            ReadEscapedText(document, element);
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

// Writes a text so that it reads back unchanged: a parser turns a raw CR into LF, so CR goes out as
// a character reference. Characters that XML cannot carry are left out (only a text beside child
// elements can still hold any: an element's own text goes out escaped).
void WriteText(QXmlStreamWriter& writer, QString text)
{
    const QList<qsizetype> uncarried = UncarriedUnits(text);
    for (auto at = uncarried.rbegin(); at != uncarried.rend(); ++at)
        text.remove(*at, 1);
    const QStringList lines = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(lines[i]);
    }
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
        // A text that XML cannot carry goes out escaped and marked, as one text.
        const QString text = OwnText(element);
        if (element.firstChildElement().isNull() && !UncarriedUnits(text).isEmpty()) {
            writer.writeAttribute(kEscapedMark, kMarked);
            WriteText(writer, Escaped(text));
            writer.writeEndElement();
            return;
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
