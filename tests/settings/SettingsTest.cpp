/*
 * Tests the Settings document. Load reads the configuration file under XDG_CONFIG_HOME into an XML
 * document, the getters read element text and fall back to defaults, the setters write into that
 * document at once, and Save writes the whole document back. Each test runs in the ConfigFolder
 * fixture, so it has its own folder, records message boxes and sees a fixed computer name. Several
 * tests build a second Settings after Save to read what a restart would see.
 */
#include "ConfigFolder.h"
#include "engine/XmlUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>

using Utilities::GetNamedNodeValue;

namespace {
// The eight setting elements in the order Save writes them, used to check the saved file's child
// elements.
const QStringList SettingNames = {QStringLiteral("SubversionPath"),  QStringLiteral("LastServerPath"),
                                  QStringLiteral("MacIgnoredTypes"), QStringLiteral("ComparisonTool"),
                                  QStringLiteral("PrefixScript"),    QStringLiteral("TagsFolderName"),
                                  QStringLiteral("SmartTagsType"),   QStringLiteral("DisableSmartTags")};

// The prefix script that PrefixScript returns when the file holds no stored script.
const QString BuiltInPrefix = QStringLiteral("export LC_CTYPE=en_US.UTF-8 LC_LOCALE=UTF8\r\n");

// Builds a whole settings file around the given child elements, so a test can write one with only
// the settings it needs.
QByteArray SettingsXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<Settings>" + body + "</Settings>\n";
}

// The prefix script is stored as the Base64 of its text, so stored cases are built with this.
QByteArray Base64(const char* text) { return QByteArray(text).toBase64(); }

// The element's text as it stands in the in-memory document.
QString Text(Settings& settings, const char* name)
{
    const QDomElement element = settings.GetNamedNode(QString::fromLatin1(name));
    // Reads the first child's raw value, so the result is what the document holds before any
    // default or decoding; an empty element gives an empty string.
    return element.hasChildNodes() ? element.firstChild().nodeValue() : QString();
}

mode_t FileMode(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Keeps the permission bits together with the setuid, setgid and sticky bits and drops the
    // file type, so the result compares directly with 0600.
    return info.st_mode & 07777;
}

ino_t FileInode(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // A changed inode after Save shows the file was replaced by a new one rather than rewritten in
    // place.
    return info.st_ino;
}
}

class SettingsDocument : public ConfigFolder {};

TEST_F(SettingsDocument, ANewDocumentHoldsEveryDefaultInOrderAndNothingIsWritten)
{
    Settings settings;
    settings.Load();
    // Load with no file on disk keeps the defaults in memory and creates no file.
    EXPECT_FALSE(QFileInfo::exists(Settings::FilePath()));
    EXPECT_EQ(settings.SubversionPath(), QStringLiteral("/usr/local/bin/"));
    EXPECT_EQ(settings.LastServerPath(), QString());
    EXPECT_EQ(settings.MacIgnoreTypes(), QString());
    EXPECT_EQ(settings.ComparisonTool(), 1);
    // The prefix reads as the built-in one, yet the saved element below is empty, because an empty
    // stored script stands for the default.
    EXPECT_EQ(settings.PrefixScript(), BuiltInPrefix);
    EXPECT_EQ(settings.TagsFolderName(), QStringLiteral("Tags"));
    EXPECT_EQ(settings.SmartTagsType(), 0);
    EXPECT_FALSE(settings.DisableSmartTags());

    settings.Save();
    const QDomElement root = SavedRoot();
    EXPECT_EQ(root.tagName(), QStringLiteral("Settings"));
    EXPECT_EQ(root.attribute(QStringLiteral("version")), QStringLiteral("1.0"));
    // Save writes every setting, in SettingNames order, under a root that carries version 1.0.
    EXPECT_EQ(ChildNames(root), SettingNames);
    const QStringList texts = {QStringLiteral("/usr/local/bin/"),
                               QString(),
                               QString(),
                               QStringLiteral("1"),
                               QString(),
                               QStringLiteral("Tags"),
                               QStringLiteral("0"),
                               QStringLiteral("false")};
    for (int i = 0; i < SettingNames.size(); ++i)
        EXPECT_EQ(GetNamedNodeValue(root, SettingNames[i], QString()), texts[i]) << SettingNames[i].toStdString();
}

