/*
 * Tests how Settings keeps working copies (LocalRoot entries) in the LocalPaths list of the
 * settings file and reads them back. Each test loads a Settings, changes entries through
 * AddLocalPath, UpdateLocalPath or DeleteLocalPath, and saves. Restart then loads a second
 * Settings, as a new program start would, and the test compares what comes back with what went in.
 * The file is also checked directly through SavedRoot and ReadSettingsFile, and the user's
 * messages through Messages. Passwords are checked from both sides: a saved entry holds its
 * password only in NewStylePassword, which depends on the secret file, and an older-form or
 * undecipherable entry loads with an empty password and one message for its folder.
 */
#include "ConfigFolder.h"
#include "engine/LocalRoot.h"
#include "engine/XmlUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

using Utilities::FindChild;
using Utilities::GetNamedNodeValue;

namespace {
// The text expected once for each working copy whose password cannot be used; folderName is the
// last name in the path, so "/home/ann/beta/" gives "beta" and "/home/ann/work/my project\\x"
// gives "my project\\x".
QString Message(const char* folderName)
{
    return QStringLiteral("Please go to edit working copy for: ") + QString::fromUtf8(folderName) +
        QStringLiteral(" and set the password again");
}

// Wraps raw Path entries in a minimal settings document, so a test can write a file exactly as it
// wants Load to meet it.
QByteArray SettingsWithPaths(const QByteArray& paths)
{
    return "<?xml version=\"1.0\"?>\n<Settings><LocalPaths>" + paths + "</LocalPaths></Settings>\n";
}

// An entry in the older form: it has a Password element and no NewStylePassword. Its password text
// is only ever compared byte for byte with what is left after the save.
QByteArray OlderFormEntry(const QByteArray& folder)
{
    return "<Path><ShellPath>" + folder +
        "</ShellPath><UserName>ann</UserName><Password>x3Fq9w==</Password>"
        "<IgnoredDirectories>build</IgnoredDirectories><RootIsSameAsWorkingCopy>false</RootIsSameAsWorkingCopy></Path>";
}

// Answers 0 when stat fails. A number different from the one taken before Load shows that the
// settings file was written as a new file and not changed in place.
ino_t FileInode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Keeps the order GetLocalPaths returned, so comparing these lists also checks the order of the
// entries.
QStringList ShellPaths(const ObjectArray<LocalRoot>& roots)
{
    QStringList paths;
    for (const auto& root : roots)
        paths << root->Path.ShellPath();
    return paths;
}
}

// Adds two steps to the ConfigFolder fixture that most tests below are built from: storing a
// checked-out copy, and reloading as a restart would.
class WorkingCopies : public ConfigFolder {
protected:
    // The secret that new-style passwords depend on; the tests check its mode and size, and delete
    // or overwrite it to break deciphering.
    QString SecretFile() const { return Folder() + QStringLiteral("/com.quenmark.subversionclient.key"); }

    // Stores a working copy with credentials and saves, as after a check-out.
    void StoreCheckedOutCopy()
    {
        Settings settings;
        settings.Load();
        // The space and backslash in the path and the non-ASCII password must come back unchanged
        // after Restart.
        auto root = std::make_shared<LocalRoot>(FolderItem(QStringLiteral("/home/ann/work/my project\\x")),
                                                QStringLiteral("ann"), QStringLiteral("s3cret pässword"));
        // Two directories, one per line; the restart test reads them back both as the same text
        // and as set members.
        root->SetHardIgnoredDirectoriesText(QStringLiteral("build\nnode_modules"));
        root->RootIsSameAsWorkingCopy = true;
        settings.AddLocalPath(root);
        // AddLocalPath has already placed the entry's node under LocalPaths in the document before
        // Save runs.
        EXPECT_EQ(root->SettingsNode.parentNode().nodeName(), QStringLiteral("LocalPaths"));
        settings.Save();
    }

