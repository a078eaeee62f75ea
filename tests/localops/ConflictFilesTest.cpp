/*
 * Checks three helpers for a file left in conflict: which sibling copy counts as the other side's
 * revision, which line end the local file uses, and how a revision copy is named. Each test runs a
 * table of cases, and each case gets a fresh temporary folder, so files from one case never reach
 * the next.
 */
#include "mainwindow/ConflictFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE in a void helper returns from the helper only, so the calling test records the
// failure and carries on.
void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(ConflictFiles, TheirCopyIsTheHighestNumberedRevision)
{
    struct Case {
        QStringList beside;
        QString expected;
    };
    // Revision numbers are compared as numbers: "r10" beats "r9". ".rej", ".mine", "r-2", "r3x", a
    // name in other letter case and a merge-right copy never count, and nothing found gives an
    // empty name.
    const Case cases[] = {
        {{"notes.txt.mine", "notes.txt.r5", "notes.txt.r7"}, "notes.txt.r7"},
        {{"notes.txt.r10", "notes.txt.r9"}, "notes.txt.r10"},
        {{"notes.txt.r9", "notes.txt.rej", "notes.txt.r-2", "notes.txt.r3x"}, "notes.txt.r9"},
        {{"notes.txt.rej", "notes.txt.mine", "NOTES.TXT.r4", "notes.txt.merge-right.r4"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Write(dir.path() + "/notes.txt", "conflict");
        for (const QString& name : c.beside)
            Write(dir.path() + "/" + name, "x");
        const FolderItem theirs = ConflictFiles::FindTheirMergeFile(dir.path() + "/notes.txt");
        EXPECT_EQ(theirs.Name().toStdString(), c.expected.toStdString()) << c.beside.join(", ").toStdString();
    }
}

TEST(ConflictFiles, LineEndOfTheLocalFile)
{
    struct Case {
        const char* name;
        QByteArray content;
        const char* expected;
    };
    // Empty input, or input with no line end, gives LF. The chunk cases put the first line end at
    // byte 4096 or later, and the last one splits CR from LF between bytes 4095 and 4096, yet
    // expects CR LF.
    const Case cases[] = {
        {"LF", "a\nb\n", "\n"},
        {"CR LF", "a\r\nb\r\n", "\r\n"},
        {"CR", "a\rb\r", "\r"},
        {"empty", "", "\n"},
        {"no line end", "abc", "\n"},
        {"LF in the first chunk, CR later", QByteArray(100, 'a') + "\n" + QByteArray(5000, 'b') + "\r", "\n"},
        {"first chunk without any", QByteArray(4096, 'a') + "\r\n", "\r\n"},
        {"CR LF across two chunks", QByteArray(4095, 'a') + "\r\n", "\r\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Write(dir.path() + "/f", c.content);
        EXPECT_EQ(ConflictFiles::LineEndOf(dir.path() + "/f").toStdString(), c.expected) << c.name;
    }
    // A path that can't be opened also gives LF rather than an error.
    EXPECT_EQ(ConflictFiles::LineEndOf(QStringLiteral("/nonexistent/file")), QStringLiteral("\n"));
}

TEST(ConflictFiles, RevisionCopyNames)
{
    // Revisions -1 and 0 both name the head copy.
    EXPECT_EQ(ConflictFiles::RevisionCopyName("readme.txt", -1), QStringLiteral("readme.txt (Head)"));
    EXPECT_EQ(ConflictFiles::RevisionCopyName("readme.txt", 0), QStringLiteral("readme.txt (Head)"));
    EXPECT_EQ(ConflictFiles::RevisionCopyName("readme.txt", 1234), QStringLiteral("readme.txt (1234)"));
}

} // namespace