TEST_F(SettingsDocument, AFileWithOneSettingGetsTheOthersAfterIt)
{
    // Only SubversionPath is stored, and the other seven are added after it; the result matches
    // SettingNames because the stored setting is also the first in that list.
    WriteSettingsFile(SettingsXml("<SubversionPath>/opt/svn/bin/</SubversionPath>"));
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.SubversionPath(), QStringLiteral("/opt/svn/bin/"));
    settings.Save();
    const QDomElement root = SavedRoot();
    EXPECT_EQ(ChildNames(root), SettingNames);
    EXPECT_EQ(GetNamedNodeValue(root, QStringLiteral("SubversionPath"), QString()), QStringLiteral("/opt/svn/bin/"));
    EXPECT_EQ(GetNamedNodeValue(root, QStringLiteral("TagsFolderName"), QString()), QStringLiteral("Tags"));
}

TEST_F(SettingsDocument, AnEmptyElementGivesTheDefaultWithoutHoldingIt)
{
    // The self-closing form and the open-close form both count as empty.
    WriteSettingsFile(SettingsXml("<TagsFolderName/><ComparisonTool></ComparisonTool><SubversionPath/>"));
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.TagsFolderName(), QStringLiteral("Tags"));
    EXPECT_EQ(settings.ComparisonTool(), 1);
    EXPECT_EQ(settings.SubversionPath(), QStringLiteral("/usr/local/bin/"));
    // The getter's default is not written into the element, so a later Save keeps it empty.
    for (const char* name : {"TagsFolderName", "ComparisonTool", "SubversionPath"})
        EXPECT_FALSE(settings.GetNamedNode(QString::fromLatin1(name)).hasChildNodes()) << name;
}

TEST_F(SettingsDocument, NumbersAndBooleansReadAsStored)
{
    // Text that is not a whole number, or that does not fit an int such as 99999999999, reads as 0
    // rather than as the ComparisonTool default of 1.
    const std::pair<QByteArray, int> numbers[] = {{"0", 0}, {"2", 2}, {"-3", -3}, {"abc", 0}, {"99999999999", 0}};
    for (const auto& [text, expected] : numbers) {
        WriteSettingsFile(
            SettingsXml("<ComparisonTool>" + text + "</ComparisonTool><SmartTagsType>" + text + "</SmartTagsType>"));
        Settings settings;
        settings.Load();
        EXPECT_EQ(settings.ComparisonTool(), expected) << text.constData();
        EXPECT_EQ(settings.SmartTagsType(), expected) << text.constData();
    }
    const std::pair<QByteArray, bool> booleans[] = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"yes", false}, {"false", false}};
    for (const auto& [text, expected] : booleans) {
        WriteSettingsFile(SettingsXml("<DisableSmartTags>" + text + "</DisableSmartTags>"));
        Settings settings;
        settings.Load();
        EXPECT_EQ(settings.DisableSmartTags(), expected) << text.constData();
    }
}

TEST_F(SettingsDocument, StoredPrefixScriptLoadsToItsRule)
{
    // An empty stored script gives the built-in prefix, a stored script that lacks a closing \r\n
    // gets one appended, and a script of only \r\n reads as empty.
    const std::pair<QByteArray, QString> cases[] = {
        {"", BuiltInPrefix},
        {Base64("source ~/.svnenv"), QStringLiteral("source ~/.svnenv\r\n")},
        {Base64("a\r\nb\r\n"), QStringLiteral("a\r\nb\r\n")},
        {Base64("\r\n"), QString()},
    };
    for (const auto& [stored, expected] : cases) {
        WriteSettingsFile(SettingsXml("<PrefixScript>" + stored + "</PrefixScript>"));
        Settings settings;
        settings.Load();
        EXPECT_EQ(settings.PrefixScript(), expected) << stored.constData();
    }
}

