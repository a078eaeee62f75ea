/*
 * Checks two path helpers: splitting a repository path on slashes into its non-empty names, and
 * converting a local path, which must come back unchanged.
 */
#include "app/PathUtilities.h"

#include <gtest/gtest.h>

TEST(GetStepsFromDeltaPath, AnswersTheNonEmptyNamesInOrder)
{
    struct Case {
        QString path;
        QStringList names;
    };
    // Leading, trailing and doubled slashes produce no empty names: "/trunk/my file.txt/" gives
    // two names and "//" gives none.
    const Case cases[] = {
        {"trunk/src", {"trunk", "src"}},
        {"/trunk/my file.txt/", {"trunk", "my file.txt"}},
        {"a//b", {"a", "b"}},
        {"", {}},
        {"/", {}},
        {"//", {}},
        // A backslash is part of a Linux file name and stays in it.
        {"dir/a\\ b", {"dir", "a\\ b"}},
        {"tags/1.0\\\\x", {"tags", "1.0\\\\x"}},
    };
    for (const auto& c : cases) {
        const StringArray steps = Utilities::GetStepsFromDeltaPath(c.path);
        EXPECT_EQ(steps.Items(), c.names) << c.path.toStdString();
    }
}

TEST(UnixPathToSubversionPath, KeepsEveryCharacterOfThePath)
{
    for (const QString path : {"/home/me/wc/file.txt", "/home/me/wc/a\\ b", "/x\\\\y", ""})
        EXPECT_EQ(Utilities::UnixPathToSubversionPath(path), path) << path.toStdString();
}
