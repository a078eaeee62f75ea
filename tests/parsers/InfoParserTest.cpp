#include "engine/InfoParser.h"
#include "RecordedOutput.h"
#include "engine/LocalRoot.h"

#include <functional>
#include <gtest/gtest.h>

TEST(InfoParser, ReadsTheFieldsAndStopsAtTheLockComment)
{
    const QString output = RecordedOutput("info-locked-file");
    const auto info = InfoParser::Parse(output);
    // The lock comment holds "URL: file:///spoofed" and "Revision: 999".
    EXPECT_TRUE(info->URL.startsWith("file:///")) << info->URL.toStdString();
    EXPECT_TRUE(info->URL.endsWith("/repo/trunk/it's.txt")) << info->URL.toStdString();
    EXPECT_EQ(info->CurrentRevision, 3);
    EXPECT_EQ(info->LastChangedAuthor, "maximilian-longname-author");
    EXPECT_EQ(info->LastChangedRevision, 1);
    EXPECT_TRUE(info->LastChangedDate.isValid());
    EXPECT_FALSE(info->IsDirectory);

    const auto folder = InfoParser::Parse(RecordedOutput("info-folder"));
    EXPECT_TRUE(folder->IsDirectory);
    EXPECT_EQ(folder->CurrentRevision, 3);
    EXPECT_EQ(folder->LastChangedAuthor, "bob");
}

TEST(InfoParser, ReadsTheLabelsOfAnInformationBlock)
{
    const QString output = "Path: a.txt\rURL: file:///r/trunk/a.txt\rRelative URL: ^/trunk/a.txt\rRevision: 12\r"
                           "Node Kind: file\rlast changed author: sue\rLast Changed Rev: 10\r"
                           "Last Changed Date: 2006-09-14 10:11:12 +0200 (Thu, 14 Sep 2006)\r";
    const auto info = InfoParser::Parse(output);
    EXPECT_EQ(info->URL, "file:///r/trunk/a.txt");
    EXPECT_EQ(info->CurrentRevision, 12);
    EXPECT_EQ(info->LastChangedAuthor, "sue");
    EXPECT_EQ(info->LastChangedRevision, 10);
    EXPECT_EQ(info->LastChangedDate, QDateTime(QDate(2006, 9, 14), QTime(10, 11, 12), Qt::LocalTime));
    EXPECT_FALSE(info->IsDirectory);
    EXPECT_TRUE(InfoParser::Parse("Node Kind: directory\r")->IsDirectory);
}

TEST(InfoParser, ErrorGivesEmptyValues)
{
    for (const QString& output : {RecordedOutput("info-missing"), QString()}) {
        const auto info = InfoParser::Parse(output);
        EXPECT_EQ(info->URL, "");
        EXPECT_EQ(info->CurrentRevision, 0);
        EXPECT_EQ(info->LastChangedAuthor, "");
        EXPECT_EQ(info->LastChangedRevision, 0);
        EXPECT_TRUE(info->LastChangedDate.isNull());
        EXPECT_FALSE(info->IsDirectory);
    }
}

TEST(InfoParser, ConvertDateTakesThePrintedLocalTime)
{
    // The information reader's conversion is the working copy's too.
    const LocalRoot root(FolderItem(QStringLiteral("/wc")), QString(), QString());
    const std::function<QDateTime(const QString&)> converters[] = {
        InfoParser::ConvertDate, [&root](const QString& text) { return root.ConvertDate(text); }};
    const QDateTime expected(QDate(2006, 9, 14), QTime(10, 11, 12), Qt::LocalTime);
    for (const auto& ConvertDate : converters) {
        EXPECT_EQ(ConvertDate("2006-09-14 10:11:12 +0200 (Thu, 14 Sep 2006)"), expected);
        EXPECT_EQ(ConvertDate("  2006-09-14 10:11:12  "), expected);
        EXPECT_EQ(ConvertDate("2006-09-14 10:11:12 -0700"), expected);
        EXPECT_EQ(ConvertDate("2006-09-14 10:11"), QDateTime(QDate(2006, 9, 14), QTime(10, 11), Qt::LocalTime));
        for (const QString& text :
             {QString(), QString("2006-09"), QString("not a date"), QString("2006-13-45 10:11:12")})
            EXPECT_TRUE(ConvertDate(text).isNull()) << text.toStdString();
    }
}

TEST(InfoParser, ReadLocationTakesTheFirstItemsUrlAndTop)
{
    const QString answer =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<info>\r<entry\r   kind=\"dir\"\r   path=\"wc\"\r"
        "   revision=\"3\">\r<url>file:///r/a%20&amp;%20b/%C3%9C</url>\r<relative-url>^/a%20&amp;%20b/%C3%9C"
        "</relative-url>\r<repository>\r<root>file:///r</root>\r<uuid>u</uuid>\r</repository>\r<wc-info>\r"
        "<wcroot-abspath>/wc</wcroot-abspath>\r</wc-info>\r<commit\r   revision=\"2\">\r<author>bob</author>\r"
        "</commit>\r</entry>\r<entry\r   kind=\"file\"\r   path=\"other\"\r   revision=\"3\">\r<url>file:///x/other"
        "</url>\r<repository>\r<root>file:///x</root>\r</repository>\r</entry>\r</info>\r";
    const RepositoryLocation location = InfoParser::ReadLocation(answer, RunVerdict::Succeeded);
    EXPECT_EQ(location.Url, "file:///r/a%20&%20b/%C3%9C");
    EXPECT_EQ(location.RootUrl, "file:///r");
    EXPECT_EQ(location.Failure, "");

    const QString notAWorkingCopy =
        "svn: E155007: '/tmp' is not a working copy\r<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<info>\r";
    const RepositoryLocation failed = InfoParser::ReadLocation(notAWorkingCopy, RunVerdict::Failed);
    EXPECT_EQ(failed.Url, "");
    EXPECT_EQ(failed.RootUrl, "");
    EXPECT_EQ(failed.Failure, "svn: E155007: '/tmp' is not a working copy\r");
}