TEST_F(SettingsDocument, SettingThePrefixScriptStoresWhatWasPassed)
{
    struct Case {
        QString value;
        QString inMemory;
        QString stored;
        QString afterRestart;
    };
    // Each case gives the value passed, what the getter then returns, the raw element text and
    // what a fresh Settings reads after Save. An empty value clears the element, so a restart
    // falls back to the built-in prefix, while \r\n is stored and reads back empty; \r\n is
    // therefore how an empty prefix survives a restart.
    const Case cases[] = {
        {QString(), QString(), QString(), BuiltInPrefix},
        {QStringLiteral("\r\n"), QString(), QStringLiteral("DQo="), QString()},
        {QStringLiteral("umask 077"), QStringLiteral("umask 077\r\n"), QString::fromLatin1(Base64("umask 077")),
         QStringLiteral("umask 077\r\n")},
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\r\nb\r\n"), QString::fromLatin1(Base64("a\r\nb\r\n")),
         QStringLiteral("a\r\nb\r\n")},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.Load();
        settings.SetPrefixScript(c.value);
        EXPECT_EQ(settings.PrefixScript(), c.inMemory);
        EXPECT_EQ(Text(settings, "PrefixScript"), c.stored);
        settings.Save();
        Settings restarted;
        restarted.Load();
        EXPECT_EQ(restarted.PrefixScript(), c.afterRestart);
        // Removing the file makes the next case start from the defaults again.
        QFile::remove(Settings::FilePath());
    }
}

TEST_F(SettingsDocument, MacIgnoreTypesBuildTheSetOfCodes)
{
    Settings settings;
    settings.Load();
    // The set holds the lines split at \n.
    settings.SetMacIgnoreTypes(QStringLiteral("TEXT\nAPPL"));
    EXPECT_EQ(settings.GetMacIgnoreTypes().Keys(), (QSet<QString>{QStringLiteral("TEXT"), QStringLiteral("APPL")}));
    EXPECT_EQ(Text(settings, "MacIgnoredTypes"), QStringLiteral("TEXT\nAPPL"));
    // The lines are not trimmed, so the blank before ABC stays part of that code.
    settings.SetMacIgnoreTypes(QStringLiteral(" ABC\nrsrc"));
    EXPECT_EQ(settings.GetMacIgnoreTypes().Keys(), (QSet<QString>{QStringLiteral(" ABC"), QStringLiteral("rsrc")}));

    // Load fills the set from the stored text as well, not only the setter.
    WriteSettingsFile(SettingsXml("<MacIgnoredTypes>PICT\nJPEG</MacIgnoredTypes>"));
    Settings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.MacIgnoreTypes(), QStringLiteral("PICT\nJPEG"));
    EXPECT_TRUE(loaded.GetMacIgnoreTypes().Exists(QStringLiteral("JPEG")));
    EXPECT_EQ(loaded.GetMacIgnoreTypes().Count(), 2);
}

TEST_F(SettingsDocument, SettersWriteThroughToTheDocument)
{
    Settings settings;
    settings.Load();
    settings.SetSubversionPath(QStringLiteral("/usr/bin/"));
    settings.SetLastServerPath(QStringLiteral("file:///srv/repo/trunk"));
    settings.SetTagsFolderName(QStringLiteral("releases"));
    settings.SetComparisonTool(0);
    settings.SetSmartTagsType(1);
    settings.SetDisableSmartTags(true);
    const std::pair<const char*, const char*> expected[] = {
        {"SubversionPath", "/usr/bin/"}, {"LastServerPath", "file:///srv/repo/trunk"},
        {"TagsFolderName", "releases"},  {"ComparisonTool", "0"},
        {"SmartTagsType", "1"},          {"DisableSmartTags", "true"}};
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Text(settings, name), QString::fromLatin1(text)) << name;
    EXPECT_EQ(settings.SubversionPath(), QStringLiteral("/usr/bin/"));
    EXPECT_EQ(settings.ComparisonTool(), 0);
    EXPECT_TRUE(settings.DisableSmartTags());
    // Setters change only the in-memory document; nothing reaches the disk until Save.
    EXPECT_FALSE(QFileInfo::exists(Settings::FilePath()));
}

// A value set before the file is read (as the test programs set the client folder) is held by
// the document, not dropped.
TEST_F(SettingsDocument, ASetterBeforeLoadWritesIntoAnEmptyDocument)
{
    Settings settings;
    settings.SetSubversionPath(QStringLiteral("/opt/svn/"));
    EXPECT_EQ(Text(settings, "SubversionPath"), QStringLiteral("/opt/svn/"));
    // The element is created under the Settings root even though no file was read.
    EXPECT_EQ(settings.GetNamedNode(QStringLiteral("SubversionPath")).parentNode().toElement().tagName(),
              QStringLiteral("Settings"));
}

