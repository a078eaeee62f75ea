#pragma once
#include "app/App.h"
#include "framework/system/MsgBox.h"
#include "framework/system/OpenFile.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Each case gets its own HOME and configuration folder and a freshly loaded settings object as
// App().SettingsManager; message boxes and opened files are recorded instead of shown.
class ConfigWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Home.isValid());
        m_OldHome = qgetenv("HOME");
        m_OldConfigHome = qgetenv("XDG_CONFIG_HOME");
        QDir(m_Home.path()).mkpath(QStringLiteral(".config"));
        qputenv("HOME", m_Home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_Home.path() + QStringLiteral("/.config")).toUtf8());
        App().SettingsManager = std::make_unique<Settings>();
        App().SettingsManager->Load();
        App().SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
        SetMsgBoxPresenter([this](const QString& text) { Messages << text; });
        SetFileOpener([this](const QString& path) {
            OpenedFiles << path;
            return OpenerSucceeds;
        });
    }

    void TearDown() override
    {
        SetMsgBoxPresenter({});
        SetFileOpener({});
        qputenv("HOME", m_OldHome);
        qputenv("XDG_CONFIG_HOME", m_OldConfigHome);
    }

    Settings& Stored() { return *App().SettingsManager; }
    QString Home() const { return m_Home.path(); }

    QStringList Messages;
    QStringList OpenedFiles;
    bool OpenerSucceeds = true;

private:
    QTemporaryDir m_Home;
    QByteArray m_OldHome;
    QByteArray m_OldConfigHome;
};

// The named control of a window; fails the test when there is none.
template <typename T>
T* Control(QWidget& window, const char* name)
{
    auto* control = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Shows the window modally and runs `script` inside its modal loop; the script must close it.
template <typename Window>
void RunModal(Window& window, std::function<void()> script)
{
    QTimer::singleShot(0, &window, std::move(script));
    window.ShowModal();
}

// Every label, button and check box of the window shows its whole text.
void ExpectNoClippedText(QWidget& window);
