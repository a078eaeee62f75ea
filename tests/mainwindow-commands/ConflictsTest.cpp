// Conflicted files from a real update: choosing a copy, the three-way merge's arguments and marking
// the conflict resolved. The merge tool is a fake on PATH that records its arguments.
#include "CommandsFixture.h"
#include "dialogs/frmChooseFile.h"
#include "mainwindow/SubversionGrid.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

class Conflicts : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        // a.txt: the incoming change against a local one, postponed by update.
        CommitIncomingChange("theirs\n");
        WriteFileAt(Wc() + "/a.txt", "mine\n");
        svn.Svn({"update", Wc()});
        ASSERT_TRUE(QFileInfo::exists(Wc() + "/a.txt.mine"));
        Register(Wc());
        OpenWindow();
        SelectFolder(Wc());
        SelectRow("a.txt");
    }
    void SelectRow(const QString& name)
    {
        for (int row = 1; row <= Grid().Rows(); ++row) {
            if (Grid().CellText(SubversionGrid::FileColumn, row) == name) {
                Grid().setFocus();
                Grid().SelectRow(row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    void Choose(const char* option)
    {
        script.WhenShown<frmChooseFile>([option](frmChooseFile& dialog) {
            dialog.findChild<QRadioButton*>(option)->click();
            dialog.findChild<QPushButton*>("btnOk")->click();
        });
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The highest-numbered ".rN" beside a.txt, as svn named it.
    QString TheirCopy() const
    {
        QStringList copies = QDir(Wc()).entryList({"a.txt.r*"}, QDir::Files);
        std::sort(copies.begin(), copies.end(),
                  [](const QString& a, const QString& b) { return a.mid(7).toInt() < b.mid(7).toInt(); });
        return Wc() + "/" + copies.last();
    }
};

TEST_F(Conflicts, ChoosingACopyReplacesTheConflictedFileAndKeepsTheCopy)
{
    Choose("optYours");
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), "mine\n");
    EXPECT_TRUE(QFileInfo::exists(Wc() + "/a.txt.mine"));
    EXPECT_EQ(messages.last().toStdString(),
              "Your file was copied into the result file. To complete the conflict resolving the the conflict "
              "needs to be marked as resolved.");

    Choose("optTheirs");
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), "theirs\n");
}

TEST_F(Conflicts, AMissingCopyOrACancelTouchesNothing)
{
    const QByteArray conflicted = Read(Wc() + "/a.txt");
    script.WhenShown<frmChooseFile>(
        [](frmChooseFile& dialog) { dialog.findChild<QPushButton*>("PushButton1")->click(); });
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), conflicted);

    // A merge conflict leaves no ".mine".
    QFile::remove(Wc() + "/a.txt.mine");
    messages.clear();
    Choose("optYours");
    window->ChooseConflictFile();
    EXPECT_EQ(Read(Wc() + "/a.txt"), conflicted);
    EXPECT_EQ(messages.size(), 1);

    // Without any ".rN" there is no copy to choose or merge with.
    for (const QString& name : QDir(Wc()).entryList({"a.txt.r*"}, QDir::Files))
        QFile::remove(Wc() + "/" + name);
    messages.clear();
    window->ChooseConflictFile();
    window->EditConflict();
    EXPECT_EQ(Read(Wc() + "/a.txt"), conflicted);
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(Conflicts, EditConflictStartsMeldWithTheThreeFilesAndMarkResolvedEndsTheConflict)
{
    QTemporaryDir bin;
    QFile tool(bin.path() + "/meld");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"; mv \"$0.tmp\" \"$0.args\"\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    window->EditConflict();
    qputenv("PATH", path);

    const QString argsFile = bin.path() + "/meld.args";
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(argsFile) && !deadline.hasExpired())
        QThread::msleep(20);
    const QString file = Wc() + "/a.txt";
    EXPECT_EQ(QString::fromUtf8(Read(argsFile)).split('\n', Qt::SkipEmptyParts),
              (QStringList{"--output", file, file + ".mine", file, TheirCopy()}));

    window->MarkResolved();
    EXPECT_FALSE(QFileInfo::exists(Wc() + "/a.txt.mine"));
    EXPECT_FALSE(svn.Svn({"status", file}).startsWith("C"));
}

TEST_F(Conflicts, AMissingMergeToolIsNamed)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    window->EditConflict();
    qputenv("PATH", path);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("meld"));
}

} // namespace
