#include "MainWindowFixture.h"

#include <QtTest/QTest>

TEST_F(MainWindowTest, EmptyWindowScreenshot)
{
    frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.grab().save(OutputFile(QStringLiteral("main-window-empty.png"))));
}
