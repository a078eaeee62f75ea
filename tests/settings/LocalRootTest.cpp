/*
 * Checks LocalRoot in two ways: the constructor keeps the given path, user name and password and
 * leaves every other member empty, and setting the ignored-directories text rebuilds the set from
 * its trimmed, non-empty lines, keeping letter case.
 */
#include "engine/LocalRoot.h"

#include <gtest/gtest.h>

TEST(LocalRoot, StartsWithTheGivenValuesAndEmptyRest)
{
    const LocalRoot root(FolderItem(QStringLiteral("/wc")), QStringLiteral("ann"), QStringLiteral("pw"));
    EXPECT_EQ(root.Path.ShellPath(), QStringLiteral("/wc"));
    EXPECT_EQ(root.UserName, QStringLiteral("ann"));
    EXPECT_EQ(root.Password, QStringLiteral("pw"));
    EXPECT_TRUE(root.HardIgnoredDirectoriesText().isEmpty());
    EXPECT_EQ(root.HardIgnoredDirectories.Count(), 0);
    EXPECT_FALSE(root.RootIsSameAsWorkingCopy);
    EXPECT_TRUE(root.SettingsNode.isNull());
    EXPECT_TRUE(root.Result.isEmpty());
    EXPECT_EQ(root.TranslatedResult, LockResult());
}

TEST(LocalRoot, IgnoredDirectoriesAreTheTrimmedNonEmptyLines)
{
    LocalRoot root(FolderItem(QStringLiteral("/wc")), QString(), QString());
    const QString text = QStringLiteral(" build \n\nDist\r\n");
    root.SetHardIgnoredDirectoriesText(text);
    // The blanks around build, the empty line and the \r before the last \n are all dropped, which
    // leaves two names.
    EXPECT_EQ(root.HardIgnoredDirectories.Keys(), (QSet<QString>{QStringLiteral("build"), QStringLiteral("Dist")}));

    // Another letter case is another name: the text and the set change.
    root.SetHardIgnoredDirectoriesText(text.toUpper());
    EXPECT_EQ(root.HardIgnoredDirectoriesText(), text.toUpper());
    EXPECT_TRUE(root.HardIgnoredDirectories.Exists(QStringLiteral("BUILD")));
    EXPECT_FALSE(root.HardIgnoredDirectories.Exists(QStringLiteral("build")));

    // A new text replaces the whole set instead of adding to it, so the earlier names are gone.
    root.SetHardIgnoredDirectoriesText(QStringLiteral("out"));
    EXPECT_EQ(root.HardIgnoredDirectories.Keys(), QSet<QString>{QStringLiteral("out")});
}
