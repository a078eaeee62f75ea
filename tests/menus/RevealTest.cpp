#include "app/FinderUtilities.h"
#include "framework/system/FileManager.h"
#include "tests/mainwindow-commands/FakeTool.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/Waiting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Records the folders that the desktop is asked to open.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

// A file manager on the test's own session bus that records what it is asked to show.
class FakeFileManager : public QDBusVirtualObject {
public:
    QList<QStringList> Shown;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != "org.freedesktop.FileManager1" || message.member() != "ShowItems")
            return false;
        Shown.append(message.arguments().value(0).toStringList());
        connection.send(message.createReply());
        return true;
    }
};

// A private session bus for one test, its daemon ended by its own process handle. Each reveal
// counts, in `notShown`, the times its caller is told that the item could not be shown.
class RevealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Temp.isValid());
        m_Item = m_Temp.filePath("a file \\ with [odd] name#.txt");
        QFile file(m_Item);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        if (m_Daemon.state() != QProcess::NotRunning) {
            m_Daemon.kill();
            m_Daemon.waitForFinished();
        }
    }
    // Starts the daemon and makes it the session bus of this process.
    QString StartBus()
    {
        m_Daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!m_Daemon.waitForReadyRead(Waiting::kHangGuardMs))
            return {};
        const QString address = QString::fromUtf8(m_Daemon.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        return address;
    }
    // Makes this process one without a session bus.
    void NoBus() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(m_Temp.filePath("no-bus"))); }
    bool Reveal(const QString& path)
    {
        return Utilities::RevealInFinder(FolderItem(path), &m_Caller, [this] { ++notShown; });
    }
    // Reveals the item with an opener that works, then with one that fails.
    void RevealWithOpeners()
    {
        for (const int exitStatus : {0, 3}) {
            SCOPED_TRACE(exitStatus);
            notShown = 0;
            const FakeTool opener("xdg-open", exitStatus);
            EXPECT_TRUE(Reveal(m_Item));
            ASSERT_TRUE(Waiting::Until([&] { return opener.HasRun(); }));
            EXPECT_EQ(opener.NextArguments(), QStringList{m_Temp.path()});
            opener.WaitUntilReaped();
            EXPECT_EQ(notShown, exitStatus == 0 ? 0 : 1);
        }
    }

    QTemporaryDir m_Temp;
    QString m_Item;
    QProcess m_Daemon;
    QObject m_Caller;
    int notShown = 0;
};

}

TEST_F(RevealTest, AsksTheFileManagerToShowTheItemByItsFileUrl)
{
    const QString address = StartBus();
    ASSERT_FALSE(address.isEmpty());
    QDBusConnection service = QDBusConnection::connectToBus(address, "file-manager");
    ASSERT_TRUE(service.isConnected());
    FakeFileManager fileManager;
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/FileManager1", &fileManager));
    ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));
    const FakeTool opener("xdg-open");

    EXPECT_TRUE(Reveal(m_Item));
    ASSERT_TRUE(Waiting::Until([&] { return !fileManager.Shown.isEmpty(); }));
    EXPECT_EQ(fileManager.Shown.first(), QStringList{QUrl::fromLocalFile(m_Item).toString()});
    // The file manager's answer reaches the program before its answer to a later call on the same
    // connection: once that one is back, the program has read the first answer, and the opener it
    // would start then would be a process of this program's.
    QDBusMessage later = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                        "org.freedesktop.FileManager1", "ShowItems");
    later << QStringList() << QString();
    EXPECT_EQ(QDBusConnection::sessionBus().call(later, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    EXPECT_EQ(ProcessTable::Processes(ProcessTable::Field::Parent, QCoreApplication::applicationPid()),
              QList<qint64>{m_Daemon.processId()});
    EXPECT_FALSE(opener.HasRun());
    EXPECT_EQ(notShown, 0);
    QDBusConnection::disconnectFromBus("file-manager");
}

// Without a file manager on the session bus (the first test) or without a session bus (the second),
// the desktop's opener opens the folder that holds the item; when it fails, the caller is told.
TEST_F(RevealTest, WithoutAFileManagerTheOpenerOpensTheFolderOrTheCallerIsTold)
{
    ASSERT_FALSE(StartBus().isEmpty());
    RevealWithOpeners();
}

TEST_F(RevealTest, WithoutASessionBusTheOpenerOpensTheFolderOrTheCallerIsTold)
{
    NoBus();
    RevealWithOpeners();
}

// Where the desktop has no opener on PATH, Qt's own ways of opening the folder are tried, and the
// caller is told when none works.
TEST_F(RevealTest, WithoutAnOpenerOnPathQtsOwnWaysAreTried)
{
    NoBus();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_Temp.path()));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    EXPECT_TRUE(Reveal(m_Item));
    EXPECT_EQ(notShown, 1);

    FolderOpener folders;
    QDesktopServices::setUrlHandler("file", &folders, "Open");
    EXPECT_TRUE(Reveal(m_Item));
    qputenv("PATH", path);
    EXPECT_EQ(folders.Opened, QList<QUrl>{QUrl::fromLocalFile(m_Temp.path())});
    EXPECT_EQ(notShown, 1);
}

TEST_F(RevealTest, AMissingItemIsNotRevealedAndARevealerThatFailsIsTold)
{
    QStringList asked;
    bool works = true;
    SetFileManagerRevealer([&](const QString& path) {
        asked.append(path);
        return works;
    });
    EXPECT_FALSE(Reveal(m_Temp.filePath("missing")));
    EXPECT_TRUE(Reveal(m_Item));
    EXPECT_EQ(notShown, 0);
    works = false;
    EXPECT_TRUE(Reveal(m_Item));
    SetFileManagerRevealer({});
    EXPECT_EQ(asked, (QStringList{m_Item, m_Item}));
    EXPECT_EQ(notShown, 1);
}

#include "RevealTest.moc"
