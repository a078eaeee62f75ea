#include "ListParser.h"

#include "SvnOutput.h"

#include <QXmlStreamReader>
#include <vector>

namespace ListParser {

namespace {
struct Entry {
    QString name;
    QString revision;
    QString author;
};

// Reads one <entry> up to its end tag: its name, the revision of its <commit> and the author in it.
Entry ReadEntry(QXmlStreamReader& reader)
{
    Entry entry;
    const bool folder = reader.attributes().value(QLatin1String("kind")) == u"dir";
    while (reader.readNextStartElement()) {
        if (reader.name() == u"name") {
            entry.name = reader.readElementText();
        } else if (reader.name() == u"commit") {
            entry.revision = reader.attributes().value(QLatin1String("revision")).toString();
            while (reader.readNextStartElement()) {
                if (reader.name() == u"author")
                    entry.author = reader.readElementText();
                else
                    reader.skipCurrentElement();
            }
        } else {
            reader.skipCurrentElement();
        }
    }
    if (folder)
        entry.name += u'/';
    return entry;
}
}

bool Parse(const QString& output, IRepositoryListener& listener)
{
    if (output.trimmed().isEmpty())
        return true;
    const SvnOutput::XmlAnswer answer = SvnOutput::SplitXml(output);
    if (answer.HasError) {
        listener.OnError(answer.ErrorText(output));
        return false;
    }

    // Everything is read first: a listing that fails half-way reports only its error.
    std::vector<Entry> entries;
    QXmlStreamReader reader(answer.Document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"entry")
            entries.push_back(ReadEntry(reader));
    }
    if (reader.hasError()) {
        listener.OnError(answer.ErrorText(output));
        return false;
    }
    for (const Entry& entry : entries)
        listener.OnAddItem(entry.name, entry.revision, entry.author);
    return true;
}

}
