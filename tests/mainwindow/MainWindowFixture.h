#pragma once
#include "app/App.h"
#include "mainwindow/frmMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An application object with an empty settings document, its own configuration folder and the
// toolbar pictures the main window shows.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        qputenv("HOME", m_Home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_Home.path() + QStringLiteral("/.config")).toLocal8Bit());
        QDir(m_Home.path()).mkpath(QStringLiteral(".config"));
        m_App.SettingsManager->Load();
        m_App.LogsIcon = App::ComposeLogsIcon();
    }

    // Where screenshots go (the build's test output folder).
    static QString OutputFile(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name;
    }

    QTemporaryDir m_Home;
    class App m_App;
};
