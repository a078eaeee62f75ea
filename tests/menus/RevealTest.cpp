#include "app/FinderUtilities.h"
#include "framework/system/FileManager.h"
#include "tests/support/Waiting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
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

// A private session bus for one test, its daemon ended by its own process handle.
class RevealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Temp.isValid());
        m_Item = m_Temp.filePath("a file \\ with [odd] name#.txt");
        QFile file(m_Item);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDesktopServices::setUrlHandler("file", &m_Folders, "Open");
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

    QTemporaryDir m_Temp;
    QString m_Item;
    FolderOpener m_Folders;
    QProcess m_Daemon;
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

    EXPECT_TRUE(Utilities::RevealInFinder(FolderItem(m_Item)));
    ASSERT_TRUE(Waiting::Until([&] { return !fileManager.Shown.isEmpty(); }));
    EXPECT_EQ(fileManager.Shown.first(), QStringList{QUrl::fromLocalFile(m_Item).toString()});
    QTest::qWait(50);
    EXPECT_TRUE(m_Folders.Opened.isEmpty());
    QDBusConnection::disconnectFromBus("file-manager");
}

TEST_F(RevealTest, OpensTheContainingFolderWhenNoFileManagerAnswers)
{
    ASSERT_FALSE(StartBus().isEmpty());
    EXPECT_TRUE(Utilities::RevealInFinder(FolderItem(m_Item)));
    ASSERT_TRUE(Waiting::Until([&] { return !m_Folders.Opened.isEmpty(); }));
    EXPECT_EQ(m_Folders.Opened, QList<QUrl>{QUrl::fromLocalFile(m_Temp.path())});
}

TEST_F(RevealTest, OpensTheContainingFolderWithoutASessionBus)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(m_Temp.filePath("no-bus")));
    EXPECT_TRUE(Utilities::RevealInFinder(FolderItem(m_Item)));
    EXPECT_EQ(m_Folders.Opened, QList<QUrl>{QUrl::fromLocalFile(m_Temp.path())});
}

TEST_F(RevealTest, AMissingItemIsNotRevealed)
{
    QStringList asked;
    SetFileManagerRevealer([&](const QString& path) {
        asked.append(path);
        return true;
    });
    EXPECT_FALSE(Utilities::RevealInFinder(FolderItem(m_Temp.filePath("missing"))));
    EXPECT_TRUE(Utilities::RevealInFinder(FolderItem(m_Item)));
    SetFileManagerRevealer({});
    EXPECT_EQ(asked, QStringList{m_Item});
}

#include "RevealTest.moc"
