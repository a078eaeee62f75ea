// Bytes from the disk or from svn as text: every character stays, a leading byte-order mark too, and
// the bytes of a name come back from its text.
#include "framework/system/Utf8Text.h"

#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Utf8Text, KeepsEveryCharacterAndGivesTheBytesBack)
{
    // The byte-order mark is an ordinary character here and must survive decoding wherever it
    // stands.
    const QString mark(QChar(QChar::ByteOrderMark));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // Each case gives bytes and the exact text; the empty case checks that nothing decodes to
    // nothing.
    const Case cases[] = {
        {"a byte-order mark at the start",
         "\xEF\xBB\xBF"
         "bom.txt",
         mark + "bom.txt"},
        {"two at the start and one inside",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\xEF\xBB\xBF"
         "b",
         mark + mark + "a" + mark + "b"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", mark},
        {"other characters", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QString::fromUtf8("café € 😀")},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Text::Decode(c.bytes), c.text);
        // Starting from existing text proves that AppendDecoded adds to the text and does not
        // replace it.
        QString appended = QStringLiteral("before ");
        Utf8Text::AppendDecoded(appended, c.bytes);
        EXPECT_EQ(appended, "before " + c.text);
        // For valid UTF-8 the text also converts back to the very same bytes, both through Qt's
        // file-name encoding and through toUtf8.
        EXPECT_EQ(QFile::encodeName(c.text), c.bytes);
        EXPECT_EQ(c.text.toUtf8(), c.bytes);
    }
}

TEST(Utf8Text, BytesThatAreNoUtf8ReadAsQtReadsANameOnDisk)
{
    // The three inputs are stray invalid bytes, a multi-byte sequence cut at the end, and a lead
    // byte followed by ASCII.
    for (const QByteArray& bytes : {QByteArray("a\xFF\xFE"
                                               "b"),
                                    QByteArray("cut at the end \xE2\x82"), QByteArray("\xC3(")}) {
        // Invalid bytes have no fixed expected text, only agreement with QFile::decodeName; the
        // failure message prints hex because the raw bytes would not display.
        EXPECT_EQ(Utf8Text::Decode(bytes), QFile::decodeName(bytes)) << bytes.toHex().toStdString();
        QString appended = QStringLiteral("before ");
        Utf8Text::AppendDecoded(appended, bytes);
        EXPECT_EQ(appended, "before " + QFile::decodeName(bytes)) << bytes.toHex().toStdString();
    }
}
