// The runner's tests need the application object (settings, debug log, DoEvents) and, for the
// output windows, a QApplication.
#include "app/App.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    class App app;
    app.SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
