// svn's answer in a private file is read while svn still writes it: whatever pieces svn's writes
// come in, the text is the one the whole file gives when read at once.
#include "engine/WrittenAnswer.h"
#include "framework/system/Utf8Text.h"

#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The whole file read at once, as the runner hands output over: UTF-8, every line end one CR.
QString WholeText(const QByteArray& written)
{
    QString text = Utf8Text::Decode(written);
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

} // namespace

TEST(WrittenAnswer, PiecesReadWhileWrittenGiveTheTextOfTheWholeFile)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> pieces; // what svn writes between two reads
        QString text;
    };
    const QString mark(QChar(QChar::ByteOrderMark));
    const Case cases[] = {
        {"whole lines", {"one\n", "two\nthree\n"}, "one\rtwo\rthree\r"},
        {"a line cut between writes", {"o", "ne\ntw", "o\n"}, "one\rtwo\r"},
        {"a character cut between writes", {"caf\xC3", "\xA9 \xE2\x82", "\xAC\n"}, QString::fromUtf8("café €\r")},
        {"a CR LF cut between writes", {"one\r", "\ntwo\r\n"}, "one\rtwo\r"},
        {"a CR alone and a CR before a CR LF", {"a\rb\n", "c\r\r\nd"}, "a\rb\rc\r\rd"},
        {"the last line without a line end", {"one\n", "two"}, "one\rtwo"},
        {"a byte-order mark on a later line stays",
         {"a\n",
          "\xEF\xBB\xBF\xEF\xBB\xBF"
          "b\n"},
         "a\r" + mark + mark + "b\r"},
        {"a byte-order mark at the text's start stays",
         {"\xEF\xBB\xBF"
          "a\n",
          "b\n"},
         mark + "a\rb\r"},
        {"bytes that are no UTF-8", {"a\xF0\x9F", "\nb\xFF\n"}, WholeText("a\xF0\x9F\nb\xFF\n")},
        {"nothing written", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        QFile writer(file.fileName());
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        WrittenAnswer answer(file, "line\n");
        QByteArray whole;
        for (const QByteArray& piece : c.pieces) {
            ASSERT_EQ(writer.write(piece), piece.size());
            whole += piece;
            answer.ReadWritten();
        }
        answer.ReadRest();
        EXPECT_EQ(answer.Text(), c.text);
        EXPECT_EQ(answer.Text(), WholeText(whole));
        EXPECT_EQ(answer.Entry(), "line\n" + c.text);
    }
}
