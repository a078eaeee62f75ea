#pragma once
#include "engine/Settings.h"
#include "engine/XmlFile.h"
#include "framework/system/ComputerName.h"
#include "framework/system/MsgBox.h"
#include "tests/support/QStringPrinter.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives each test its own configuration folder (test cases may run at the same time), records
// message boxes instead of showing them and plays a computer with a fixed name.
class ConfigFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        qputenv("XDG_CONFIG_HOME", m_Folder.path().toUtf8());
        SetMsgBoxPresenter([this](const QString& text) { Messages << text; });
        SetComputerNameSource([this] { return ComputerName; });
    }
    void TearDown() override
    {
        SetMsgBoxPresenter({});
        SetComputerNameSource({});
    }

    QString Folder() const { return m_Folder.path(); }

    void WriteSettingsFile(const QByteArray& text) const
    {
        QFile file(Settings::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray ReadSettingsFile() const
    {
        QFile file(Settings::FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The "Settings" element of the file as it is on disk.
    QDomElement SavedRoot() const { return ReadXmlFile(Settings::FilePath()).documentElement(); }

    QStringList Messages;
    QString ComputerName = QStringLiteral("workstation-1");

private:
    QTemporaryDir m_Folder{QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/config-XXXXXX")};
};

// The names of an element's child elements in document order.
inline QStringList ChildNames(const QDomNode& node)
{
    QStringList names;
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}
