// Pictures of every tab page of the Preferences and Edit Working Copy windows, for review, and
// the check that no text is cut off on any of them.
#include "ConfigWindowTest.h"
#include "config/frmEditRoot.h"
#include "config/frmPreferences.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {
// Shows the window, waits until it is on screen, then for each page of TabPanel1 makes it current,
// lets layout settle, checks for cut-off text and saves a picture named by the window name and the
// page counted from 1, such as "preferences-1".
void ShootEveryTab(QWidget& window, const QString& name)
{
    window.show();
    // An ASSERT in this void helper only returns from it, so a window that never appears gives one
    // failure and no pictures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    auto* tabs = Control<QTabWidget>(window, "TabPanel1");
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        tabs->setCurrentIndex(page);
        // The new page is laid out only once pending events run, and the sizes checked next depend
        // on that.
        QApplication::processEvents();
        ExpectNoClippedText(window);
        const QString shot = QStringLiteral("%1-%2").arg(name).arg(page + 1);
        EXPECT_TRUE(SaveScreenshot(window, shot)) << shot.toStdString();
    }
}
}

class ConfigWindowsScreenshot : public ConfigWindowTest {};

TEST_F(ConfigWindowsScreenshot, Preferences)
{
    Stored().SetMacIgnoreTypes(QStringLiteral("APPL\nTEXT"));
    frmPreferences window;
    // The window must open at least this large, so the pages are pictured at full size.
    EXPECT_GE(window.width(), 631);
    EXPECT_GE(window.height(), 508);
    ShootEveryTab(window, QStringLiteral("preferences"));
}

TEST_F(ConfigWindowsScreenshot, EditWorkingCopy)
{
    // The working copy lies under the temporary HOME, with a user name and password so the login
    // fields show content.
    auto root = Stored().AddLocalPath(FolderItem(Home() + QStringLiteral("/work/project")), QStringLiteral("ann"),
                                      QStringLiteral("secret"));
    root->SetHardIgnoredDirectoriesText(QStringLiteral("build\nnode_modules"));
    SubVersionShell shell(App().Log, Stored());
    frmEditRoot window(root, shell);
    EXPECT_GE(window.width(), 460);
    EXPECT_GE(window.height(), 380);
    ShootEveryTab(window, QStringLiteral("edit-working-copy"));
}