TEST_F(SettingsDocument, ElementNamesIgnoreLetterCaseAndTheFirstWins)
{
    // The two elements differ only in letter case; a lookup matches either one and takes the first
    // in document order.
    WriteSettingsFile(SettingsXml("<subversionpath>/first/</subversionpath><SUBVERSIONPATH>/second/</SUBVERSIONPATH>"));
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.SubversionPath(), QStringLiteral("/first/"));
    settings.SetSubversionPath(QStringLiteral("/changed/"));
    settings.Save();
    const QDomElement root = SavedRoot();
    // Save keeps both elements; the setter changed only the first and left the second as it was
    // read.
    EXPECT_EQ(ChildNames(root).filter(QStringLiteral("subversionpath"), Qt::CaseInsensitive).size(), 2);
    EXPECT_EQ(root.firstChildElement().text(), QStringLiteral("/changed/"));
    EXPECT_EQ(root.firstChildElement().nextSiblingElement().text(), QStringLiteral("/second/"));
}

TEST_F(SettingsDocument, GetNamedNodeLendsOneElementAppendedAfterTheSettings)
{
    Settings settings;
    settings.Load();
    // A name that no setting uses is created on the first request and appended as the last child
    // of the root.
    QDomElement first = settings.GetNamedNode(QStringLiteral("MainWindow"));
    const QDomElement second = settings.GetNamedNode(QStringLiteral("mainwindow"));
    // A second request in another letter case returns the same element rather than a new one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.parentNode().lastChild(), first);
    EXPECT_EQ(first.previousSiblingElement().tagName(), QStringLiteral("DisableSmartTags"));
    Utilities::SetNamedNodeValue(first, QStringLiteral("Left"), QStringLiteral("40"));
    // Child names inside the element also match without regard to letter case, and a missing child
    // gives the default that was passed.
    EXPECT_EQ(settings.GetSettingsVariable(second, QStringLiteral("left"), QStringLiteral("0")), QStringLiteral("40"));
    EXPECT_EQ(settings.GetSettingsVariable(second, QStringLiteral("Top"), QStringLiteral("0")), QStringLiteral("0"));
    // Only the child written by SetNamedNodeValue exists, so looking up the missing Top added
    // nothing.
    EXPECT_EQ(first.childNodes().count(), 1);
}

TEST_F(SettingsDocument, TextsSurviveSaveAndLoadExactly)
{
    // Blank-only text, mixed line endings and XML markup characters are each stored and must read
    // back unchanged, in a setting and in a child of a lent element alike.
    const QString blanks = QStringLiteral("  ");
    const QString lineEnds = QStringLiteral("\r\n\n\r");
    const QString marked = QStringLiteral(" <a & b> \"q\" 'ü' \t]]> ");
    {
        Settings settings;
        settings.Load();
        settings.SetTagsFolderName(blanks);
        settings.SetLastServerPath(lineEnds);
        settings.SetSubversionPath(marked);
        settings.SetMacIgnoreTypes(QStringLiteral("\n"));
        Utilities::SetNamedNodeValue(settings.GetNamedNode(QStringLiteral("RepositoryBrowser")), QStringLiteral("Tab"),
                                     QStringLiteral("\t"));
        settings.Save();
    }
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.TagsFolderName(), blanks);
    EXPECT_EQ(settings.LastServerPath(), lineEnds);
    EXPECT_EQ(settings.SubversionPath(), marked);
    EXPECT_EQ(settings.MacIgnoreTypes(), QStringLiteral("\n"));
    EXPECT_EQ(settings.GetSettingsVariable(settings.GetNamedNode(QStringLiteral("RepositoryBrowser")),
                                           QStringLiteral("Tab"), QString()),
              QStringLiteral("\t"));
    // Layout between elements is no text of theirs.
    const QDomElement root = SavedRoot();
    // Read back from disk, the root's first child is the setting element itself, not a whitespace
    // text node.
    EXPECT_EQ(root.firstChild().nodeType(), QDomNode::ElementNode);
}