    // A fresh Settings that reads only what is on disk; its roots are returned after it goes out
    // of scope.
    ObjectArray<LocalRoot> Restart()
    {
        Settings settings;
        settings.Load();
        return settings.GetLocalPaths();
    }
};

TEST_F(WorkingCopies, CredentialsSurviveARestart)
{
    StoreCheckedOutCopy();
    const ObjectArray<LocalRoot> roots = Restart();
    // The password deciphers, so no message is raised.
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_EQ(roots.Count(), 1);
    const auto root = roots.Item(0);
    EXPECT_EQ(root->Path.ShellPath(), QStringLiteral("/home/ann/work/my project\\x"));
    EXPECT_EQ(root->UserName, QStringLiteral("ann"));
    EXPECT_EQ(root->Password, QStringLiteral("s3cret pässword"));
    EXPECT_EQ(root->HardIgnoredDirectoriesText(), QStringLiteral("build\nnode_modules"));
    EXPECT_TRUE(root->HardIgnoredDirectories.Exists(QStringLiteral("node_modules")));
    EXPECT_TRUE(root->RootIsSameAsWorkingCopy);
    // The loaded root stays tied to its node in the document, which UpdateLocalPath and
    // DeleteLocalPath work through.
    EXPECT_FALSE(root->SettingsNode.isNull());
}

// XML 1.0 cannot carry most control characters; a folder whose path holds them comes back exactly,
// and so does a name holding the characters such a path is written with.
TEST_F(WorkingCopies, APathWithControlCharactersSurvivesARestartExactly)
{
    // Each folder is really created, so that after the restart each path read back can be checked
    // to still name that folder.
    QStringList paths;
    // The names hold control characters, a tab, a carriage return, DEL and backslash texts shaped
    // like escape sequences, which must not be read as escapes.
    for (const QString& name : {QStringLiteral("wc\x01one"), QStringLiteral("tab\tand\x1b esc\r"),
                                QStringLiteral("back\\slash \\u0041 \\x\x7f\x02\\")}) {
        paths << Folder() + QStringLiteral("/") + name;
        ASSERT_TRUE(QDir().mkpath(paths.last()));
    }
    // The user name also holds a control character, so escaping is checked outside paths too.
    const QString userName = QStringLiteral("bo\x07b");
    {
        Settings settings;
        settings.Load();
        for (const QString& path : paths)
            settings.AddLocalPath(FolderItem(path), userName, QString());
        settings.Save();
    }
    const ObjectArray<LocalRoot> roots = Restart();
    // An exact match, order included.
    EXPECT_EQ(ShellPaths(roots), paths);
    for (const auto& root : roots) {
        EXPECT_TRUE(QFileInfo(root->Path.ShellPath()).isDir());
        EXPECT_EQ(root->UserName, userName);
    }
    EXPECT_TRUE(Messages.isEmpty());
}

// A file of an earlier version holds its texts as they are, backslashes and all.
TEST_F(WorkingCopies, AnOlderFileReadsItsPathsAsWritten)
{
    // "&#9;" is an XML character reference, so the parser turns it into a tab. The backslash texts
    // are not references and must stay literal.
    WriteSettingsFile(SettingsWithPaths("<Path><ShellPath>/wc/a\\u0001 \\\\ b&#9;</ShellPath>"
                                        "<UserName>x\\u0041</UserName></Path>"));
    const ObjectArray<LocalRoot> roots = Restart();
    EXPECT_EQ(ShellPaths(roots), QStringList{QStringLiteral("/wc/a\\u0001 \\\\ b\t")});
    ASSERT_EQ(roots.Count(), 1);
    EXPECT_EQ(roots.Item(0)->UserName, QStringLiteral("x\\u0041"));
}

