#include "InfoParser.h"

#include "SvnOutput.h"
#include "XmlScanner.h"

#include <QDate>
#include <QTime>

namespace InfoParser {

namespace {
// The decimal number at the start of a text; 0 when there is none.
int LeadingNumber(QStringView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : text.first(digits).toInt();
}

// The value after `label` and one blank when the line begins with the label.
bool Value(QStringView line, QStringView label, QStringView& value)
{
    if (!line.startsWith(label, Qt::CaseInsensitive))
        return false;
    value = line.size() > label.size() + 1 ? line.sliced(label.size() + 1) : QStringView();
    return true;
}

// A number of the date text at fixed characters, counted from 1.
int DateField(QStringView text, qsizetype first, qsizetype length)
{
    if (text.size() < first)
        return 0;
    return LeadingNumber(text.sliced(first - 1).first(std::min(length, text.size() - first + 1)));
}
}

RepositoryLocation ReadLocation(const QString& output)
{
    RepositoryLocation location;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output);
    if (answer.HasError) {
        location.Failure = answer.ErrorText(output);
        return location;
    }
    XmlScanner xml(answer.Document);
    bool inRepository = false;
    for (XmlScanner::Token token = xml.Next(); token != XmlScanner::EndOfDocument && token != XmlScanner::Invalid;
         token = xml.Next()) {
        if (token == XmlScanner::EndElement && xml.Name() == u"entry")
            break;
        if (token == XmlScanner::EndElement && xml.Name() == u"repository")
            inRepository = false;
        if (token != XmlScanner::StartElement)
            continue;
        if (xml.Name() == u"repository")
            inRepository = true;
        else if (xml.Name() == u"url" && location.Url.isEmpty())
            location.Url = xml.ElementText();
        else if (inRepository && xml.Name() == u"root")
            location.RootUrl = xml.ElementText();
    }
    return location;
}

std::shared_ptr<FileInformation> Parse(const QString& output)
{
    auto info = std::make_shared<FileInformation>();
    for (QStringView line : SvnOutput::Lines(output)) {
        QStringView value;
        if (line.startsWith(u"Lock Comment", Qt::CaseInsensitive))
            break;
        if (Value(line, u"URL:", value))
            info->URL = value.toString();
        else if (Value(line, u"Revision:", value))
            info->CurrentRevision = LeadingNumber(value);
        else if (Value(line, u"Last Changed Author:", value))
            info->LastChangedAuthor = value.toString();
        else if (Value(line, u"Last Changed Rev:", value))
            info->LastChangedRevision = LeadingNumber(value);
        else if (Value(line, u"Last Changed Date:", value))
            info->LastChangedDate = ConvertDate(value.toString());
        else if (Value(line, u"Node Kind:", value))
            info->IsDirectory = !value.startsWith(u"file", Qt::CaseInsensitive);
    }
    return info;
}

QDateTime ConvertDate(const QString& text)
{
    const QString date = text.trimmed();
    const QDate day(DateField(date, 1, 4), DateField(date, 6, 2), DateField(date, 9, 2));
    const QTime time(DateField(date, 12, 2), DateField(date, 15, 2), DateField(date, 18, 2));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, Qt::LocalTime);
}

}
