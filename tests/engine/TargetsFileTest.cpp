// A line too long for the system's argument limit hands its positional words to svn in a
// --targets file; lines whose words are not all the builders' quoted targets stay as they are.
#include "engine/TargetsFile.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/files/FolderItem.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

// The commit line carries a user and password, a message file and several paths; only the trailing
// paths move, while every option and its quoted value stays on the line.
TEST(TargetsFile, PositionalWordsOfACommitLineMoveToTheFile)
{
    // Each path has a blank, a leading dash, quotes and shell signs, an @ or a non-ASCII letter,
    // and the targets file must hold each one byte for byte.
    StringArray paths;
    for (const char* path : {"/wc/a b", "/wc/-it's $x `id`", "/wc/c@2", "/wc/ü"})
        paths.Append(QString::fromUtf8(path));
    const LocalRoot root(FolderItem(QStringLiteral("/wc")), QStringLiteral("bob"), QStringLiteral("pw"));
    // The message file's path holds "--", quotes and a line end, yet it stays inside its
    // single-quoted -F value and is not taken as the end of options.
    const QString line = SubVersionShell::CommitCommand(paths, FolderItem(QStringLiteral("/tmp/a -- 'b' \n c")), root);
    QByteArray content;
    const QString moved = TargetsFile::MoveTargets(line, QStringLiteral("/tmp/it's"), content);
    EXPECT_EQ(moved,
              "'/usr/bin/svn' commit --non-interactive --username 'bob' --password-from-stdin --no-auth-cache "
              "-F '/tmp/a -- '\\''b'\\'' \n c' -N --targets '/tmp/it'\\''s'");
    // Every target ends with an added @, so svn reads c@2 as a name containing @2 and not as a peg
    // revision; one target per line, each closed by \n.
    EXPECT_EQ(content, QByteArray("/wc/a b@\n/wc/-it's $x `id`@\n/wc/c@2@\n/wc/\xc3\xbc@\n"));
}

TEST(TargetsFile, OtherLinesStayAsTheyAre)
{
    // The empty user and password matter only to the commands built below.
    const LocalRoot root(FolderItem(QStringLiteral("/wc")), QString(), QString());
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"output redirected", SubVersionShell::CatCommand("file:///r/a", -1, FolderItem("/tmp/x"), root)},
        {"target with a line end", SubVersionShell::AddCommand("/wc/a\nb")},
        {"no end of options", SubVersionShell::VersionCommand()},
        {"nothing after it", QStringLiteral("'/usr/bin/svn' commit --")},
        {"open quote", QStringLiteral("'/usr/bin/svn' add -- 'a")},
    };
    for (const auto& c : cases) {
        QByteArray content;
        // An empty QString is the answer for a line left as it is; content is a fresh array each
        // round.
        EXPECT_EQ(TargetsFile::MoveTargets(c.line, QStringLiteral("/tmp/t"), content), QString()) << c.name;
    }
}