TEST_F(WorkingCopies, ThePasswordIsStoredOnlyEnciphered)
{
    StoreCheckedOutCopy();
    const QByteArray file = ReadSettingsFile();
    // The plain password appears nowhere in the file.
    EXPECT_FALSE(file.contains("s3cret"));
    const QDomElement entry = FindChild(FindChild(SavedRoot(), QStringLiteral("LocalPaths")), QStringLiteral("Path"));
    // The older Password element is still written but left empty, while NewStylePassword carries
    // the password.
    EXPECT_EQ(ChildNames(entry),
              (QStringList{QStringLiteral("ShellPath"), QStringLiteral("UserName"), QStringLiteral("Password"),
                           QStringLiteral("NewStylePassword"), QStringLiteral("IgnoredDirectories"),
                           QStringLiteral("RootIsSameAsWorkingCopy")}));
    // An empty element yields the default, so "none" shows that Password holds no text.
    EXPECT_EQ(GetNamedNodeValue(entry, QStringLiteral("Password"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_FALSE(GetNamedNodeValue(entry, QStringLiteral("NewStylePassword"), QString()).isEmpty());

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(SecretFile()).constData(), &info), 0);
    // Only the owner may read or write the secret.
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
    EXPECT_EQ(info.st_size, 32);
}

// A copy added with no user name or password, as for a folder that is already checked out.
TEST_F(WorkingCopies, AnExistingWorkingCopyIsAddedWithoutCredentials)
{
    {
        Settings settings;
        settings.Load();
        const auto root = settings.AddLocalPath(FolderItem(QStringLiteral("/srv/wc")), QString(), QString());
        EXPECT_EQ(root->Path.ShellPath(), QStringLiteral("/srv/wc"));
        settings.Save();
    }
    const QDomElement entry = FindChild(FindChild(SavedRoot(), QStringLiteral("LocalPaths")), QStringLiteral("Path"));
    // Each of these is absent or empty; GetNamedNodeValue answers the default in both cases.
    for (const char* name : {"UserName", "Password", "NewStylePassword", "IgnoredDirectories"})
        EXPECT_EQ(GetNamedNodeValue(entry, QString::fromLatin1(name), QStringLiteral("none")), QStringLiteral("none"))
            << name;
    EXPECT_EQ(GetNamedNodeValue(entry, QStringLiteral("RootIsSameAsWorkingCopy"), QString()), QStringLiteral("false"));
    // With no password to encipher, no secret file is made.
    EXPECT_FALSE(QFileInfo::exists(SecretFile()));

    const ObjectArray<LocalRoot> roots = Restart();
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_EQ(roots.Count(), 1);
    EXPECT_TRUE(roots.Item(0)->Password.isEmpty());
}

TEST_F(WorkingCopies, OlderFormEntriesAskForThePasswordAndSaveOnceAfterAll)
{
    const QByteArray original =
        SettingsWithPaths(OlderFormEntry("/home/ann/alpha") + OlderFormEntry("/home/ann/beta/"));
    WriteSettingsFile(original);
    // Taken before Load, to show afterwards that the file was written again.
    const ino_t before = FileInode(Settings::FilePath());
    QList<bool> untouchedAtMessage;
    // Records each message and whether the file was still the untouched original at that moment;
    // this shows that all messages come before any write.
    SetMsgBoxPresenter([&](const QString& text) {
        Messages << text;
        untouchedAtMessage << (FileInode(Settings::FilePath()) == before && ReadSettingsFile() == original);
    });

    Settings settings;
    settings.Load();
    const ObjectArray<LocalRoot> roots = settings.GetLocalPaths();
    // One message per older-form entry, in file order.
    EXPECT_EQ(Messages, (QStringList{Message("alpha"), Message("beta")}));
    EXPECT_EQ(untouchedAtMessage, (QList<bool>{true, true}));
    // After the messages, the file was written anew.
    EXPECT_NE(FileInode(Settings::FilePath()), before);
    ASSERT_EQ(roots.Count(), 2);
    EXPECT_TRUE(roots.Item(0)->Password.isEmpty());
    EXPECT_EQ(roots.Item(1)->UserName, QStringLiteral("ann"));
    // The older form stays until the user sets the password again.
    const QDomElement entry = FindChild(FindChild(SavedRoot(), QStringLiteral("LocalPaths")), QStringLiteral("Path"));
    // The older text is kept byte for byte, not cleared.
    EXPECT_EQ(GetNamedNodeValue(entry, QStringLiteral("Password"), QString()), QStringLiteral("x3Fq9w=="));
}

TEST_F(WorkingCopies, APasswordThatDoesNotDecipherIsDroppedWithTheMessage)
{
    // Each fault breaks deciphering in its own way: changed stored text, a different secret, no
    // secret, another computer name, or text that is not Base64.
    const std::function<void()> faults[] = {
        [this] { // the stored text changed
            QByteArray file = ReadSettingsFile();
            // 18 is the length of "<NewStylePassword>", so start is the first character of the
            // stored text. The next line flips the character 30 places in, which assumes the text
            // is at least 31 characters long.
            const int start = static_cast<int>(file.indexOf("<NewStylePassword>")) + 18;
            file[start + 30] = file[start + 30] == 'A' ? 'B' : 'A';
            WriteSettingsFile(file);
        },
        [this] { // another secret
            QFile secret(SecretFile());
            ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
            // A secret of the same 32-byte size but different content.
            secret.write(QByteArray(32, 'k'));
        },
        [this] { QFile::remove(SecretFile()); },
        [this] { ComputerName = QStringLiteral("renamed"); },
        [this] { // not Base64 at all
            QByteArray file = ReadSettingsFile();
            const int start = static_cast<int>(file.indexOf("<NewStylePassword>")) + 18;
            // "%" is not a Base64 character.
            file.insert(start, "%%");
            WriteSettingsFile(file);
        },
    };
    for (const auto& fault : faults) {
        Messages.clear();
        // Undoes the rename from an earlier fault and removes both files, so each fault starts
        // from a fresh store.
        ComputerName = QStringLiteral("workstation-1");
        QFile::remove(SecretFile());
        QFile::remove(Settings::FilePath());
        StoreCheckedOutCopy();
        fault();
        const ObjectArray<LocalRoot> roots = Restart();
        ASSERT_EQ(roots.Count(), 1);
        EXPECT_TRUE(roots.Item(0)->Password.isEmpty());
        EXPECT_EQ(roots.Item(0)->UserName, QStringLiteral("ann"));
        // Exactly one message, naming the folder; the user name is still kept.
        EXPECT_EQ(Messages, QStringList{Message("my project\\x")});
    }
}

TEST_F(WorkingCopies, SettingThePasswordAgainEndsTheMessage)
{
    // Starts from an older-form entry, which on its own would raise the message.
    WriteSettingsFile(SettingsWithPaths(OlderFormEntry("/home/ann/alpha")));
    {
        Settings settings;
        settings.Load();
        const auto root = settings.GetLocalPaths().Item(0);
        root->UserName = QStringLiteral("bob");
        root->Password = QStringLiteral("new one");
        // UpdateLocalPath writes the root's fields into its entry before Save.
        settings.UpdateLocalPath(*root);
        settings.Save();
    }
    Messages.clear();
    const ObjectArray<LocalRoot> roots = Restart();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(roots.Item(0)->Password, QStringLiteral("new one"));
    EXPECT_EQ(roots.Item(0)->UserName, QStringLiteral("bob"));
    const QDomElement entry = FindChild(FindChild(SavedRoot(), QStringLiteral("LocalPaths")), QStringLiteral("Path"));
    // Only one user-name element remains, in any letter case: the entry was updated in place, not
    // given a second element.
    EXPECT_EQ(ChildNames(entry).filter(QStringLiteral("username"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("UserName")});
    // Setting a new password empties the older Password element.
    EXPECT_EQ(GetNamedNodeValue(entry, QStringLiteral("Password"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(WorkingCopies, UpdateWritesEveryFieldIntoTheEntry)
{
    StoreCheckedOutCopy();
    {
        Settings settings;
        settings.Load();
        const auto root = settings.GetLocalPaths().Item(0);
        // A cleared password must also be written, not kept from before.
        root->Password.clear();
        root->SetHardIgnoredDirectoriesText(QStringLiteral("out"));
        root->RootIsSameAsWorkingCopy = false;
        settings.UpdateLocalPath(*root);
        settings.Save();
    }
    const ObjectArray<LocalRoot> roots = Restart();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(roots.Item(0)->Password.isEmpty());
    EXPECT_EQ(roots.Item(0)->HardIgnoredDirectoriesText(), QStringLiteral("out"));
    EXPECT_FALSE(roots.Item(0)->RootIsSameAsWorkingCopy);
    EXPECT_EQ(roots.Item(0)->Path.ShellPath(), QStringLiteral("/home/ann/work/my project\\x"));
}

TEST_F(WorkingCopies, EntriesKeepTheirOrderThroughDeletion)
{
    {
        Settings settings;
        settings.Load();
        for (const char* path : {"/wc/one", "/wc/two", "/wc/three"})
            settings.AddLocalPath(FolderItem(QString::fromLatin1(path)), QString(), QString());
        settings.Save();
    }
    {
        Settings settings;
        settings.Load();
        const ObjectArray<LocalRoot> roots = settings.GetLocalPaths();
        EXPECT_EQ(ShellPaths(roots),
                  (QStringList{QStringLiteral("/wc/one"), QStringLiteral("/wc/two"), QStringLiteral("/wc/three")}));
        // Deleting the middle entry and adding one more must keep the others' order and put the
        // new entry last.
        settings.DeleteLocalPath(*roots.Item(1));
        settings.AddLocalPath(FolderItem(QStringLiteral("/wc/four")), QString(), QString());
        settings.Save();
    }
    EXPECT_EQ(ShellPaths(Restart()),
              (QStringList{QStringLiteral("/wc/one"), QStringLiteral("/wc/three"), QStringLiteral("/wc/four")}));
}

TEST_F(WorkingCopies, LoadingFillsInMissingFieldsOfAnEntry)
{
    // Entry a lacks both fields; entry b's "True" is capitalised and must still read as true.
    WriteSettingsFile(SettingsWithPaths(
        "<Path><ShellPath>/wc/a</ShellPath></Path>"
        "<Path><ShellPath>/wc/b</ShellPath><RootIsSameAsWorkingCopy>True</RootIsSameAsWorkingCopy></Path>"));
    Settings settings;
    settings.Load();
    const ObjectArray<LocalRoot> roots = settings.GetLocalPaths();
    ASSERT_EQ(roots.Count(), 2);
    EXPECT_FALSE(roots.Item(0)->RootIsSameAsWorkingCopy);
    EXPECT_EQ(roots.Item(0)->HardIgnoredDirectories.Count(), 0);
    EXPECT_TRUE(roots.Item(1)->RootIsSameAsWorkingCopy);
    // Load appends only the missing IgnoredDirectories and RootIsSameAsWorkingCopy, in that order,
    // after ShellPath, and adds no credential elements.
    EXPECT_EQ(ChildNames(roots.Item(0)->SettingsNode),
              (QStringList{QStringLiteral("ShellPath"), QStringLiteral("IgnoredDirectories"),
                           QStringLiteral("RootIsSameAsWorkingCopy")}));
    EXPECT_EQ(GetNamedNodeValue(roots.Item(0)->SettingsNode, QStringLiteral("RootIsSameAsWorkingCopy"), QString()),
              QStringLiteral("false"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WorkingCopies, AnEmptyListIsCreatedOnFirstUse)
{
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.GetLocalPaths().Count(), 0);
    settings.Save();
    // Saving with no entries still writes an empty LocalPaths element.
    const QDomElement list = FindChild(SavedRoot(), QStringLiteral("LocalPaths"));
    ASSERT_FALSE(list.isNull());
    EXPECT_FALSE(list.hasChildNodes());
}
