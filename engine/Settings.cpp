// Placeholder until the settings document lands: keeps values in memory only.
#include "Settings.h"

#include "LocalRoot.h"

#include <QStandardPaths>

Settings::Settings() = default;
Settings::~Settings() = default;

void Settings::Load()
{
    m_SubversionPath = QStringLiteral("/usr/local/bin/");
    m_TagsFolderName = QStringLiteral("Tags");
    m_Loaded = true;
}
void Settings::Save() {}
std::shared_ptr<LocalRoot> Settings::AddLocalPath(const FolderItem& path, const QString& userName, const QString& password)
{
    return std::make_shared<LocalRoot>(path, userName, password);
}
void Settings::AddLocalPath(const std::shared_ptr<LocalRoot>&) {}
ObjectArray<LocalRoot> Settings::GetLocalPaths() { return {}; }
void Settings::UpdateLocalPath(LocalRoot&) {}
void Settings::DeleteLocalPath(LocalRoot&) {}
QString Settings::GetSettingsVariable(const QDomNode&, const QString&, const QString& defaultValue) const { return defaultValue; }
QDomElement Settings::GetNamedNode(const QString&) { return {}; }
QString Settings::SubversionPath() const { return m_SubversionPath; }
void Settings::SetSubversionPath(const QString& value) { m_SubversionPath = value; }
QString Settings::LastServerPath() const { return m_LastServerPath; }
void Settings::SetLastServerPath(const QString& value) { m_LastServerPath = value; }
void Settings::SetMacIgnoreTypes(const QString& value) { m_MacIgnoreTypes = value; }
QString Settings::MacIgnoreTypes() const { return m_MacIgnoreTypes; }
const ObjectDictionary& Settings::GetMacIgnoreTypes() const { return m_MacIgnoreTypesHash; }
int Settings::ComparisonTool() const { return m_ComparisonTool; }
void Settings::SetComparisonTool(int value) { m_ComparisonTool = value; }
QString Settings::PrefixScript() const { return m_PrefixScript; }
void Settings::SetPrefixScript(const QString& value) { m_PrefixScript = value; }
QString Settings::TagsFolderName() const { return m_TagsFolderName; }
void Settings::SetTagsFolderName(const QString& value) { m_TagsFolderName = value; }
int Settings::SmartTagsType() const { return m_SmartTagsType; }
void Settings::SetSmartTagsType(int value) { m_SmartTagsType = value; }
bool Settings::DisableSmartTags() const { return m_DisableSmartTags; }
void Settings::SetDisableSmartTags(bool value) { m_DisableSmartTags = value; }
QString Settings::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/com.quenmark.subversionclient.xml");
}
