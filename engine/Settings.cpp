/*
 * Keeps the program's settings in an in-memory XML document rooted at a "Settings" element. Each
 * setter stores its field and writes its element at once, but only Save writes the file, and only
 * after Load succeeded. Load either parses the existing file or starts an empty document, then
 * reads each setting with its default and passes the svn folder to SvnClient. Working copies are
 * "Path" elements under "LocalPaths", and each LocalRoot keeps its own element so that updates and
 * deletes edit it in place. Passwords are stored only in the authenticated form, enciphered with a
 * key file beside the settings file and the computer name.
 */
#include "Settings.h"

#include "LocalRoot.h"
#include "SvnClient.h"
#include "XmlFile.h"
#include "XmlUtilities.h"
#include "framework/containers/StringTokenizer.h"
#include "framework/system/ComputerName.h"
#include "framework/system/MsgBox.h"
#include "framework/system/PasswordCipher.h"
#include "framework/system/PrivateFile.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

using Utilities::FindChild;
using Utilities::GetNamedNodeValue;
using Utilities::SetNamedNodeValue;

namespace {
// Both the stored and the in-memory prefix end with CR LF, and a prefix that is only this line end
// means that no prefix runs.
const QString LineEnd = QStringLiteral("\r\n");

// Run in front of every svn command unless the user set another prefix.
const QString BuiltInPrefix = QStringLiteral("export LC_CTYPE=en_US.UTF-8 LC_LOCALE=UTF8\r\n");

// Case-insensitive, so a stored "True" or "TRUE" reads as true.
bool SameText(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Text that is no decimal number gives 0.
int ToInt32(const QString& text) { return text.trimmed().toInt(); }

// The stored prefix is Base64; an empty element means the built-in prefix, a lone line end none.
QString PrefixFromStored(const QString& stored)
{
    // Empty stored text keeps the built-in prefix; any other stored text is Base64, decoded as
    // UTF-8.
    QString prefix = BuiltInPrefix;
    if (!stored.isEmpty()) {
        prefix = QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
        // Example: a stored "echo hi" decodes and gets CR LF appended, giving "echo hi\r\n".
        if (!prefix.endsWith(LineEnd))
            prefix += LineEnd;
    }
    // A decoded value that is only a line end yields the empty string, so no prefix runs at all.
    return prefix == LineEnd ? QString() : prefix;
}

// Key material for passwords lives beside the settings file.
PasswordCipher Cipher()
{
    // The key file lives in the settings file's folder, so the two move together. A new
    // PasswordCipher is built on every call.
    return PasswordCipher(QFileInfo(Settings::FilePath()).absolutePath() +
                          QStringLiteral("/com.quenmark.subversionclient.key"));
}

QString PasswordLostMessage(const FolderItem& folder)
{
    return QStringLiteral("Please go to edit working copy for: ") + folder.Name() +
        QStringLiteral(" and set the password again");
}
}

// A new settings object holds an empty document until Load reads the file, so values set before
// (the client folder a test program or a tool sets) have an element to live in.
Settings::Settings() { StartEmptyDocument(); }
Settings::~Settings() = default;

void Settings::StartEmptyDocument()
{
    // Replaces whatever document was held before. The new root carries version "1.0" and is
    // attached before any setter writes under it.
    m_Document = QDomDocument();
    m_Root = m_Document.createElement(QStringLiteral("Settings"));
    m_Root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    m_Document.appendChild(m_Root);
}

void Settings::Load()
{
    const QString path = FilePath();
    // m_LocalPaths caches an element of the previous document. It is cleared so that
    // GetLocalPathNode looks it up again in the new one.
    m_Document = QDomDocument();
    m_LocalPaths = QDomElement();
    if (QFileInfo::exists(path)) {
        m_Document = ReadXmlFile(path);
        m_Root = FindChild(m_Document, QStringLiteral("Settings"));
        // A file without a root "Settings" element throws before m_Loaded is set, so a later Save
        // leaves that file untouched.
        if (m_Root.isNull())
            throw std::runtime_error(QStringLiteral("%1 holds no \"Settings\" element").arg(path).toStdString());
    } else {
        StartEmptyDocument();
    }

    // With no element, the folder defaults to "/usr/local/bin/".
    m_SubversionPath =
        GetNamedNodeValue(m_Root, QStringLiteral("SubversionPath"), QStringLiteral("/usr/local/bin/"), true);
    // SvnClient learns the folder here as well as in SetSubversionPath, so runs use the loaded
    // value.
    SvnClient::SetFolder(m_SubversionPath);
    m_LastServerPath = GetNamedNodeValue(m_Root, QStringLiteral("LastServerPath"), QString(), true);
    // Goes through the setter so the lookup dictionary is rebuilt from the loaded text.
    SetMacIgnoreTypes(GetNamedNodeValue(m_Root, QStringLiteral("MacIgnoredTypes"), QString(), true));
    m_ComparisonTool = ToInt32(GetNamedNodeValue(m_Root, QStringLiteral("ComparisonTool"), QStringLiteral("1"), true));
    m_PrefixScript = PrefixFromStored(GetNamedNodeValue(m_Root, QStringLiteral("PrefixScript"), QString(), true));
    m_TagsFolderName = GetNamedNodeValue(m_Root, QStringLiteral("TagsFolderName"), QStringLiteral("Tags"), true);
    m_SmartTagsType = ToInt32(GetNamedNodeValue(m_Root, QStringLiteral("SmartTagsType"), QStringLiteral("0"), true));
    // Any text other than "true", in any case, reads as false.
    m_DisableSmartTags =
        SameText(GetNamedNodeValue(m_Root, QStringLiteral("DisableSmartTags"), QStringLiteral("false"), true),
                 QStringLiteral("true"));
    // Set last, so an exception anywhere above leaves Save disabled.
    m_Loaded = true;
}

void Settings::Save()
{
    if (!m_Loaded)
        return;
    WritePrivateFile(FilePath(), XmlText(m_Document));
}

std::shared_ptr<LocalRoot> Settings::AddLocalPath(const FolderItem& path, const QString& userName,
                                                  const QString& password)
{
    auto root = std::make_shared<LocalRoot>(path, userName, password);
    AddLocalPath(root);
    return root;
}

void Settings::AddLocalPath(const std::shared_ptr<LocalRoot>& root)
{
    QDomElement list = GetLocalPathNode();
    // An empty password stores empty text. Any other password is enciphered together with the
    // computer name.
    const QString newStylePassword =
        root->Password.isEmpty() ? QString() : Cipher().Encrypt(root->Password, GetComputerName());
    QDomElement entry = m_Document.createElement(QStringLiteral("Path"));
    SetNamedNodeValue(entry, QStringLiteral("ShellPath"), root->Path.ShellPath());
    SetNamedNodeValue(entry, QStringLiteral("UserName"), root->UserName);
    // The older, weakly enciphered form is kept empty: only the authenticated form holds a password.
    SetNamedNodeValue(entry, QStringLiteral("Password"), QString());
    SetNamedNodeValue(entry, QStringLiteral("NewStylePassword"), newStylePassword);
    SetNamedNodeValue(entry, QStringLiteral("IgnoredDirectories"), root->HardIgnoredDirectoriesText());
    SetNamedNodeValue(entry, QStringLiteral("RootIsSameAsWorkingCopy"), Utilities::Str(root->RootIsSameAsWorkingCopy));
    list.appendChild(entry);
    // The root keeps its element so that UpdateLocalPath and DeleteLocalPath edit this entry in
    // place.
    root->SettingsNode = entry;
}

ObjectArray<LocalRoot> Settings::GetLocalPaths()
{
    const QDomElement list = GetLocalPathNode();
    ObjectArray<LocalRoot> roots(list.childNodes().count());
    bool mustSave = false;
    // Every child element is read as an entry, whatever its name.
    for (QDomElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const FolderItem folder(GetNamedNodeValue(entry, QStringLiteral("ShellPath"), QString()));
        const QString userName = GetNamedNodeValue(entry, QStringLiteral("UserName"), QString());
        const QString olderPassword = GetNamedNodeValue(entry, QStringLiteral("Password"), QString());
        const QString newStylePassword = GetNamedNodeValue(entry, QStringLiteral("NewStylePassword"), QString());

        // A password kept only in the older form, or one that does not decipher here (another
        // computer, another secret, changed text), is dropped and the user asked to set it again.
        QString password;
        // A password in the older form alone counts as lost. Once a new-style password exists,
        // only its deciphering decides: older "x" with new-style empty is lost, while a new-style
        // password that deciphers is kept whatever the older form holds.
        bool passwordLost = !olderPassword.isEmpty();
        if (!newStylePassword.isEmpty()) {
            const std::optional<QString> deciphered = Cipher().Decrypt(newStylePassword, GetComputerName());
            passwordLost = !deciphered;
            password = deciphered.value_or(QString());
        }
        if (passwordLost) {
            // One message is shown for each entry whose password was dropped, while the list is
            // being read.
            MsgBox(PasswordLostMessage(folder));
            mustSave = true;
        }

        auto root = std::make_shared<LocalRoot>(folder, userName, password);
        // Kept so that later updates and deletes edit this element.
        root->SettingsNode = entry;
        root->SetHardIgnoredDirectoriesText(
            GetNamedNodeValue(entry, QStringLiteral("IgnoredDirectories"), QString(), true));
        root->RootIsSameAsWorkingCopy =
            SameText(GetNamedNodeValue(entry, QStringLiteral("RootIsSameAsWorkingCopy"), QStringLiteral("false"), true),
                     QStringLiteral("true"));
        roots.Append(root);
    }
    if (mustSave)
        Save();
    return roots;
}

void Settings::UpdateLocalPath(LocalRoot& root)
{
    // Enciphers even an empty password, whereas AddLocalPath stores an empty one as empty text.
    const QString newStylePassword = Cipher().Encrypt(root.Password, GetComputerName());
    // "Username" finds the stored "UserName": element names compare without regard to case.
    SetNamedNodeValue(root.SettingsNode, QStringLiteral("Username"), root.UserName);
    // Clearing the older form means the next GetLocalPaths no longer reports this entry's password
    // as lost.
    SetNamedNodeValue(root.SettingsNode, QStringLiteral("Password"), QString());
    SetNamedNodeValue(root.SettingsNode, QStringLiteral("NewStylePassword"), newStylePassword);
    SetNamedNodeValue(root.SettingsNode, QStringLiteral("IgnoredDirectories"), root.HardIgnoredDirectoriesText());
    SetNamedNodeValue(root.SettingsNode, QStringLiteral("RootIsSameAsWorkingCopy"),
                      Utilities::Str(root.RootIsSameAsWorkingCopy));
}

// Only the element is removed from "LocalPaths"; the file changes only on the next Save.
void Settings::DeleteLocalPath(LocalRoot& root) { GetLocalPathNode().removeChild(root.SettingsNode); }

QString Settings::GetSettingsVariable(const QDomNode& node, const QString& name, const QString& defaultValue) const
{
    return GetNamedNodeValue(node, name, defaultValue);
}

QDomElement Settings::GetNamedNode(const QString& name)
{
    // Only the first matching child is used. A missing child is created empty, so callers always
    // get an element attached to the document.
    QDomElement element = FindChild(m_Root, name);
    if (element.isNull()) {
        element = m_Document.createElement(name);
        m_Root.appendChild(element);
    }
    return element;
}

QString Settings::SubversionPath() const { return m_SubversionPath; }

void Settings::SetSubversionPath(const QString& value)
{
    m_SubversionPath = value;
    // SvnClient follows at once, so the next run uses the new folder.
    SvnClient::SetFolder(value);
    SetNamedNodeValue(m_Root, QStringLiteral("SubversionPath"), value);
}

QString Settings::LastServerPath() const { return m_LastServerPath; }

void Settings::SetLastServerPath(const QString& value)
{
    m_LastServerPath = value;
    SetNamedNodeValue(m_Root, QStringLiteral("LastServerPath"), value);
}

void Settings::SetMacIgnoreTypes(const QString& value)
{
    m_MacIgnoreTypes = value;
    SetNamedNodeValue(m_Root, QStringLiteral("MacIgnoredTypes"), value);
    // Rebuilt from scratch, one entry per "\n"-separated token. Example: "abcd\nefgh" gives two
    // codes.
    m_MacIgnoreTypesHash = ObjectDictionary();
    StringTokenizerList codes(value, QStringLiteral("\n"));
    while (codes.HasMoreTokens())
        m_MacIgnoreTypesHash.Add(codes.GetNext());
}

QString Settings::MacIgnoreTypes() const { return m_MacIgnoreTypes; }

const ObjectDictionary& Settings::GetMacIgnoreTypes() const { return m_MacIgnoreTypesHash; }

int Settings::ComparisonTool() const { return m_ComparisonTool; }

void Settings::SetComparisonTool(int value)
{
    m_ComparisonTool = value;
    SetNamedNodeValue(m_Root, QStringLiteral("ComparisonTool"), QString::number(value));
}

QString Settings::PrefixScript() const { return m_PrefixScript; }

void Settings::SetPrefixScript(const QString& value)
{
    // Example: "echo x" is held as "echo x\r\n", but the stored Base64 encodes the text as given,
    // without the added line end.
    m_PrefixScript = value.endsWith(LineEnd) ? value : value + LineEnd;
    SetNamedNodeValue(m_Root, QStringLiteral("PrefixScript"), QString::fromLatin1(value.toUtf8().toBase64()));
    // An empty value, or one that is only a line end, leaves no prefix in memory.
    if (m_PrefixScript == LineEnd)
        m_PrefixScript.clear();
}

QString Settings::TagsFolderName() const { return m_TagsFolderName; }

void Settings::SetTagsFolderName(const QString& value)
{
    m_TagsFolderName = value;
    SetNamedNodeValue(m_Root, QStringLiteral("TagsFolderName"), value);
}

int Settings::SmartTagsType() const { return m_SmartTagsType; }

void Settings::SetSmartTagsType(int value)
{
    m_SmartTagsType = value;
    SetNamedNodeValue(m_Root, QStringLiteral("SmartTagsType"), QString::number(value));
}

bool Settings::DisableSmartTags() const { return m_DisableSmartTags; }

void Settings::SetDisableSmartTags(bool value)
{
    m_DisableSmartTags = value;
    SetNamedNodeValue(m_Root, QStringLiteral("DisableSmartTags"), Utilities::Str(value));
}

QString Settings::FilePath()
{
    // The user's generic configuration folder; the password key file sits beside this file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/com.quenmark.subversionclient.xml");
}

QDomElement Settings::GetLocalPathNode()
{
    // Looked up once per document; Load clears this cache.
    if (m_LocalPaths.isNull()) {
        m_LocalPaths = FindChild(m_Root, QStringLiteral("LocalPaths"));
        if (m_LocalPaths.isNull()) {
            m_LocalPaths = m_Document.createElement(QStringLiteral("LocalPaths"));
            m_Root.appendChild(m_LocalPaths);
        }
    }
    return m_LocalPaths;
}

QString Settings::GetComputerName() { return ComputerName(); }
