#pragma once
#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of `window` as NAME.png in $TEST_OUTPUT_DIR (the system's temporary folder when
// it is not set; made when missing), for a person to look at what the test showed. Answers false
// when the picture could not be written.
inline bool SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
