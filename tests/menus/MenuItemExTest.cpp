/*
 * Checks that a pop-up item built from a caption and a command tag keeps just those two: its text
 * and tag read back, while its name and keyboard shortcut stay empty and AutoEnable stays off. A
 * second test fixes the set and order of the command tags by joining them into one string.
 */
#include "app/MenuItemEx.h"
#include "app/CommandTags.h"

#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

TEST(MenuItemEx, CarriesItsCaptionAndCommandTagAndNothingElse)
{
    QMenu popup;
    auto* item = new MenuItemEx(QStringLiteral("Update..."), CommandTags::Update, &popup);
    popup.addAction(item);
    EXPECT_EQ(item->text(), "Update...");
    // The tag compares equal to the plain word, the same value as CommandTags::Update checked
    // below.
    EXPECT_EQ(item->Tag(), "Update");
    EXPECT_TRUE(item->Name().isEmpty());
    EXPECT_TRUE(item->KeyboardShortcut().isEmpty());
    EXPECT_FALSE(item->AutoEnable());
    // The window reads the chosen item's tag back from the pop-up.
    EXPECT_EQ(static_cast<MenuItemEx*>(popup.actions().first())->Tag(), CommandTags::Update);
}

TEST(CommandTags, AreTheTwentyFiveCommandWords)
{
    using namespace CommandTags;
    const QStringList tags{Update,
                           UpdateToRevision,
                           Commit,
                           Ignore,
                           CompareWithRevision,
                           ReleaseLockFile,
                           GetLockFile,
                           EditConflict,
                           ConflictChooseCopy,
                           MarkResolved,
                           BrowseRepository,
                           ShowFileInformation,
                           ShowInFinder,
                           ShowLog,
                           AddWorkingCopy,
                           EditWorkingCopy,
                           RemoveWorkingCopy,
                           Collapse,
                           Expand,
                           NewFolder,
                           MoveTo,
                           CopyTo,
                           Tag,
                           Delete,
                           SaveAs};
    // Joining with single spaces means any missing, extra, renamed or reordered tag among the
    // twenty-five changes the whole string.
    EXPECT_EQ(tags.join(' '),
              "Update UpdateToRevision Commit Ignore CompareWithRevision ReleaseLockFile GetLockFile EditConflict "
              "ConflictChooseCopy MarkResolved BrowseRepository ShowFileInformation ShowInFinder ShowLog "
              "AddWorkingCopy EditWorkingCopy RemoveWorkingCopy Collapse Expand NewFolder MoveTo CopyTo Tag Delete "
              "SaveAs");
}