TEST_F(SettingsDocument, CharactersXmlCannotCarryComeBackExactly)
{
    // Control characters, the two non-characters and a lone half of a surrogate pair, beside the
    // characters they are written with.
    const QString text = QStringLiteral("a\x01"
                                        "b\x1f\\u0041\\") +
        QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("\r\\");
    {
        Settings settings;
        settings.Load();
        settings.SetTagsFolderName(text);
        settings.SetLastServerPath(QStringLiteral("plain \\u0041"));
        settings.Save();
    }
    Settings settings;
    settings.Load();
    // Loading undoes the escaping, so the text compares equal, lone surrogate and both
    // non-characters included.
    EXPECT_EQ(settings.TagsFolderName(), text);
    EXPECT_EQ(settings.LastServerPath(), QStringLiteral("plain \\u0041"));
    // Only the text that needs it is written escaped, and still reads as it is; the rest is written
    // as it is.
    const QByteArray file = ReadSettingsFile();
    EXPECT_TRUE(file.contains("<TagsFolderName escaped=\"true\">a\\u0001b\\u001f\\\\u0041\\\\\\ufffe\\uffff"
                              "\\ud800&#13;\\\\</TagsFolderName>"))
        << file.toStdString();
    // This text has a backslash sequence but no character that needs escaping, so it is written as
    // it is and, without the attribute, read without unescaping.
    EXPECT_TRUE(file.contains("<LastServerPath>plain \\u0041</LastServerPath>"));
    // What is read is the text alone, as stored before.
    EXPECT_FALSE(settings.GetNamedNode(QStringLiteral("TagsFolderName")).hasAttributes());
}

TEST_F(SettingsDocument, TheFileIsReplacedWholeAndOnlyItsOwnerMayReadIt)
{
    WriteSettingsFile(SettingsXml("<TagsFolderName>old</TagsFolderName>"));
    // The old file is readable by group and others, so the mode check below shows that Save sets
    // the mode instead of keeping the old one.
    QFile::setPermissions(Settings::FilePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const ino_t before = FileInode(Settings::FilePath());
    Settings settings;
    settings.Load();
    settings.SetTagsFolderName(QStringLiteral("new"));
    settings.Save();
    EXPECT_EQ(FileMode(Settings::FilePath()), mode_t(0600));
    // A new inode means Save wrote a separate file and moved it over the old one.
    EXPECT_NE(FileInode(Settings::FilePath()), before);
    // Afterwards the folder holds only the settings file, so no temporary file is left behind.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(Settings::FilePath()).fileName()});

    QFile::remove(Settings::FilePath());
    // Saving when no file exists also creates it with mode 0600.
    settings.Save();
    EXPECT_EQ(FileMode(Settings::FilePath()), mode_t(0600));
}

TEST_F(SettingsDocument, SaveCreatesAMissingConfigurationFolder)
{
    const QString nested = Folder() + QStringLiteral("/not/yet");
    // The two missing levels check that Save makes every missing folder on the path, not only the
    // last one.
    qputenv("XDG_CONFIG_HOME", nested.toUtf8());
    Settings settings;
    settings.Load();
    settings.Save();
    EXPECT_TRUE(QFileInfo::exists(nested + QStringLiteral("/com.quenmark.subversionclient.xml")));
}

TEST_F(SettingsDocument, SaveReportsAFolderThatCannotBeMade)
{
    QFile blocker(Folder() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // A regular file stands where a folder must go, so the folder cannot be made and Save throws.
    qputenv("XDG_CONFIG_HOME", (Folder() + QStringLiteral("/file/config")).toUtf8());
    Settings settings;
    settings.Load();
    EXPECT_THROW(settings.Save(), std::runtime_error);
}

TEST_F(SettingsDocument, AFileThatFailsToLoadIsNeverOverwritten)
{
    // Each content fails Load in its own way: cut-short XML, a root other than Settings, an empty
    // file and an undefined entity.
    const QByteArray files[] = {
        SettingsXml("<SubversionPath>/usr/bin/</SubversionPath>").left(40),                       // cut short
        "<?xml version=\"1.0\"?><Preferences><SubversionPath>/x/</SubversionPath></Preferences>", // no "Settings"
        "",
        "<Settings><A>&undefined;</A></Settings>",
    };
    for (const QByteArray& content : files) {
        WriteSettingsFile(content);
        Settings settings;
        // Load throws on each one, and the later Save must leave the file's bytes as they were,
        // even after a setter changed the document.
        EXPECT_THROW(settings.Load(), std::runtime_error) << content.constData();
        settings.SetTagsFolderName(QStringLiteral("changed"));
        settings.Save();
        EXPECT_EQ(ReadSettingsFile(), content);
    }
}
