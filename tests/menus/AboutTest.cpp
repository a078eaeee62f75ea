/*
 * Tests the application menu's About and Preferences items and the About window. AppWithMenus
 * gives the application object the shared menu bar and its handlers before each test. Both windows
 * run a modal loop that keeps trigger from returning, so WhenModalShows queues the checks on a
 * zero-delay timer. The checks then run inside that loop and close the window, which lets trigger
 * return. The last test swaps the URL opener for a recorder and checks the format of the version
 * line.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "config/frmAbout.h"
#include "config/frmPreferences.h"
#include "framework/system/OpenUrl.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The application object as start-up makes it: with the shared bar and its two menu handlers.
class AppWithMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_App.SetMenuBar(&MainMenuBar());
        m_App.ApplicationAddMenuHandlers();
    }
    class App m_App;
};

// Runs `act` on the modal window once it shows, from inside its modal loop.
template <typename Window>
void WhenModalShows(std::function<void(Window*)> act)
{
    // A zero-delay timer fires at the next turn of the event loop, which here is inside the modal
    // window's own loop. A failed ASSERT_NE only returns from the lambda, so act is never called
    // with null.
    QTimer::singleShot(0, [act] {
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        act(window);
    });
}

}

TEST_F(AppWithMenus, ChoosingAboutTwiceShowsTwoWindowsOneAfterTheOther)
{
    QList<QPointer<frmAbout>> shown;
    // Three ways to close the window: the Close button, Return and Escape. Each one must end the
    // modal loop.
    const std::function<void(frmAbout*)> closers[] = {
        [](frmAbout* window) { QTest::mouseClick(window->findChild<QPushButton*>("btnClose"), Qt::LeftButton); },
        [](frmAbout* window) { QTest::keyClick(window, Qt::Key_Return); },
        [](frmAbout* window) { QTest::keyClick(window, Qt::Key_Escape); },
    };
    for (const auto& close : closers) {
        WhenModalShows<frmAbout>([&](frmAbout* window) {
            EXPECT_TRUE(window->isModal());
            EXPECT_EQ(window->windowTitle(), "About Vorlane");
            // A QPointer becomes null once its window is deleted, so every earlier window must be
            // destroyed before the next one shows.
            for (const auto& earlier : shown)
                EXPECT_TRUE(earlier.isNull()); // the earlier window is gone: this one is new
            shown.append(window);
            close(window);
        });
        AppleAbout()->trigger();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(shown.size(), 3);
}

TEST_F(AppWithMenus, ChoosingPreferencesTwiceShowsTwoWindows)
{
    int shown = 0;
    for (int i = 0; i < 2; ++i) {
        WhenModalShows<frmPreferences>([&](frmPreferences* window) {
            ++shown;
            QTest::mouseClick(window->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
        });
        FilePreferences()->trigger();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(shown, 2);
    // After both windows have closed, the enabling pass must leave both menu items usable.
    MainMenuBar().RunEnablingPass();
    EXPECT_TRUE(FilePreferences()->isEnabled());
    EXPECT_TRUE(AppleAbout()->isEnabled());
}

TEST(frmAbout, ClickingTheMakersNameOpensTheWebPageAndLeavesTheWindowOpen)
{
    QStringList opened;
    SetUrlOpener([&](const QString& address) { opened.append(address); });
    frmAbout window;
    window.show();
    QTest::mouseClick(window.findChild<QLabel*>("StaticText3"), Qt::LeftButton);
    // The recorder refers to the local list, so it is replaced while that list still exists.
    SetUrlOpener({});
    EXPECT_EQ(opened, QStringList{frmAbout::MakerAddress()});
    EXPECT_TRUE(window.isVisible());
    // The version line names this build's version and build number.
    const QString version = window.findChild<QLabel*>("StaticText4")->text();
    const QString prefix = QStringLiteral("Rev. " VORLANE_VERSION " (Build ");
    ASSERT_TRUE(version.startsWith(prefix) && version.endsWith(')')) << version.toStdString();
    bool number = false;
    // The text between the prefix and the closing parenthesis must be a whole number: "(Build
    // 123)" passes, "(Build 12a)" fails.
    version.mid(prefix.size()).chopped(1).toInt(&number);
    EXPECT_TRUE(number) << version.toStdString();
}
