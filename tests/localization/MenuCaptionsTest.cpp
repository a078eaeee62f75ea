// Every caption of the menu bar comes from the text table: this program looks every text up with a
// lookup that marks it with its key, set before any text is fetched.
#include "app/MainMenuBar.h"
#include "tests/support/MarkedTexts.h"
#include "tests/support/QStringPrinter.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

::testing::Environment* const markedTexts = ::testing::AddGlobalTestEnvironment(new MarkedTexts);

bool FromTheTable(const QString& caption) { return caption.startsWith(QLatin1String("[Localization.")); }

} // namespace

TEST(MenuCaptions, EveryMenuAndEveryItemIsCaptionedFromTheTextTable)
{
    for (MenuItem* menu : MainMenuBar().Menus()) {
        EXPECT_TRUE(FromTheTable(menu->text())) << menu->Name().toStdString() << ": " << menu->text().toStdString();
        for (QAction* action : menu->Menu()->actions()) {
            const auto* entry = static_cast<MenuItem*>(action);
            if (!entry->isSeparator()) {
                EXPECT_TRUE(FromTheTable(entry->text()))
                    << entry->Name().toStdString() << ": " << entry->text().toStdString();
            }
        }
    }
    EXPECT_EQ(MainMenuBar().Item("HelpMenu")->text(), "[Localization.HelpMenuText] &Help");
}
