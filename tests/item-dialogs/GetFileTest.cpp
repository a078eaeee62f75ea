// The file fetch window on the history repository: exact bytes, line ends, missing items, a fetch
// stopped by closing the window.
#include "HistoryFixture.h"
#include "ItemDialogSupport.h"
#include "app/App.h"
#include "dialogs/frmGetFile.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <csignal>

using ItemDialogTest::Control;

namespace {

// bin.dat of the history fixture.
const char kBinaryBytes[] = "BIN\r\n\0\rCR\nLF\0\0\r\r\n\n\xff\xfe end";
// sizeof includes the literal's closing terminator, so subtracting one keeps the embedded zero
// bytes and drops only that terminator.
const QByteArray kBinary(kBinaryBytes, sizeof(kBinaryBytes) - 1);

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A missing file yields a marker that cannot equal any expected content, so the comparison
    // fails instead of matching an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class GetFile : public ::testing::Test {
protected:
    // A failed fixture build stops each test at once and prints the script's output.
    void SetUp() override { ASSERT_TRUE(history.Built) << history.Output.toStdString(); }

    // Fetches trunk/`name` at `revision` into a new file and waits until the window has closed.
    std::unique_ptr<frmGetFile> Fetch(const QString& name, int revision, const QString& separator = QString())
    {
        // Every fetch writes to the same destination, so a later fetch overwrites an earlier one;
        // ShowModal returns after the fetch has ended.
        auto window = std::make_unique<frmGetFile>(history.Url() + "/trunk/" + name, revision, root,
                                                   FolderItem(Destination()), shell, separator);
        window->ShowModal();
        // The shell must be done before the window's fields are read.
        EXPECT_TRUE(shell.Done());
        EXPECT_FALSE(window->isVisible());
        return window;
    }
    QString Destination() const { return target.filePath("fetched"); }

    HistoryFixture history;
    QTemporaryDir target;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    // Members are initialised in declaration order, so history is built before root takes its
    // working copy path.
    LocalRoot root{FolderItem(history.Wc()), QString(), QString()};
};

} // namespace

TEST_F(GetFile, ABinaryFileArrivesByteForByteWhateverTheSeparator)
{
    // An empty separator, LF and CR all leave the binary file untouched.
    for (const QString& separator : {QString(), QString("\n"), QString("\r")}) {
        auto window = Fetch("bin.dat", -1, separator);
        EXPECT_TRUE(window->ModalResult);
        EXPECT_FALSE(window->FileNotFound);
        EXPECT_EQ(ReadAll(Destination()), kBinary);
    }
}

TEST_F(GetFile, ATextFileTakesTheSeparatorAsItsLineEnds)
{
    struct Case {
        QString separator;
        QByteArray content;
    };
    // An empty separator gives the same result as LF, while CR turns each line end into CR.
    const Case cases[] = {{"", "alpha\nmore\nlast\n"}, {"\n", "alpha\nmore\nlast\n"}, {"\r", "alpha\rmore\rlast\r"}};
    for (const Case& c : cases) {
        auto window = Fetch("a.txt", -1, c.separator);
        EXPECT_TRUE(window->ModalResult);
        EXPECT_EQ(ReadAll(Destination()), c.content);
    }
    // After the loop the file still holds the content of the last case.
    EXPECT_EQ(ReadAll(Destination()), "alpha\rmore\rlast\r");
    // Revision 1 gives the older, one-line content of the file.
    auto older = Fetch("a.txt", 1);
    EXPECT_EQ(ReadAll(Destination()), "alpha\n");
}

TEST_F(GetFile, AnItemMissingAtTheRevisionSetsFileNotFoundAndLeavesNoFile)
{
    struct Case {
        const char* name;
        QString file;
        int revision;
    };
    const Case cases[] = {
        {"deleted at HEAD", "b.txt", -1},
        {"before its creation", "a.txt", 0},
        {"beyond HEAD", "a.txt", 99},
        {"never there", "nope.txt", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Fetch(c.file, c.revision);
        EXPECT_TRUE(window->FileNotFound);
        EXPECT_FALSE(window->ModalResult);
        // A fetch that finds nothing must not leave a file behind.
        EXPECT_FALSE(QFile::exists(Destination()));
    }
    // A path deleted since is still there at an older revision.
    auto deleted = Fetch("b.txt", 2);
    EXPECT_TRUE(deleted->ModalResult);
    EXPECT_EQ(ReadAll(Destination()), "bravo\n");
}

TEST_F(GetFile, OtherFailuresKeepSvnsMessage)
{
    // Fetching a folder fails without counting as not found, and svn's message is kept in
    // ErrorMessage.
    auto folder = Fetch("sub", -1);
    EXPECT_FALSE(folder->FileNotFound);
    EXPECT_FALSE(folder->ModalResult);
    EXPECT_TRUE(folder->ErrorMessage.contains("refers to a directory")) << folder->ErrorMessage.toStdString();
    EXPECT_FALSE(QFile::exists(Destination()));

    // A destination inside folders that do not exist makes the fetch fail with some message.
    frmGetFile nowhere(history.Url() + "/trunk/a.txt", -1, root, FolderItem(target.filePath("no/such/folder/f")), shell,
                       QString());
    nowhere.ShowModal();
    EXPECT_FALSE(nowhere.ModalResult);
    EXPECT_FALSE(nowhere.ErrorMessage.isEmpty());
}

TEST(GetFileFromAServer, ClosingTheWindowEndsTheFetchAndRemovesThePartialFile)
{
    SvnFixture svn;
    svn.WriteFile("f.txt", "content\n");
    svn.CommitAll("file");
    const QString url = svn.StartServer("ann", "secret");
    // A server that never answers: the fetch waits until the window is closed.
    ASSERT_EQ(::kill(static_cast<pid_t>(svn.ServerPid()), SIGSTOP), 0);
    QTemporaryDir target;
    const QString destination = target.filePath("partial.txt");
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot root(FolderItem(svn.WorkingCopy()), "ann", "secret");
    frmGetFile window(url + "/f.txt", -1, root, FolderItem(destination), shell, "\n");
    window.show();
    // The test waits until the shell has started a process, so there is a running fetch to
    // interrupt.
    ASSERT_TRUE(Waiting::Until([&] { return shell.ProcessId() > 0; }));
    const int leader = shell.ProcessId();
    EXPECT_EQ(Control<QLabel>(window, "lblGettingFile")->text(), "Getting File: partial.txt");
    // A maximum of 0 puts the progress bar into its busy mode.
    EXPECT_EQ(Control<QProgressBar>(window, "ProgressBar1")->maximum(), 0);
    ItemDialogTest::SaveScreenshot(window, "get-file.png");
    ItemDialogTest::ExpectCaptionsFit(window);
    // The destination exists while the fetch runs, which gives its removal on close a meaning.
    EXPECT_TRUE(QFile::exists(destination));

    window.close();
    EXPECT_FALSE(window.ModalResult);
    EXPECT_FALSE(window.FileNotFound);
    EXPECT_FALSE(QFile::exists(destination));
    // The leader's id is taken before closing; afterwards every process in its session must end.
    EXPECT_TRUE(Waiting::Until([&] { return DialogTest::SessionProcesses(leader).isEmpty(); }));
    ::kill(static_cast<pid_t>(svn.ServerPid()), SIGCONT);
}
