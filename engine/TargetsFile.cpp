#include "TargetsFile.h"

#include "ShellQuoting.h"

#include <QStringList>

namespace TargetsFile {

namespace {

// One shell word of a builder's line: where it starts, what the shell makes of it, and whether
// any of it stands outside quotes (where the shell may read it as more than text).
struct Word {
    qsizetype start = 0;
    QString text;
    bool quoted = false;
    bool bare = false;
};

// Splits the line at blanks outside quotes. False when a quote is left open.
bool SplitWords(const QString& line, QList<Word>& words)
{
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size;) {
        if (line[i] == u' ') {
            ++i;
            continue;
        }
        Word word;
        word.start = i;
        while (i < size && line[i] != u' ') {
            if (line[i] == u'\'') {
                const qsizetype close = line.indexOf(u'\'', i + 1);
                if (close < 0)
                    return false;
                word.text += line.mid(i + 1, close - i - 1);
                word.quoted = true;
                i = close + 1;
            } else if (line[i] == u'\\' && i + 1 < size && line[i + 1] == u'\'') {
                word.text += u'\'';
                word.quoted = true;
                i += 2;
            } else {
                word.bare = true;
                word.text += line[i];
                ++i;
            }
        }
        words.append(word);
    }
    return true;
}

} // namespace

QString MoveTargets(const QString& line, const QString& file, QByteArray& content)
{
    QList<Word> words;
    if (!SplitWords(line, words))
        return {};
    qsizetype endOfOptions = -1;
    for (qsizetype i = 0; i < words.size() && endOfOptions < 0; ++i)
        if (!words[i].quoted && words[i].text == QLatin1String("--"))
            endOfOptions = i;
    if (endOfOptions < 0 || endOfOptions + 1 == words.size())
        return {};
    content.clear();
    for (qsizetype i = endOfOptions + 1; i < words.size(); ++i) {
        const Word& word = words[i];
        if (word.bare || !CanName(word.text))
            return {};
        content += word.text.toUtf8() + '\n';
    }
    return line.left(words[endOfOptions].start) + QStringLiteral("--targets ") + Utilities::ShellQuote(file);
}

bool CanName(const QString& path) { return !path.contains(u'\n') && !path.contains(u'\r'); }

QString Naming(const QStringList& paths)
{
    QString text;
    for (const QString& path : paths)
        text += path + QStringLiteral("@\n");
    return text;
}

}
