#pragma once
#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of `window` as NAME.png in $TEST_OUTPUT_DIR (the system's temporary folder when
// it is not set), for a person to look at what the test showed.
inline void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
