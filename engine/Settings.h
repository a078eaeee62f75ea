#pragma once
#include "framework/containers/ObjectArray.h"
#include "framework/containers/ObjectDictionary.h"
#include "framework/files/FolderItem.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <memory>

class LocalRoot;

// The settings document: every setting as a typed field written through to the in-memory XML
// document at once; the file is written only by Save. Also keeps the list of working copies and
// lends named elements to windows that store their geometry.
class Settings {
public:
    Settings();
    ~Settings();

    // Reads the settings file (or starts a new document) and every setting, creating missing
    // elements with their defaults. Throws std::runtime_error when the file cannot be parsed.
    void Load();
    // Writes the document to the settings file. Does nothing when Load failed, so a file that
    // could not be read is never overwritten.
    void Save();

    // Working copies.
    std::shared_ptr<LocalRoot> AddLocalPath(const FolderItem& path, const QString& userName, const QString& password);
    void AddLocalPath(const std::shared_ptr<LocalRoot>& root);
    ObjectArray<LocalRoot> GetLocalPaths();
    void UpdateLocalPath(LocalRoot& root);
    void DeleteLocalPath(LocalRoot& root);

    QString GetSettingsVariable(const QDomNode& node, const QString& name, const QString& defaultValue) const;
    // The first child of the root with that name, appended empty when missing.
    QDomElement GetNamedNode(const QString& name);

    QString SubversionPath() const;
    void SetSubversionPath(const QString& value);
    QString LastServerPath() const;
    void SetLastServerPath(const QString& value);
    void SetMacIgnoreTypes(const QString& value);
    QString MacIgnoreTypes() const;
    const ObjectDictionary& GetMacIgnoreTypes() const;
    int ComparisonTool() const;
    void SetComparisonTool(int value);
    // The in-memory form: ends with CR LF unless empty.
    QString PrefixScript() const;
    void SetPrefixScript(const QString& value);
    QString TagsFolderName() const;
    void SetTagsFolderName(const QString& value);
    int SmartTagsType() const;
    void SetSmartTagsType(int value);
    bool DisableSmartTags() const;
    void SetDisableSmartTags(bool value);

    // Full path of the settings file in the user's configuration folder.
    static QString FilePath();

private:
    // A document that holds only an empty "Settings" element, as a first start writes it.
    void StartEmptyDocument();
    // The "LocalPaths" element, found or created, kept for later calls.
    QDomElement GetLocalPathNode();
    static QString GetComputerName();

    QDomDocument m_Document;
    QDomElement m_Root;
    QDomElement m_LocalPaths;
    QString m_LastServerPath;
    QString m_SubversionPath;
    QString m_MacIgnoreTypes;
    ObjectDictionary m_MacIgnoreTypesHash;
    int m_ComparisonTool = 1;
    QString m_PrefixScript;
    bool m_DisableSmartTags = false;
    QString m_TagsFolderName;
    int m_SmartTagsType = 0;
    bool m_Loaded = false;
};
