#pragma once
#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of `window` as `name`.png into the folder the test run names in
// TEST_OUTPUT_DIR; answers false when it could not be written.
inline bool SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
